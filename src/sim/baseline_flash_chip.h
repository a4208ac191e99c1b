// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bit-level model of a 12-bit (baseline) flash PIC in programming mode, parameterised by its
// row of the baseline flash table. It follows the parts' programming documents: 6-bit commands
// (the upper two bits "don't care") and 16-clock data frames (start bit, 12 data bits, padding,
// stop bit), least significant bit first, latched on the falling clock edge, read data driven
// from the second rising edge to the sixteenth. Begin Programming runs until End Programming
// (program only: cells go from 1 to 0); Bulk Erase is self-timed and what it takes depends on
// where the address counter stands.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/baseline_flash_parts.h"
#include "sim/chip.h"
#include "sim/fault_spec.h"

namespace vexor::sim {

class BaselineFlashChip : public Chip {
public:
    // Below this supply a cell whose programming cycle ended early (but not too early to
    // take at all) reads wrong.
    static constexpr double LowEndVolts = 4.5;
    static constexpr std::uint16_t ConfigAddress = 0x0FFF; // logical, as in the HEX layout

    BaselineFlashChip(const BaselineFlashPart& part, std::uint64_t seed, const FaultSpec& faults);

    std::string name() const override { return std::string(part_.name); }
    VppRoute vppRoute() const override { return part_.route; }
    void update(std::uint64_t timeNs, const Pins& pins) override;
    ByteMap exportMemory() const override;
    void importMemory(const ByteMap& bytes) override;

    // For tests.
    const BaselineFlashPart& part() const { return part_; }
    bool inProgrammingMode() const { return inMode_; }
    // The address counter as the part holds it (the configuration word at its top value).
    std::uint16_t programCounter() const { return pc_; }
    // Logical address (program memory 0.., IDs and backup OSCCAL after it, configuration at
    // 0FFFh) to the word stored there, without protection, supply effects or faults.
    std::uint16_t cell(std::uint32_t address) const;
    // The part runs its own program (supply first, internal oscillator, MCLR off) and does not
    // answer until its supply goes.
    bool running() const { return running_; }
    // Commands the part does not have (ignored), and frames lost because they came too soon
    // (inside the bulk erase, inside THLD0 after entry, TDIS after End Programming or TDLY
    // after the last frame).
    unsigned ignoredCommands() const { return ignored_; }
    unsigned lostCommands() const { return lost_; }
    // Programming cycles and bulk erases started outside VDDPROG or VDDERA; each left its cells
    // as they were (unprogrammed, unerased).
    unsigned cyclesOutsideSupply() const { return outsideSupply_; }

private:
    enum class Phase { Command, LoadData, ReadData };
    // How a cell holds: well, or reading wrong at the bottom of the supply range.
    enum class Health : std::uint8_t { Good, WrongLow };
    enum class Job { None, Program, Erase };

    struct Cycle {
        Job job = Job::None;
        std::uint16_t pc = 0;
        std::uint64_t startNs = 0;
        std::uint64_t endNs = 0; // Program: earliest good End; Erase: when it is done
        std::vector<std::uint16_t> latches;
        std::uint8_t loaded = 0;
        bool outsideSupply = false; // started outside the supply range of its kind
        std::uint8_t regions = 0;   // Erase: the Region bits it takes
    };
    // What a bulk erase takes.
    enum Region : std::uint8_t { ProgramAndConfig = 1, IdsAndBackup = 2, DataMemory = 4 };

    std::uint16_t words() const { return part_.programWords; }
    // First counter address of the user IDs (after program memory and any flash data memory).
    std::uint32_t idAt() const { return std::uint32_t{part_.programWords} + part_.dataWords; }
    bool inData(std::uint32_t counter) const { return counter >= words() && counter < idAt(); }
    bool dataProtected() const;
    // Reads 0 and takes no writes: protected program memory, or protected flash data memory.
    bool hidden(std::uint32_t counter) const;
    std::uint8_t eraseRegions() const;
    std::uint16_t top() const { return part_.configCounter; }
    std::uint32_t counterOf(std::uint32_t logical) const;
    std::uint32_t logicalOf(std::uint32_t counter) const;
    bool writable(std::uint32_t counter) const;
    bool implemented(std::uint32_t counter) const;
    bool programProtected() const;
    bool intOscMclrOff() const;
    // The supply a cycle of job needs: VDDPROG for programming, VDDERA (or the part's own bulk
    // erase range) for Bulk Erase.
    bool insideSupply(Job job) const;
    // A cycle of job started at t that lasts us microseconds, at the counter and supply of now.
    Cycle startCycle(Job job, std::uint64_t t, std::uint64_t us) const;

    void enterMode(std::uint64_t t);
    void exitMode(std::uint64_t t);
    void onRise(std::uint64_t t);
    void onFall(std::uint64_t t, bool data);
    void execute(std::uint8_t command, std::uint64_t t);
    std::uint16_t readValue() const;

    void endProgramming(std::uint64_t t);
    void finishErase(bool complete);
    void writeWord(std::uint32_t counter, std::uint16_t latch, std::uint64_t elapsedNs);

    const BaselineFlashPart& part_;
    std::uint64_t seed_;
    std::vector<Fault> stuck_, weak_;
    std::vector<std::uint32_t> hard_;

    // Non-volatile memory by counter address, and how each cell was last written.
    std::vector<std::uint16_t> space_;
    std::vector<Health> health_;
    unsigned erases_ = 0; // seeds the bits an interrupted erase leaves

    // Programming-mode logic.
    bool inMode_ = false;
    bool powered_ = false;
    bool running_ = false;
    bool vppHigh_ = false;
    std::uint64_t vppHighSinceNs_ = 0;
    bool clock_ = false;
    double vdd_ = 0.0;
    std::uint16_t pc_ = 0;
    Phase phase_ = Phase::Command;
    unsigned rises_ = 0, falls_ = 0;
    std::uint32_t shift_ = 0;
    bool spoiled_ = false;
    bool commandLost_ = false;
    std::uint64_t frameEndNs_ = 0;
    std::uint64_t readyNs_ = 0; // entry plus THLD0: no clock before it
    std::uint64_t dischargeEndNs_ = 0;
    bool driving_ = false, outBit_ = true;
    std::uint16_t readWord_ = 0;
    std::vector<std::uint16_t> latches_;
    std::uint8_t loaded_ = 0;
    Cycle cycle_;
    unsigned ignored_ = 0;
    unsigned lost_ = 0;
    unsigned outsideSupply_ = 0;
};

} // namespace vexor::sim
