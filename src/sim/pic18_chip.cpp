// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pic18_chip.h"

#include <limits>

#include "sim/split_mix.h"

namespace vexor::sim {

namespace {

constexpr std::uint8_t kCoreInstruction = 0b0000;
constexpr std::uint8_t kShiftOutTablat = 0b0010;
constexpr std::uint8_t kTableRead = 0b1000;
constexpr std::uint8_t kTableReadPostInc = 0b1001;
constexpr std::uint8_t kTableReadPostDec = 0b1010;
constexpr std::uint8_t kTableReadPreInc = 0b1011;
constexpr std::uint8_t kTableWrite = 0b1100;
constexpr std::uint8_t kTableWritePostInc = 0b1101;
constexpr std::uint8_t kTableWritePostDec = 0b1110;
constexpr std::uint8_t kTableWriteProgram = 0b1111;

} // namespace

Pic18Chip::Pic18Chip(const Pic18Part& part, std::uint64_t seed, const FaultSpec& faults)
    : part_(part), memory_(part, faults), core_(part, memory_), random_(seed) {
    if (faults.has(FaultKind::CodeProtected)) memory_.fillProtected(seed);
}

void Pic18Chip::enter(const Pins& pins) {
    programming_ = true;
    core_.reset(static_cast<std::uint8_t>(NextSplitMix(random_)));
    inOperand_ = false;
    bit_ = 0;
    command_ = 0;
    operand_ = 0;
    ignored_ = false;
    reading_ = false;
    dataLow_ = false;
    dischargeEndNs_ = 0;
    last_.take(pins);
}

void Pic18Chip::leave() {
    core_.abort();
    programming_ = false;
    dataLow_ = false;
    reading_ = false;
}

void Pic18Chip::update(std::uint64_t timeNs, const Pins& pins) {
    react(timeNs, pins);
    finishUpdate();
}

void Pic18Chip::linesChanged(std::uint64_t timeNs, const Pins& pins) {
    // Supply and MCLR as at the last call: the mode they decided then holds.
    if (programming_) {
        core_.advance(timeNs);
        clocked(timeNs, pins);
    }
    last_.takeLines(pins);
    finishUpdate();
}

void Pic18Chip::finishUpdate() {
    // Outside programming mode nothing is timed; inside, a data EEPROM write or bulk erase.
    quietUntilNs_ = programming_ ? core_.nextLandingNs() : std::numeric_limits<std::uint64_t>::max();
}

void Pic18Chip::react(std::uint64_t timeNs, const Pins& pins) {
    if (programming_) core_.advance(timeNs);
    // The pins as they were: no edge, and the mode they last decided holds.
    if (last_.same(pins)) return;
    const bool powered = pins.vdd >= Pic18Timing::vddMinimum;
    const double vihh = part_.vppMinAboveVdd ? pins.vdd + part_.vppMin : part_.vppMin;
    const bool entry = powered && pins.vpp >= vihh;
    if (!entry) {
        if (programming_) leave();
        last_.take(pins);
        return;
    }
    if (!programming_) {
        enter(pins);
        return;
    }
    clocked(timeNs, pins);
    last_.take(pins);
}

// PGC and PGD in programming mode, against the lines seen last; the caller then takes the
// pins as seen.
void Pic18Chip::clocked(std::uint64_t timeNs, const Pins& pins) {
    // The part does not see the clock while the programming voltage discharges.
    if (timeNs < dischargeEndNs_) return;
    if (pins.clock && !last_.clock()) risingEdge(timeNs);
    // Data is latched on the falling edge; a data change in the same step comes after it.
    if (!pins.clock && last_.clock()) fallingEdge(timeNs, last_.data(), pins.vdd);
}

void Pic18Chip::risingEdge(std::uint64_t timeNs) {
    if (!inOperand_) {
        if (bit_ == 3) fourthRiseNs_ = timeNs;
        return;
    }
    if (reading_ && bit_ >= 8) {
        dataLow_ = ((outByte_ >> (bit_ - 8)) & 1u) == 0; // the part drives the bit: low for a 0
    }
}

void Pic18Chip::fallingEdge(std::uint64_t timeNs, bool data, double vdd) {
    if (!inOperand_) {
        if (data) command_ = static_cast<std::uint8_t>(command_ | (1u << bit_));
        if (++bit_ < 4) return;
        if (core_.commandClocked(fourthRiseNs_, timeNs, vdd)) dischargeEndNs_ = timeNs + part_.dischargeNs;
        ignored_ = core_.erasing(timeNs);
        inOperand_ = true;
        bit_ = 0;
        operand_ = 0;
        reading_ = false;
        if (ignored_) return;
        switch (command_) {
        case kShiftOutTablat:
            outByte_ = core_.tablat();
            reading_ = true;
            break;
        case kTableRead:
            outByte_ = core_.tableRead(Pic18TableMode::Plain, vdd);
            reading_ = true;
            break;
        case kTableReadPostInc:
            outByte_ = core_.tableRead(Pic18TableMode::PostIncrement, vdd);
            reading_ = true;
            break;
        case kTableReadPostDec:
            outByte_ = core_.tableRead(Pic18TableMode::PostDecrement, vdd);
            reading_ = true;
            break;
        case kTableReadPreInc:
            outByte_ = core_.tableRead(Pic18TableMode::PreIncrement, vdd);
            reading_ = true;
            break;
        default:
            break;
        }
        return;
    }
    if (data) operand_ = static_cast<std::uint16_t>(operand_ | (1u << bit_));
    if (++bit_ < 16) return;
    finishCommand(timeNs);
}

void Pic18Chip::finishCommand(std::uint64_t timeNs) {
    dataLow_ = false;
    const bool execute = !ignored_ && !core_.erasing(timeNs);
    if (execute) {
        switch (command_) {
        case kCoreInstruction:
            core_.execute(operand_, timeNs);
            break;
        case kTableWrite:
            core_.tableWrite(Pic18TableMode::Plain, operand_);
            break;
        case kTableWritePostInc:
            core_.tableWrite(Pic18TableMode::PostIncrement, operand_);
            break;
        case kTableWritePostDec:
            core_.tableWrite(Pic18TableMode::PostDecrement, operand_);
            break;
        case kTableWriteProgram:
            core_.tableWriteAndProgram(operand_);
            break;
        default:
            break; // reads were done when their command was in; reserved codes do nothing
        }
    }
    inOperand_ = false;
    reading_ = false;
    bit_ = 0;
    command_ = 0;
}

std::unique_ptr<Chip> makePic18Chip(const std::string& name, std::uint64_t seed, const FaultSpec& faults) {
    const Pic18Part* part = findPic18Part(name);
    if (part == nullptr) return nullptr;
    return std::make_unique<Pic18Chip>(*part, seed, faults);
}

} // namespace vexor::sim
