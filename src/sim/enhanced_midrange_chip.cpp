// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/enhanced_midrange_chip.h"

namespace vexor::sim {

namespace {

constexpr double VoltTolerance = 0.02; // the board sets a rated level to the nearest of its 39 mV steps

// The commands, by their low five bits (the sixth is "don't care").
constexpr std::uint8_t LoadConfiguration = 0x00;
constexpr std::uint8_t LoadProgramData = 0x02;
constexpr std::uint8_t LoadDataMemory = 0x03;
constexpr std::uint8_t ReadProgramData = 0x04;
constexpr std::uint8_t ReadDataMemory = 0x05;
constexpr std::uint8_t IncrementAddress = 0x06;
constexpr std::uint8_t ResetAddress = 0x16;
constexpr std::uint8_t BeginInternal = 0x08;
constexpr std::uint8_t BeginExternal = 0x18;
constexpr std::uint8_t EndExternal = 0x0A;
constexpr std::uint8_t BulkEraseProgram = 0x09;
constexpr std::uint8_t BulkEraseData = 0x0B;
constexpr std::uint8_t RowErase = 0x11;

// The last configuration-memory address Bulk Erase and Row Erase are given for (configuration
// word 2): above it they do nothing.
constexpr std::uint32_t LastEraseOffset = 8;

} // namespace

EnhancedMidrangeChip::EnhancedMidrangeChip(const EnhancedMidrangePart& part, std::uint64_t seed,
                                           const FaultSpec& faults)
    : part_(part), memory_(part, seed, faults) {
    latches_.fill(EnhancedMidrangeMemory::Blank);
}

bool EnhancedMidrangeChip::inRange(double low, double high) const {
    return vdd_ >= low - VoltTolerance && vdd_ <= high + VoltTolerance;
}

// --- pins --------------------------------------------------------------------------------

void EnhancedMidrangeChip::update(std::uint64_t timeNs, const Pins& pins) {
    if (cycle_.job != Job::None && !cycle_.external && timeNs >= cycle_.endNs) finishCycle(true);
    if (pins.vpp > part_.vihhMax && !memory_.destroyed()) {
        if (inMode_) exitMode(timeNs);
        memory_.destroy();
    }
    vdd_ = pins.vdd;
    const bool fall = clock_ && !pins.clock;
    const bool rise = !clock_ && pins.clock;
    clock_ = pins.clock;
    if (memory_.destroyed()) {
        // The damaged input leaks the data line to ground whenever the part has a supply.
        listening_ = false;
        dataLow_ = pins.vdd > 0.0;
        return;
    }

    const bool powered = pins.vdd >= part_.vddMin - VoltTolerance;
    const bool mclrLow = pins.vpp <= VilFraction * pins.vdd;
    const bool highVoltage = pins.vpp >= part_.vihhMin;
    if (inMode_ && (!powered || (byKey_ ? !mclrLow : !highVoltage))) exitMode(timeNs);
    if (!inMode_ && powered && highVoltage) {
        enterMode(timeNs, false);
    } else if (inMode_) {
        if (rise) onRise(timeNs);
        if (fall) onFall(timeNs, pins.data);
    } else {
        const bool listen = powered && mclrLow && memory_.keyEntryEnabled();
        if (listen && !listening_) {
            window_ = 0;
            keyMatched_ = false;
            keyReadyNs_ = timeNs + part_.tenthUs * 1000ull;
        }
        listening_ = listen;
        if (listening_ && fall) keyBit(timeNs, pins.data);
    }
    dataLow_ = inMode_ && driving_ && !outBit_;
}

void EnhancedMidrangeChip::keyBit(std::uint64_t t, bool data) {
    if (t < keyReadyNs_) return; // within TENTH of power-up the part is still in its power-on reset
    if (keyMatched_) {
        enterMode(t, true); // the 33rd clock
        return;
    }
    window_ = (window_ >> 1) | (data ? 0x80000000u : 0u);
    keyMatched_ = window_ == LowVoltageKey;
}

void EnhancedMidrangeChip::enterMode(std::uint64_t t, bool byKey) {
    inMode_ = true;
    byKey_ = byKey;
    listening_ = false;
    keyMatched_ = false;
    pc_ = 0;
    phase_ = Phase::Command;
    rises_ = falls_ = 0;
    shift_ = 0;
    spoiled_ = frameLost_ = false;
    frameEndNs_ = t;
    readyNs_ = byKey ? t : t + part_.tenthUs * 1000ull;
    dischargeEndNs_ = 0;
    driving_ = false;
    outBit_ = true;
    load_ = lastLoad_ = Load::None;
    latches_.fill(EnhancedMidrangeMemory::Blank);
    loaded_ = 0;
    dataLatch_ = 0xFF;
    cycle_ = Cycle{};
}

void EnhancedMidrangeChip::exitMode(std::uint64_t t) {
    if (cycle_.job != Job::None) {
        if (cycle_.external)
            endExternal(t);
        else
            finishCycle(false); // cut short
    }
    inMode_ = false;
    driving_ = false;
    outBit_ = true;
    dataLow_ = false;
}

// --- frames ------------------------------------------------------------------------------

void EnhancedMidrangeChip::onRise(std::uint64_t t) {
    if (rises_ == 0) {
        spoiled_ = t < readyNs_ || t - frameEndNs_ < part_.tdlyNs;
        if (phase_ == Phase::Command && (busy(t) || t < dischargeEndNs_)) spoiled_ = true;
        if (spoiled_) ++lost_;
        readValid_ = !spoiled_ && !frameLost_;
    }
    ++rises_;
    if (phase_ != Phase::ReadData || !readValid_) return;
    if (readsData_) {
        // Data memory: driven from the second rising edge to the sixteenth.
        if (rises_ == 2) driving_ = true;
        if (rises_ >= 2 && rises_ <= 15) outBit_ = ((readWord_ >> (rises_ - 2)) & 1u) != 0;
        if (rises_ == 16) {
            driving_ = false;
            outBit_ = true;
        }
        return;
    }
    // Program memory: driven from the first falling edge to the sixteenth, the word's bits from
    // the second rising edge, the stop bit 0.
    if (rises_ >= 2 && rises_ <= 15) outBit_ = ((readWord_ >> (rises_ - 2)) & 1u) != 0;
    if (rises_ == 16) outBit_ = false;
}

void EnhancedMidrangeChip::onFall(std::uint64_t t, bool data) {
    if (rises_ == 0) return; // a falling edge left over from before the frame
    ++falls_;
    switch (phase_) {
    case Phase::Command:
        if (data) shift_ |= 1u << (falls_ - 1);
        if (falls_ == 6) {
            const auto command = static_cast<std::uint8_t>(shift_ & 0x1F);
            const bool lost = spoiled_;
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            shift_ = 0;
            if (lost)
                skipFrameOf(command);
            else
                execute(command, t);
        }
        return;
    case Phase::LoadData:
        if (falls_ >= 2 && falls_ <= 15 && data) shift_ |= 1u << (falls_ - 2);
        if (falls_ == 16) {
            const bool ok = !spoiled_ && !frameLost_;
            const auto value = static_cast<std::uint16_t>(shift_ & EnhancedMidrangeMemory::Blank);
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            shift_ = 0;
            phase_ = Phase::Command;
            frameLost_ = false;
            if (ok) finishLoad(value);
        }
        return;
    case Phase::ReadData:
        if (falls_ == 1 && readValid_ && !readsData_) {
            driving_ = true;
            outBit_ = false; // before the word's first bit: not a data bit
        }
        if (falls_ == 16) {
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            phase_ = Phase::Command;
            frameLost_ = false;
            driving_ = false;
            outBit_ = true;
        }
        return;
    }
}

// The data frame of a command that was lost still follows; it does nothing.
void EnhancedMidrangeChip::skipFrameOf(std::uint8_t command) {
    const bool data = part_.dataBytes > 0;
    switch (command) {
    case LoadConfiguration:
    case LoadProgramData:
        phase_ = Phase::LoadData;
        break;
    case LoadDataMemory:
        if (!data) return;
        phase_ = Phase::LoadData;
        break;
    case ReadProgramData:
        phase_ = Phase::ReadData;
        break;
    case ReadDataMemory:
        if (!data) return;
        phase_ = Phase::ReadData;
        break;
    default:
        return;
    }
    frameLost_ = true;
}

void EnhancedMidrangeChip::execute(std::uint8_t command, std::uint64_t t) {
    if (cycle_.job != Job::None && cycle_.external) {
        // The part is programming until End Externally Timed Programming: nothing else is heard.
        if (command == EndExternal) {
            endExternal(t);
            return;
        }
        ++lost_;
        skipFrameOf(command);
        return;
    }
    const bool data = part_.dataBytes > 0;
    switch (command) {
    case LoadConfiguration:
        pc_ = base();
        load_ = Load::Config;
        phase_ = Phase::LoadData;
        return;
    case LoadProgramData:
        load_ = Load::Program;
        phase_ = Phase::LoadData;
        return;
    case LoadDataMemory:
        if (!data) break;
        load_ = Load::Data;
        phase_ = Phase::LoadData;
        return;
    case ReadProgramData:
        readWord_ = memory_.read(pc_, vdd_);
        readsData_ = false;
        phase_ = Phase::ReadData;
        return;
    case ReadDataMemory:
        if (!data) break;
        readWord_ = memory_.readData(pc_);
        readsData_ = true;
        phase_ = Phase::ReadData;
        return;
    case IncrementAddress:
        increment();
        return;
    case ResetAddress:
        pc_ = 0;
        return;
    case BeginInternal:
    case BeginExternal:
        beginProgramming(command == BeginExternal, t);
        return;
    case EndExternal:
        return; // no externally timed cycle runs: nothing to end
    case BulkEraseProgram:
        if (pc_ > base() + LastEraseOffset) break;
        startErase(Job::BulkErase, part_.terabUs, inRange(part_.bulkEraseVddMin, part_.vddMax), t);
        cycle_.ids = pc_ >= base();
        cycle_.data = memory_.dataProtected(); // protected data memory goes with program memory
        return;
    case BulkEraseData:
        if (!data) break;
        if (memory_.dataProtected()) return; // protected data memory is erased only with program memory
        startErase(Job::EraseData, part_.terabUs, inRange(part_.bulkEraseVddMin, part_.vddMax), t);
        return;
    case RowErase:
        if (pc_ < base()) {
            if (memory_.programProtected()) return;
            startErase(Job::RowErase, part_.terarUs, inRange(part_.vddMin, part_.vddMax), t);
        } else if (pc_ <= base() + LastEraseOffset) {
            startErase(Job::EraseIds, part_.terarUs, inRange(part_.vddMin, part_.vddMax), t);
        }
        return;
    default:
        break;
    }
    ++ignored_; // a command the part does not have, or one given where it does nothing
}

void EnhancedMidrangeChip::finishLoad(std::uint16_t value) {
    switch (load_) {
    case Load::Config:
    case Load::Program: {
        const unsigned index = pc_ & (part_.latches - 1u);
        latches_[index] = value;
        loaded_ = static_cast<std::uint8_t>(loaded_ | (1u << index));
        lastLoad_ = Load::Program;
        return;
    }
    case Load::Data:
        dataLatch_ = static_cast<std::uint8_t>(value & 0xFF);
        lastLoad_ = Load::Data;
        return;
    case Load::None:
        return;
    }
}

void EnhancedMidrangeChip::increment() {
    if (pc_ < base())
        pc_ = pc_ + 1 == base() ? 0 : pc_ + 1;
    else
        pc_ = pc_ + 1 == 2u * base() ? base() : pc_ + 1;
}

// --- cycles ------------------------------------------------------------------------------

void EnhancedMidrangeChip::beginProgramming(bool external, std::uint64_t t) {
    if (lastLoad_ == Load::None) {
        ++ignored_; // nothing loaded since the last Begin: nothing to write
        return;
    }
    Cycle c;
    c.external = external;
    c.pc = pc_;
    c.startNs = t;
    c.supplyOk = inRange(part_.vddMin, part_.vddMax);
    c.keepLvp = byKey_ && part_.lvpBit != 0;
    std::uint32_t us = 0;
    if (lastLoad_ == Load::Data) {
        c.job = Job::WriteData;
        c.dataLatch = dataLatch_;
        c.eraseFirst = !external; // the internally timed write erases the byte first
        us = part_.tpintDataUs;
    } else {
        c.job = Job::Write;
        c.latches = latches_;
        c.loaded = loaded_;
        bool config = false;
        const std::uint32_t first = pc_ & ~static_cast<std::uint32_t>(part_.latches - 1u);
        for (unsigned i = 0; i < part_.latches; ++i) {
            if ((c.loaded & (1u << i)) == 0 || !memory_.isConfigWord(first + i)) continue;
            if (external)
                c.loaded = static_cast<std::uint8_t>(c.loaded & ~(1u << i)); // externally timed never writes them
            else
                config = true;
        }
        us = config ? part_.tpintConfigUs : part_.tpintUs;
    }
    c.endNs = t + us * 1000ull;
    cycle_ = c;
    latches_.fill(EnhancedMidrangeMemory::Blank);
    loaded_ = 0;
    dataLatch_ = 0xFF;
    lastLoad_ = Load::None;
}

void EnhancedMidrangeChip::startErase(Job job, std::uint32_t us, bool supplyOk, std::uint64_t t) {
    Cycle c;
    c.job = job;
    c.pc = pc_;
    c.startNs = t;
    c.endNs = t + us * 1000ull;
    c.supplyOk = supplyOk;
    cycle_ = c;
}

void EnhancedMidrangeChip::endExternal(std::uint64_t t) {
    const Cycle c = cycle_;
    cycle_ = Cycle{};
    commit(c, t - c.startNs >= part_.tpextMinUs * 1000ull);
    dischargeEndNs_ = t + part_.tdisUs * 1000ull;
}

void EnhancedMidrangeChip::finishCycle(bool good) {
    const Cycle c = cycle_;
    cycle_ = Cycle{};
    commit(c, good);
}

void EnhancedMidrangeChip::commit(const Cycle& c, bool good) {
    good = good && c.supplyOk;
    switch (c.job) {
    case Job::Write: {
        const std::uint32_t first = c.pc & ~static_cast<std::uint32_t>(part_.latches - 1u);
        for (unsigned i = 0; i < part_.latches; ++i) {
            const std::uint32_t counter = first + i;
            if ((c.loaded & (1u << i)) == 0 || !memory_.writable(counter)) continue;
            memory_.program(counter, c.latches[i], good, c.keepLvp);
        }
        return;
    }
    case Job::WriteData:
        if (!memory_.dataProtected()) memory_.writeData(c.pc, c.dataLatch, c.eraseFirst, good);
        return;
    case Job::BulkErase:
        memory_.bulkErase(c.ids, c.data, good);
        return;
    case Job::EraseData:
        memory_.eraseData(good);
        return;
    case Job::RowErase:
        memory_.eraseRow(c.pc, good);
        return;
    case Job::EraseIds:
        memory_.eraseIds(good);
        return;
    case Job::None:
        return;
    }
}

} // namespace vexor::sim
