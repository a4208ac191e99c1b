// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bit-level model of an enhanced mid-range PIC (16F1826/1827, 16F193x, 16F72x and their LF
// versions) in the socket, parameterised by its row of the part table. It follows the parts'
// programming documents:
// - Entry by key (the parts with an LVP bit, while it is 1): with VDD up and MCLR at VIL, the 32
//   bits of "MCHP" (4D434850h) clocked in least significant bit first, each taken on a falling
//   edge of the clock, the first no sooner than TENTH after VDD came up, then one more clock:
//   programming mode starts on the 33rd falling edge with the address at 0. It lasts while MCLR
//   stays at VIL and VDD up. Entry by high voltage: MCLR within VIHH (8-9 V) with VDD up.
// - MCLR above VIHH's maximum (the board's 13 V) damages the part for good: it never enters
//   programming mode again, and whenever it has a supply it holds the data line low, so every
//   word reads 0.
// - Six-bit commands (the sixth bit "don't care") and 16-clock data frames (start bit, 14 data
//   bits, stop bit), least significant bit first, taken on the falling clock edge; TDLY between a
//   command and its data or the next command. Read Data drives the word from the second rising
//   edge on.
// - Eight write latches aligned to the address' low three bits, emptied by every Begin
//   Programming; internally timed programming (TPINT), externally timed programming that only End
//   Externally Timed Programming ends (TPEXT, then TDIS); bulk and row erase, self-timed.
// A command that comes while a self-timed cycle runs, within TDIS after End, within TDLY of the
// last frame or within TENTH of entry is lost. A cycle cut short (programming mode left during it,
// or an externally timed one ended before TPEXT's minimum) or started outside its supply range
// leaves its cells partly written or partly erased.

#include <array>
#include <cstdint>
#include <string>

#include "sim/chip.h"
#include "sim/enhanced_midrange_memory.h"
#include "sim/enhanced_midrange_parts.h"
#include "sim/fault_spec.h"

namespace vexor::sim {

class EnhancedMidrangeChip : public Chip {
public:
    // MCLR at or below this fraction of VDD is low (VIL).
    static constexpr double VilFraction = 0.2;

    EnhancedMidrangeChip(const EnhancedMidrangePart& part, std::uint64_t seed, const FaultSpec& faults);

    std::string name() const override { return std::string(part_.name); }
    VppRoute vppRoute() const override { return part_.route; }
    void update(std::uint64_t timeNs, const Pins& pins) override;
    ByteMap exportMemory() const override { return memory_.exportBytes(); }
    void importMemory(const ByteMap& bytes) override { memory_.importBytes(bytes); }

    // For tests.
    const EnhancedMidrangePart& part() const { return part_; }
    bool inProgrammingMode() const { return inMode_; }
    bool enteredByKey() const { return inMode_ && byKey_; }
    bool destroyed() const { return memory_.destroyed(); }
    std::uint32_t programCounter() const { return pc_; }
    // The stored word at a logical address (program memory 0.., configuration memory from the
    // part's configBase), without protection or faults, and a data EEPROM byte.
    std::uint16_t cell(std::uint32_t address) const { return memory_.cell(address); }
    std::uint8_t dataCell(std::uint32_t index) const { return memory_.dataCell(index); }
    // Commands the part does not have, or that had nothing to do (ignored), and frames lost
    // because they came too soon or while the part was busy.
    unsigned ignoredCommands() const { return ignored_; }
    unsigned lostFrames() const { return lost_; }

private:
    enum class Phase { Command, LoadData, ReadData };
    enum class Load { None, Config, Program, Data };
    enum class Job { None, Write, WriteData, BulkErase, EraseData, RowErase, EraseIds };

    struct Cycle {
        Job job = Job::None;
        bool external = false;
        std::uint32_t pc = 0;
        std::uint64_t startNs = 0;
        std::uint64_t endNs = 0; // internal: when it is done; external: unused
        std::array<std::uint16_t, 8> latches{};
        std::uint8_t loaded = 0;
        std::uint8_t dataLatch = 0xFF;
        bool eraseFirst = false; // internally timed data write
        bool ids = false;        // bulk erase: the user IDs too
        bool data = false;       // bulk erase: data memory too
        bool supplyOk = true;    // started inside its supply range
        bool keepLvp = false;    // entered by the key: the LVP bit cannot be cleared
    };

    std::uint32_t base() const { return part_.configBase; }
    bool busy(std::uint64_t t) const { return cycle_.job != Job::None && !cycle_.external && t < cycle_.endNs; }
    bool inRange(double low, double high) const;

    void enterMode(std::uint64_t t, bool byKey);
    void exitMode(std::uint64_t t);
    void keyBit(std::uint64_t t, bool data);
    void onRise(std::uint64_t t);
    void onFall(std::uint64_t t, bool data);
    void execute(std::uint8_t command, std::uint64_t t);
    void skipFrameOf(std::uint8_t command);
    void finishLoad(std::uint16_t value);
    void increment();

    void beginProgramming(bool external, std::uint64_t t);
    void startErase(Job job, std::uint32_t us, bool supplyOk, std::uint64_t t);
    void endExternal(std::uint64_t t);
    void finishCycle(bool good);
    void commit(const Cycle& c, bool good);

    const EnhancedMidrangePart& part_;
    EnhancedMidrangeMemory memory_;

    // Pins and entry.
    double vdd_ = 0.0;
    bool clock_ = false;
    bool listening_ = false; // powered with MCLR low and key entry on: taking key bits
    std::uint64_t keyReadyNs_ = 0;
    std::uint32_t window_ = 0; // the last 32 bits clocked in, the newest at the top
    bool keyMatched_ = false;  // the key is in: the next falling edge starts programming mode

    // Programming mode (reset on entry).
    bool inMode_ = false;
    bool byKey_ = false;
    std::uint32_t pc_ = 0;
    Phase phase_ = Phase::Command;
    unsigned rises_ = 0, falls_ = 0;
    std::uint32_t shift_ = 0;
    bool spoiled_ = false;   // this frame came too soon
    bool frameLost_ = false; // the data frame of a lost command
    bool readValid_ = false;
    bool readsData_ = false; // the read under way is of data memory
    std::uint64_t frameEndNs_ = 0;
    std::uint64_t readyNs_ = 0; // TENTH after high-voltage entry
    std::uint64_t dischargeEndNs_ = 0;
    bool driving_ = false, outBit_ = true;
    std::uint16_t readWord_ = 0;
    Load load_ = Load::None;     // the load command whose data frame follows
    Load lastLoad_ = Load::None; // what the next Begin Programming writes
    std::array<std::uint16_t, 8> latches_{};
    std::uint8_t loaded_ = 0;
    std::uint8_t dataLatch_ = 0xFF;
    Cycle cycle_;
    unsigned ignored_ = 0;
    unsigned lost_ = 0;
};

} // namespace vexor::sim
