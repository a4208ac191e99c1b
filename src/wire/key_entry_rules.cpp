// SPDX-License-Identifier: GPL-3.0-or-later
// The enhanced mid-range entered at low voltage (DS41390A, DS41360A): each VDD session decoded
// from its first clock, its key checked, then its commands run through the part's address
// counter and its eight write latches and checked against the part's row of the table.

#include <iomanip>
#include <map>
#include <sstream>

#include "wire/clock_pulses.h"
#include "wire/wire_checks.h"

namespace vexor::wire {

namespace {

// Replays every powered stretch of the trace as a key-entered programming session and records what
// breaks the part's rules. VddSessions turns the samples into clock pulses, and CheckKeyEntry
// gives each session a new KeySession, so the counter and latches start afresh while the report
// gathers across sessions. There run checks the key, cuts the remaining pulses into commands and
// passes each to execute. Loads fill the latches, and a later begin command moves them into the
// report's written maps, which an erase command may clear.
constexpr std::uint32_t Key = 0x4D434850; // "MCHP", section 4.2
constexpr std::uint8_t LoadConfiguration = 0x00, LoadProgram = 0x02, LoadData = 0x03, ReadProgram = 0x04,
                       ReadData = 0x05, IncrementAddress = 0x06, ResetAddress = 0x16, BeginInternal = 0x08,
                       BeginExternal = 0x18, EndExternal = 0x0A, BulkEraseProgram = 0x09, BulkEraseData = 0x0B,
                       RowErase = 0x11;

// Six significant digits without trailing zeros: 0.1 gives "0.1 us" and 2500 gives "2500 us".
std::string Us(double us) {
    std::ostringstream s;
    s << std::setprecision(6) << us << " us";
    return s.str();
}

std::string Hex(std::uint32_t v) {
    std::ostringstream s;
    s << std::hex << std::uppercase << v << 'h';
    return s.str();
}

// The clock pulses of every interval VDD stays on, with the time it came on.
struct VddSession {
    std::uint64_t on = 0;
    std::vector<ClockPulse> pulses;
};

// A pulse is stored only when its clock falls, so one still high when VDD goes off is dropped. A
// session without clocks is kept with an empty pulse list.
std::vector<VddSession> VddSessions(const std::vector<Lines>& lines) {
    std::vector<VddSession> sessions;
    bool in = false;
    ClockPulse pulse;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Lines& l = lines[i];
        if (!in && l.vdd) {
            sessions.push_back({l.t, {}});
            in = true;
            // A clock already high at power-on counts as rising at that moment, so its fall still
            // completes a pulse.
            if (l.clock) pulse = {l.t, 0, false, false, l.level, true};
            continue;
        }
        if (!in) continue;
        if (!l.vdd) {
            in = false;
            continue;
        }
        // A session can only be open here if the sample before had VDD on, so i is at least 1.
        const Lines& before = lines[i - 1];
        if (!before.clock && l.clock) {
            pulse = {l.t, 0, false, false, l.level, true};
        } else if (before.clock && !l.clock) {
            pulse.fall = l.t;
            // The bit is the data level of the last sample with the clock high; a data change in
            // the same sample as the fall does not count.
            pulse.bit = before.data;
            pulse.hostBit = before.dataOut;
            sessions.back().pulses.push_back(pulse);
        }
    }
    return sessions;
}

double Volts(std::uint8_t level) {
    return level * Lines::VoltsPerStep;
}

// The state of one powered session. It keeps references only, so the rules, the report and the
// pulses must outlive it, and run does not reset the state, so each session needs its own object.
class KeySession {
public:
    KeySession(const PartRules& part, WireReport& report, const std::vector<ClockPulse>& pulses)
        : part_(part), report_(report), pulses_(pulses) {}

