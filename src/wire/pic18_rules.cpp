// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 parts: each programming entry decoded into four-bit commands and operands, the
// table pointer followed through the core instructions that set it, the table writes gathered
// into the bytes each programming hold writes, and the holds measured.

#include <iomanip>
#include <sstream>

#include "wire/clock_pulses.h"
#include "wire/pic18_decoder.h"
#include "wire/wire_checks.h"

namespace vexor::wire {

namespace {

// Replays the decoded words of each entry in order, keeping the few registers that say where a
// table write or data EEPROM write lands. Bytes of table writes wait in a pending map until a
// programming command moves them into the report, and the NOP after that command gives the
// measured hold times. Registers and pending bytes belong to one entry, while the chip-erase flag
// spans the whole run and is judged last. Findings are added to the report and the replay goes on,
// except after an incomplete word, which ends its entry.
constexpr std::uint8_t Core = 0x0, ShiftOut = 0x2, TableRead = 0x8, TableReadInc = 0x9, TableReadDec = 0xA,
                       TableReadPreInc = 0xB, TableWrite = 0xC, TableWriteInc2 = 0xD, TableWriteDec2 = 0xE,
                       TableWriteProgram = 0xF;
// From here up a table write stores one byte, below it a pair.
constexpr std::uint32_t ConfigBase = 0x300000;
constexpr std::uint32_t EraseControl = 0x3C0004;
constexpr std::uint32_t DataEeprom = 0xF00000; // where the HEX file holds the data EEPROM

// The width is a minimum, padded with zeros: 100h at width 6 gives "000100h", and command Ch at
// width 1 gives "Ch". Taking a 32-bit value also makes an eight-bit command print as a number, not
// as a character.
std::string Hex(std::uint32_t v, int width) {
    std::ostringstream s;
    s << std::hex << std::uppercase << std::setw(width) << std::setfill('0') << v << 'h';
    return s.str();
}

std::string Us(double us) {
    std::ostringstream s;
    s << std::setprecision(6) << us << " us";
    return s.str();
}

// Decides which pending bytes count as written. The erase control address 3C0004h falls outside
// both ranges, so its option bytes never reach report.written.
bool Memory(std::uint32_t a) {
    return a < 0x200008 || (a >= ConfigBase && a < ConfigBase + 0x10); // program memory, IDs, configuration
}

} // namespace

void CheckPic18(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report) {
    auto& f = report.findings;
    bool erased = false;
    for (const Entry& entry : ProgrammingEntries(lines)) {
        const auto words = DecodePic18(entry);
        // Each entry starts from zero, so an address must be set again after every new entry to be
        // followed here.
        std::uint8_t wreg = 0, eeadr = 0, eedata = 0;
        std::uint32_t tblptr = 0;
        std::map<std::uint32_t, std::uint8_t> pending;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Pic18Word& w = words[i];
            if (!w.complete) {
                f.push_back({Rule::Commands, w.start, "the entry ends inside a four-bit command or its operand"});
                break;
            }
            // Recorded before the check below, so commands the document does not list show up here
            // too.
            report.commandsSeen.push_back(w.command);
            if (part.commands.count(w.command) == 0) {
                f.push_back({Rule::Commands, w.start,
                             "four-bit command " + Hex(w.command, 1) + " is not one " + part.document + " lists"});
                continue;
            }
            // Operands hold the even-address byte low and the odd-address byte high: 1234h splits
            // into lo 34h and hi 12h.
            const auto lo = static_cast<std::uint8_t>(w.operand & 0xFF), hi = static_cast<std::uint8_t>(w.operand >> 8);
            switch (w.command) {
            case Core:
                // The high byte is the opcode and the low byte the literal. The pointer is built
                // one byte at a time through wreg: 0E3Ch, 6EF8h, 0E00h, 6EF7h, 0E04h, 6EF6h leaves
                // tblptr at 3C0004h.
                if (hi == 0x0E) wreg = lo;                                            // MOVLW
                if (w.operand == 0x6EF6) tblptr = (tblptr & 0xFFFF00) | wreg;         // MOVWF TBLPTRL
                if (w.operand == 0x6EF7) tblptr = (tblptr & 0xFF00FF) | (wreg << 8);  // MOVWF TBLPTRH
                if (w.operand == 0x6EF8) tblptr = (tblptr & 0x00FFFF) | (wreg << 16); // MOVWF TBLPTRU
                if (w.operand == 0x6EA9) eeadr = wreg;                                // MOVWF EEADR
                if (w.operand == 0x6EA8) eedata = wreg;                               // MOVWF EEDATA
                if (w.operand == 0x82A6) { // BSF EECON1, WR: a data EEPROM write
                    ++report.cycles;
                    report.lastCycleNs = w.start;
                    // Goes straight to the report without passing through pending: eeadr 05h lands
                    // at F00005h.
                    report.written[DataEeprom + eeadr] = eedata;
                    const double volts = w.level * Lines::VoltsPerStep;
                    if (!AtVolts(volts, PartRules::VddNominal)) {
                        std::ostringstream s;
                        s << "data EEPROM write at " << volts << " V, not the nominal 5.0 V";
                        f.push_back({Rule::Supply, w.start, s.str()});
                    }
                }
                break;
            case ShiftOut:
                report.reads.push_back({w.start, w.level * Lines::VoltsPerStep});
                break;
            case TableRead:
            case TableReadInc:
            case TableReadDec:
            case TableReadPreInc:
                // Pre-increment moves the pointer before the read and the other two after it. The
                // mask wraps it at 22 bits: 3FFFFFh plus one gives 0, and 0 minus one gives
                // 3FFFFFh.
                if (w.command == TableReadPreInc) tblptr = (tblptr + 1) & 0x3FFFFF;
                report.reads.push_back({w.start, w.level * Lines::VoltsPerStep});
                if (w.command == TableReadInc) tblptr = (tblptr + 1) & 0x3FFFFF;
                if (w.command == TableReadDec) tblptr = (tblptr - 1) & 0x3FFFFF;
                break;
            default: { // the table writes
                // A configuration write takes only the byte its address selects: operand 1234h at
                // 300001h stores 12h there and leaves 300000h alone. Below the configuration area
                // the same operand at 000100h stores 34h at 000100h and 12h at 000101h.
                if (tblptr >= ConfigBase) {
                    pending[tblptr] = (tblptr & 1) ? hi : lo;
                } else {
                    pending[tblptr & ~1u] = lo;
                    pending[(tblptr & ~1u) + 1] = hi;
                }
                if (tblptr == EraseControl && (lo & 0x80) != 0 && w.command == TableWrite) {
                    // A bulk erase option (DS39576B Table 3-1: 80h the chip erase, 81h the data
                    // EEPROM, 83h the boot block, 88h-8Bh the panels): two NOPs, the part
                    // erasing until P11 has passed.
                    if (lo == 0x80) erased = true;
                    // Any option with bit 7 set counts as a cycle and has its hold measured, but
                    // only 80h satisfies the chip-erase check at the end.
                    ++report.cycles;
                    report.lastCycleNs = w.start;
                    const double volts = w.level * Lines::VoltsPerStep;
                    if (!AtVolts(volts, PartRules::VddNominal)) {
                        std::ostringstream s;
                        s << "bulk erase at " << volts << " V, not the nominal 5.0 V";
                        f.push_back({Rule::Supply, w.start, s.str()});
                    }
                    // After the loop j stands on the first word that is not a NOP. With the write
                    // at word 10 and NOPs at 11 and 12, j is 13 and j - i - 1 gives 2.
                    std::size_t j = i + 1;
                    while (j < words.size() && words[j].command == Core && words[j].operand == 0) ++j;
                    if (j - i - 1 < 2) f.push_back({Rule::Commands, w.end, "bulk erase not followed by two NOPs"});
                    // The hold runs from the last clock fall of the write to the next real
                    // command, so the clock time of the NOPs counts towards P11. With no command
                    // left, the entry's VPP-off time ends it.
                    const std::uint64_t endNs = j < words.size() ? words[j].start : entry.vppOff;
                    const double us = NsToUs(endNs - w.end);
                    if (us < part.p11Us)
                        f.push_back(
                            {Rule::Timing, w.end,
                             "bulk erase held " + Us(us) + ": " + part.document + " asks P11 " + Us(part.p11Us)});
                }
                if (w.command == TableWriteProgram) {
                    ++report.cycles;
                    report.lastCycleNs = w.start;
                    // The operand of this command was put into pending above, so it is committed
                    // together with the bytes loaded before it. Clearing afterwards keeps old
                    // bytes from being reported again by the next cycle.
                    for (const auto& [a, v] : pending)
                        if (Memory(a)) report.written[a] = v;
                    pending.clear();
                    const double volts = w.level * Lines::VoltsPerStep;
                    if (!AtVolts(volts, PartRules::VddNominal)) {
                        std::ostringstream s;
                        s << "programming at " << Hex(tblptr, 6) << " at " << volts << " V, not the nominal 5.0 V";
                        f.push_back({Rule::Supply, w.start, s.str()});
                    }
                    if (i + 1 >= words.size() || words[i + 1].command != Core || words[i + 1].operand != 0) {
                        f.push_back({Rule::Commands, w.end, "a programming Table Write not followed by the NOP hold"});
                    } else {
                        const Pic18Word& nop = words[i + 1];
                        // The hold sits inside the NOP itself: P9 is the high time of its fourth
                        // command clock, P10 the low time before its first operand clock.
                        const double p9 = NsToUs(nop.fourthHighNs), p10 = NsToUs(nop.lowAfterFourthNs);
                        if (p9 < part.p9Us)
                            f.push_back({Rule::Timing, nop.start,
                                         "programming hold at " + Hex(tblptr, 6) + " " + Us(p9) + ": " + part.document +
                                             " asks P9 " + Us(part.p9Us)});
                        if (p10 < part.p10Us)
                            f.push_back({Rule::Timing, nop.start,
                                         "clock low " + Us(p10) + " after the hold at " + Hex(tblptr, 6) + ": " +
                                             part.document + " asks P10 " + Us(part.p10Us)});
                    }
                }
                // The pointer moves only after the write is handled, so the bytes above are stored
                // at the address before the step. TableWrite and TableWriteProgram leave it where
                // it is.
                if (w.command == TableWriteInc2) tblptr = (tblptr + 2) & 0x3FFFFF;
                if (w.command == TableWriteDec2) tblptr = (tblptr - 2) & 0x3FFFFF;
                break;
            }
            }
        }
    }
    // Checked after all entries, since the erase may stand in any one of them.
    if (op == Operation::Erase && !erased)
        f.push_back({Rule::Commands, lines.empty() ? 0 : lines.back().t,
                     "no chip erase (0080h to 3C0004h) of " + part.document + " in the Erase run"});
}

} // namespace vexor::wire
