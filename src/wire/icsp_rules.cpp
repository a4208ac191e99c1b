// SPDX-License-Identifier: GPL-3.0-or-later
// The 12- and 14-bit parts: each programming entry decoded into commands and data frames, run
// through the part's address counter and write latches as its document describes them, and
// checked against its row of the table.

#include <iomanip>
#include <sstream>

#include "wire/clock_pulses.h"
#include "wire/icsp_decoder.h"
#include "wire/wire_checks.h"

namespace vexor::wire {

namespace {

constexpr std::uint8_t LoadConfiguration = 0x00, LoadDataProgram = 0x02, LoadDataData = 0x03, ReadDataProgram = 0x04,
                       ReadDataData = 0x05, IncrementAddress = 0x06;

std::string Bits(std::uint8_t command) {
    std::string s;
    for (int b = 5; b >= 0; --b) s += ((command >> b) & 1) ? '1' : '0';
    return s;
}

std::string Address(std::uint32_t a) {
    std::ostringstream s;
    s << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << a << 'h';
    return s.str();
}

std::string Us(double us) {
    std::ostringstream s;
    s << std::setprecision(6) << us << " us";
    return s.str();
}

bool Subsequence(const std::vector<std::uint8_t>& seen, const EraseSequence& wanted) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < seen.size() && k < wanted.size(); ++i)
        if (seen[i] == wanted[k]) ++k;
    return k == wanted.size();
}

struct Counter {
    const PartRules& part;
    WireReport& report;
    std::uint32_t pc;
    std::map<std::uint32_t, std::uint32_t> latches; // loaded since the last cycle
    std::map<std::uint32_t, std::uint32_t> dataLatch;
    bool lastLoadData = false;

    void load(const IcspWord& w) {
        if (part.commands.count(w.command) == 0) return; // the part ignores what it does not know
        const std::uint16_t v = w.value(part.dataBits);
        if (w.command == LoadConfiguration) {
            pc = 0x2000;
            latches[pc] = v;
            lastLoadData = false;
        } else if (w.command == LoadDataProgram) {
            latches[pc] = v;
            lastLoadData = false;
        } else if (w.command == LoadDataData) {
            dataLatch[pc & 0xFF] = v & 0xFF;
            lastLoadData = true;
        }
    }
    // A cycle writes the latches of the row the counter is in (one word on most parts), or
    // the data byte at the counter. A cycle that programs without erasing first can only
    // clear bits: a latch left all ones changes nothing, and a word keeps the bits an
    // earlier cycle of the trace cleared.
    void commit(bool erase, bool data, bool programOnly) {
        const std::uint32_t blank = (1u << part.dataBits) - 1;
        if (!erase && data) {
            if (const auto it = dataLatch.find(pc & 0xFF); it != dataLatch.end())
                report.writtenData[it->first] = it->second;
        } else if (!erase) {
            for (const auto& [a, v] : latches) {
                if (a / part.rowWords != pc / part.rowWords) continue;
                if (!programOnly) {
                    report.written[a] = v;
                } else if (v != blank) {
                    const auto before = report.written.find(a);
                    report.written[a] = (before == report.written.end() ? blank : before->second) & v;
                }
            }
        }
        latches.clear();
        dataLatch.clear();
    }
};

} // namespace