    // Each TakeBits call moves i past the pulses it took, which makes pulses_[i - 1] the last
    // clock of the piece just read. A command or frame cut short by the end of the session is not
    // executed.
    void run(std::uint64_t vddOn) {
        auto& f = report_.findings;
        if (pulses_.empty()) return;
        // The pulses belong to this session, so the first rise cannot precede vddOn and the
        // unsigned difference cannot wrap.
        const double firstUs = NsToUs(pulses_.front().rise - vddOn);
        if (firstUs < part_.tenthUs)
            f.push_back(
                {Rule::Timing, pulses_.front().rise,
                 "first clock " + Us(firstUs) + " after VDD: " + part_.document + " asks TENTH " + Us(part_.tenthUs)});
        std::size_t i = 0;
        // A short or wrong key ends the check of this session: without the key the clocks after it
        // are not read as commands.
        const PulseBits key = TakeBits(pulses_, i, 32);
        if (key.count < 32 || key.value != Key) {
            f.push_back({Rule::Commands, pulses_.front().rise,
                         "the key is " + Hex(key.value) + ", not 4D434850h (MCHP) least significant bit first"});
            return;
        }
        if (i >= pulses_.size()) return;
        ++i; // the 33rd clock
        // The gap before the first command is measured from the fall of this extra clock.
        std::uint64_t lastEnd = pulses_[i - 1].fall;
        while (i < pulses_.size()) {
            const std::uint64_t start = pulses_[i].rise;
            gap(lastEnd, start);
            const PulseBits command = TakeBits(pulses_, i, 6);
            if (command.count < 6) break;
            const auto c = static_cast<std::uint8_t>(command.value & 0x3F);
            std::uint64_t end = pulses_[i - 1].fall;
            std::uint16_t value = 0;
            if (part_.withData.count(c) != 0) {
                if (i >= pulses_.size()) break;
                // A command with data has two gaps to keep: the one before its six clocks and this
                // one before its frame.
                gap(end, pulses_[i].rise);
                const PulseBits frame = TakeBits(pulses_, i, 16);
                if (frame.count < 16) break;
                // Bit 0 is the start bit and bits 1 to 14 the data, so a frame of 0246h carries
                // 0123h.
                value = static_cast<std::uint16_t>((frame.value >> 1) & 0x3FFF);
                end = pulses_[i - 1].fall;
            }
            report_.commandsSeen.push_back(c);
            // 0 stands for no further clock in the session; wait relies on it.
            const std::uint64_t next = i < pulses_.size() ? pulses_[i].rise : 0;
            execute(c, value, pulses_[i - 1].level, start, end, next);
            lastEnd = end;
        }
    }

private:
    void gap(std::uint64_t end, std::uint64_t start) {
        const double us = NsToUs(start - end);
        if (us < part_.tdlyUs)
            report_.findings.push_back(
                {Rule::Timing, start,
                 "only " + Us(us) + " after the last clock: " + part_.document + " asks TDLY " + Us(part_.tdlyUs)});
    }

    // A cycle must last minUs before the next clock (next 0: the session ended, which cuts it).
    void wait(std::uint64_t end, std::uint64_t next, double minUs, const char* what) {
        const double us = next == 0 ? 0 : NsToUs(next - end);
        if (next != 0 && us < minUs)
            report_.findings.push_back(
                {Rule::Timing, end,
                 std::string(what) + " given " + Us(us) + ": " + part_.document + " asks " + Us(minUs)});
    }

    // The lower limit depends on the operation, the upper one is shared. The 1e-9 margin keeps
    // floating-point rounding from rejecting a level that sits exactly on a limit.
    void supply(std::uint8_t level, std::uint64_t t, double low, const char* what) {
        const double v = Volts(level);
        if (v < low - 1e-9 || v > part_.keyVddHigh + 1e-9) {
            std::ostringstream s;
            s << what << " at " << v << " V: " << part_.document << " asks " << low << "-" << part_.keyVddHigh << " V";
            report_.findings.push_back({Rule::Supply, t, s.str()});
        }
    }

    // Writes what was loaded into the report: the data byte at the counter if the last load was
    // for data memory, otherwise the latches in the counter's row. Both latch maps are then
    // emptied, so a later cycle writes only what is loaded after this one.
    void commit() {
        if (loadedData_) {
            if (const auto it = dataLatch_.find(pc_ & 0xFF); it != dataLatch_.end())
                report_.writtenData[it->first] = it->second;
        } else {
            // Programming only clears bits (section 4.3.8): a latch left at 3FFFh changes nothing.
            for (const auto& [a, v] : latches_) {
                // With rowWords 8 and the counter at 0017h, latches 0010h to 0017h are written and
                // others are passed over.
                if (a / part_.rowWords != pc_ / part_.rowWords) continue;
                const auto old = report_.written.find(a);
                // A word already written as 3F0Fh and programmed with 30FFh ends as 300Fh.
                report_.written[a] = old == report_.written.end() ? v : (old->second & v);
            }
        }
        latches_.clear();
        dataLatch_.clear();
    }

    // These two addresses take configCycleUs as their internal cycle time and must not be
    // programmed with external timing.
    bool inConfigWords() const { return pc_ == 0x8007 || pc_ == 0x8008; }

    // The cycle's minimum from the part's row.
    double Min(std::uint8_t c) const {
        // Without a row for the command the minimum is 0, which no measured time can fall below.
        const auto it = part_.cycles.find(c);
        return it == part_.cycles.end() ? 0 : it->second.minUs;
    }