void CheckIcsp(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report) {
    auto& f = report.findings;
    for (const Entry& entry : ProgrammingEntries(lines)) {
        const auto words = DecodeIcsp(entry, part.withData);
        Counter counter{part, report, part.pcAtEntry, {}, {}, false};
        for (std::size_t i = 0; i < words.size(); ++i) {
            const IcspWord& w = words[i];
            if (!w.complete) {
                f.push_back({Rule::Commands, w.commandStart,
                             "the entry ends inside command " + Bits(w.command) + " or its data frame"});
                break;
            }
            report.commandsSeen.push_back(w.command);
            if (part.commands.count(w.command) == 0)
                f.push_back({Rule::Commands, w.commandStart,
                             "command " + Bits(w.command) + " is not one " + part.document + " lists"});
            if (w.hasData) {
                const double delayUs = NsToUs(w.dataStart - w.commandEnd);
                if (delayUs < part.tdlyUs)
                    f.push_back({Rule::Timing, w.dataStart,
                                 "data frame " + Us(delayUs) + " after command " + Bits(w.command) + ": " +
                                     part.document + " asks TDLY " + Us(part.tdlyUs)});
                const bool read = w.command == ReadDataProgram || w.command == ReadDataData;
                if (!read && ((w.frame & 1) != 0 || (w.frame & 0x8000) != 0))
                    f.push_back({Rule::Commands, w.dataStart, "a data frame whose start or stop bit is not 0"});
                if (read && !w.released)
                    f.push_back({Rule::Commands, w.dataStart, "the host drives DATA low during a read frame"});
                if (read) report.reads.push_back({w.commandStart, w.level * Lines::VoltsPerStep});
            }
            counter.load(w);
            if (w.command == IncrementAddress) counter.pc = (counter.pc + 1) % part.pcWrap;

            const auto cycle = part.cycles.find(w.command);
            if (cycle != part.cycles.end()) {
                ++report.cycles;
                report.lastCycleNs = w.commandStart;
                const Cycle& c = cycle->second;
                // After Bulk Erase (001001, 001011) or the code-protect-disable pair, Begin
                // Programming runs the erase.
                const bool erasing =
                    c.erase || (i > 0 && (words[i - 1].command == 0x09 || words[i - 1].command == 0x0B ||
                                          words[i - 1].command == 0x07));
                const bool data = counter.lastLoadData && !erasing;
                if (erasing) {
                    // Which memory the erase takes: Bulk Erase Data, or Bulk Erase Program, or
                    // both (Chip Erase, the code-protect-disable pair).
                    const std::uint8_t by = c.erase ? w.command : words[i - 1].command;
                    if (by != 0x0B) report.programErased = true;
                    if (by != 0x09) report.dataErased = true;
                }
                double minUs = (data && c.minDataUs > 0) ? c.minDataUs : c.minUs;
                if (erasing && !c.erase && part.eraseByBeginUs > 0) minUs = part.eraseByBeginUs;
                const double volts = w.level * Lines::VoltsPerStep;
                if (!AtVolts(volts, PartRules::VddNominal)) {
                    std::ostringstream s;
                    s << "cycle " << Bits(w.command) << " at " << volts << " V, not the nominal 5.0 V";
                    f.push_back({Rule::Supply, w.commandStart, s.str()});
                }
                std::uint64_t endNs = entry.vppOff;
                std::string how = "VPP off";
                if (c.externallyTimed) {
                    if (i + 1 < words.size() && part.endProgramming.count(words[i + 1].command) != 0) {
                        endNs = words[i + 1].commandStart;
                        how = "End Programming " + Bits(words[i + 1].command);
                    } else {
                        f.push_back({Rule::Commands, w.commandEnd,
                                     "cycle " + Bits(w.command) + " not ended by End Programming"});
                        if (i + 1 < words.size()) endNs = words[i + 1].commandStart;
                    }
                } else if (i + 1 < words.size()) {
                    endNs = words[i + 1].commandStart;
                    how = "command " + Bits(words[i + 1].command);
                }
                const double us = NsToUs(endNs - w.commandEnd);
                if (us < minUs)
                    f.push_back({Rule::Timing, w.commandEnd,
                                 std::string(erasing ? "erase"
                                             : data  ? "data-memory"
                                                     : "programming") +
                                     " cycle " + Bits(w.command) + " at address " + Address(counter.pc) + " lasted " +
                                     Us(us) + " (to " + how + "): " + part.document + " asks at least " + Us(minUs)});
                // Pulse-programmed cells and the program-only cycles of the flash parts only
                // clear bits (the part's table says which cycles).
                counter.commit(erasing, data, c.programOnly && !data);
            }
            if (part.endProgramming.count(w.command) != 0 && part.tdisUs > 0 && i + 1 < words.size()) {
                const double us = NsToUs(words[i + 1].commandStart - w.commandEnd);
                if (us < part.tdisUs)
                    f.push_back({Rule::Timing, w.commandEnd,
                                 "next command " + Us(us) + " after End Programming: " + part.document + " asks TDIS " +
                                     Us(part.tdisUs)});
            }
            // Erases that are commands of their own (no Begin Programming needed) start no
            // write either; the latches they leave are not written.
        }
    }
    if (op == Operation::Erase) {
        bool found = false;
        for (const auto& sequence : part.erase) found = found || Subsequence(report.commandsSeen, sequence);
        if (!found)
            f.push_back({Rule::Commands, lines.empty() ? 0 : lines.back().t,
                         "no erase sequence of " + part.document + " in the Erase run"});
    }
}

} // namespace vexor::wire