    // Applies one command to the session's state. start is the rise of its first clock, end the
    // fall of its last one, data frame included, and next the rise of the clock after it. A
    // command the part does not list is reported and changes neither the counter nor the latches.
    void execute(std::uint8_t c, std::uint16_t value, std::uint8_t level, std::uint64_t start, std::uint64_t end,
                 std::uint64_t next) {
        auto& f = report_.findings;
        if (part_.commands.count(c) == 0) {
            f.push_back({Rule::Commands, end, "command " + Hex(c) + " is not in " + part_.document + " Table 4-1"});
            return;
        }
        if (externalOpen_ && c != EndExternal) {
            f.push_back(
                {Rule::Commands, end, "an externally timed cycle not ended by End Externally Timed Programming"});
            // Closing the cycle here gives one finding for it instead of one for every command
            // that follows.
            externalOpen_ = false;
        }
        switch (c) {
        case LoadConfiguration:
            // The counter jumps to the configuration area and the value is latched there, so
            // increments from here lead on to 8007h and 8008h.
            pc_ = 0x8000;
            latches_[pc_] = value;
            loadedData_ = false;
            break;
        case LoadProgram:
            latches_[pc_] = value;
            loadedData_ = false;
            break;
        case LoadData:
            dataLatch_[pc_ & 0xFF] = value & 0xFF;
            loadedData_ = true;
            break;
        case ReadProgram:
        case ReadData:
            report_.reads.push_back({end, Volts(level)});
            break;
        case IncrementAddress:
            // The program and configuration halves each wrap within themselves: 7FFFh goes to 0
            // and FFFFh back to 8000h.
            pc_ = pc_ == 0x7FFF ? 0 : pc_ == 0xFFFF ? 0x8000 : pc_ + 1; // section 4.3.6
            break;
        case ResetAddress:
            pc_ = 0;
            break;
        case BeginInternal:
            supply(level, end, part_.keyVddLow, "programming cycle");
            ++report_.cycles;
            report_.lastCycleNs = end;
            // Data memory has no internally timed time of its own in Table 8-1.
            if (!loadedData_)
                wait(end, next, inConfigWords() ? part_.configCycleUs : Min(BeginInternal), "internally timed cycle");
            commit();
            break;
        case BeginExternal:
            supply(level, end, part_.keyVddLow, "programming cycle");
            if (inConfigWords())
                f.push_back({Rule::Commands, end,
                             "externally timed programming of a configuration word: " + part_.document +
                                 " section 4.3.9 forbids it"});
            ++report_.cycles;
            report_.lastCycleNs = end;
            externalOpen_ = true;
            // The cycle runs from the last clock of this command; its length can only be judged
            // once EndExternal arrives.
            externalStart_ = end;
            // The latches count as written at the start of the cycle, whatever length it turns out
            // to have.
            commit();
            break;
        case EndExternal: {
            if (!externalOpen_) {
                f.push_back({Rule::Commands, end, "End Externally Timed Programming without a cycle to end"});
                break;
            }
            externalOpen_ = false;
            // Measured to the first clock of the end command, so its own six clocks do not
            // lengthen the cycle: from 1'000'000 ns to 3'000'000 ns is 2000 us.
            const double us = NsToUs(start - externalStart_);
            if (us < Min(BeginExternal) || us > part_.externalMaxUs) {
                std::ostringstream s;
                s << "externally timed cycle of " << Us(us) << ": " << part_.document << " asks TPEXT "
                  << Min(BeginExternal) << "-" << Us(part_.externalMaxUs);
                f.push_back({Rule::Timing, end, s.str()});
            }
            wait(end, next, part_.tdisUs, "TDIS");
            break;
        }
        case BulkEraseProgram:
            supply(level, end, part_.bulkEraseVddLow, "bulk erase");
            if (pc_ > 0x8008)
                f.push_back({Rule::Commands, end, "Bulk Erase Program Memory with the address above 8008h"});
            ++report_.cycles;
            report_.lastCycleNs = end;
            // CheckWrittenMemory needs this flag to accept a program word that was never written
            // when the file holds it as all ones.
            report_.programErased = true;
            report_.written.clear(); // program memory, configuration words and user IDs
            wait(end, next, Min(BulkEraseProgram), "Bulk Erase Program Memory (TERAB)");
            latches_.clear();
            break;
        case BulkEraseData:
            supply(level, end, part_.bulkEraseVddLow, "bulk erase");
            ++report_.cycles;
            report_.lastCycleNs = end;
            report_.dataErased = true;
            report_.writtenData.clear();
            wait(end, next, Min(BulkEraseData), "Bulk Erase Data Memory (TERAB)");
            break;
        case RowErase:
            supply(level, end, part_.keyVddLow, "row erase");
            ++report_.cycles;
            report_.lastCycleNs = end;
            wait(end, next, Min(RowErase), "Row Erase Program Memory (TERAR)");
            break;
        default:
            break;
        }
    }

    const PartRules& part_;
    WireReport& report_;
    const std::vector<ClockPulse>& pulses_;
    // Word address: program memory from 0, the configuration area from 8000h.
    std::uint32_t pc_ = 0;
    // Words loaded since the last commit, by full address; a second load at the same address
    // replaces the first.
    std::map<std::uint32_t, std::uint32_t> latches_;
    // Data bytes by the low eight bits of the counter, the same key writtenData uses.
    std::map<std::uint32_t, std::uint32_t> dataLatch_;
    // Which kind the latest load was, and so which map commit writes. It keeps its value after a
    // commit.
    bool loadedData_ = false;
    bool externalOpen_ = false;
    // Has a meaning only while externalOpen_ is set.
    std::uint64_t externalStart_ = 0;
};

} // namespace

// The sessions share the report, so a word written in one is still there when the next programs
// over it.
void CheckKeyEntry(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report) {
    (void)op;
    for (const VddSession& s : VddSessions(lines)) {
        KeySession session(part, report, s.pulses);
        session.run(s.on);
    }
}

} // namespace vexor::wire
