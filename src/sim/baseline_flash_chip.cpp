// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/baseline_flash_chip.h"

#include <algorithm>
#include <limits>

#include "sim/split_mix.h"

namespace vexor::sim {

namespace {

constexpr std::uint16_t Blank = 0x0FFF;
constexpr std::uint32_t NoCounter = std::numeric_limits<std::uint32_t>::max();
constexpr double MinVddTolerance = 0.02; // volts: the board sets a rated minimum to its nearest step

// The commands, by their low four bits (the upper two are "don't care").
constexpr std::uint8_t LoadData = 0x2;
constexpr std::uint8_t ReadData = 0x4;
constexpr std::uint8_t IncrementAddress = 0x6;
constexpr std::uint8_t BeginProgramming = 0x8;
constexpr std::uint8_t BulkErase = 0x9;
constexpr std::uint8_t EndProgramming = 0xE;

std::uint64_t hashAt(std::uint64_t seed, std::uint64_t salt, std::uint64_t address) {
    return SplitMix(seed ^ SplitMix(salt * 0x100000001B3ull + address));
}

std::uint16_t lowestBit(std::uint16_t v) {
    return static_cast<std::uint16_t>(v & (~v + 1u));
}

} // namespace

BaselineFlashChip::BaselineFlashChip(const BaselineFlashPart& part, std::uint64_t seed, const FaultSpec& faults)
    : part_(part), seed_(seed), space_(part.configCounter + 1u, Blank), health_(part.configCounter + 1u, Health::Good),
      latches_(part.latches, Blank) {
    stuck_ = faults.all(FaultKind::StuckBit);
    weak_ = faults.all(FaultKind::WeakCell);
    for (const Fault& f : faults.all(FaultKind::HardWord)) hard_.push_back(f.address);

    // Factory calibration: MOVLW k at the last program word (the reset vector) and the same
    // word as the backup after the user IDs. OSCCAL bit 0 is not implemented.
    if (part_.osccal) {
        const auto k = static_cast<std::uint16_t>((0x10 + hashAt(seed, 1, 0) % 0xE0) & 0xFE);
        space_[words() - 1u] = static_cast<std::uint16_t>(0x0C00 | k);
        space_[idAt() + 4u] = static_cast<std::uint16_t>(0x0C00 | k);
    }
    if (faults.has(FaultKind::CodeProtected)) {
        const std::uint32_t last = part_.osccal ? words() - 1u : words();
        for (std::uint32_t a = 0; a < last; ++a) space_[a] = static_cast<std::uint16_t>(hashAt(seed, 3, a) & Blank);
        space_[top()] = static_cast<std::uint16_t>(Blank & ~(part_.cpBit | part_.cpdBit));
    }
}

// --- addresses -------------------------------------------------------------------------

std::uint32_t BaselineFlashChip::counterOf(std::uint32_t logical) const {
    if (logical == ConfigAddress) return top();
    return logical < top() ? logical : NoCounter;
}

std::uint32_t BaselineFlashChip::logicalOf(std::uint32_t counter) const {
    return counter == top() ? ConfigAddress : counter;
}

bool BaselineFlashChip::implemented(std::uint32_t counter) const {
    if (counter < idAt() + 4u || counter == top()) return true;
    return part_.osccal && counter >= idAt() + 4u && counter < idAt() + 4u + part_.backupWords;
}

bool BaselineFlashChip::writable(std::uint32_t counter) const {
    if (!implemented(counter) || hidden(counter)) return false;
    return std::find(hard_.begin(), hard_.end(), logicalOf(counter)) == hard_.end();
}

bool BaselineFlashChip::programProtected() const {
    return (space_[top()] & part_.cpBit) == 0;
}

bool BaselineFlashChip::dataProtected() const {
    return part_.cpdBit != 0 && (space_[top()] & part_.cpdBit) == 0;
}

bool BaselineFlashChip::hidden(std::uint32_t counter) const {
    if (counter < words()) {
        if (!programProtected() || counter < part_.cpFirst) return false;
        return !(part_.cpSparesLast && counter == words() - 1u);
    }
    return inData(counter) && dataProtected();
}

std::uint8_t BaselineFlashChip::eraseRegions() const {
    const bool idArea = pc_ >= idAt() && pc_ < top();
    if (!part_.dataFlashErase) return static_cast<std::uint8_t>(ProgramAndConfig | (idArea ? IdsAndBackup : 0));
    if (inData(pc_)) return dataProtected() ? std::uint8_t{0} : std::uint8_t{DataMemory};
    if (idArea) return pc_ < idAt() + 4u + part_.backupWords ? std::uint8_t{IdsAndBackup} : std::uint8_t{0};
    return static_cast<std::uint8_t>(ProgramAndConfig | (dataProtected() ? DataMemory : 0));
}

bool BaselineFlashChip::intOscMclrOff() const {
    const std::uint16_t config = space_[top()];
    if (part_.mclreBit == 0 || (config & part_.mclreBit) != 0) return false;
    const auto fosc = static_cast<std::uint16_t>(config & part_.foscMask);
    return fosc == part_.intOsc[0] || fosc == part_.intOsc[1];
}

bool BaselineFlashChip::insideSupply(Job job) const {
    const bool ownEraseRange = job == Job::Erase && part_.eraseVddMin > 0.0;
    const double min = ownEraseRange ? part_.eraseVddMin : part_.programVddMin;
    const double max = ownEraseRange ? part_.eraseVddMax : part_.programVddMax;
    return vdd_ >= min && vdd_ <= max;
}

std::uint16_t BaselineFlashChip::cell(std::uint32_t address) const {
    const std::uint32_t c = counterOf(address);
    return c != NoCounter && implemented(c) ? space_[c] : Blank;
}

// --- pins --------------------------------------------------------------------------------

void BaselineFlashChip::update(std::uint64_t timeNs, const Pins& pins) {
    if (cycle_.job == Job::Erase && timeNs >= cycle_.endNs) finishErase(true);
    vdd_ = pins.vdd;
    const bool powered = pins.vdd >= part_.minVdd - MinVddTolerance;
    const bool highVoltage = pins.vpp >= part_.vihh;
    if (highVoltage && !vppHigh_) vppHighSinceNs_ = timeNs;
    vppHigh_ = highVoltage;
    if (powered && !powered_) {
        // Power-on reset. Unless MCLR has been at VIHH for TPPDP, a part set for its internal
        // oscillator with MCLR off starts its own program and never enters programming mode.
        const bool vppLed = highVoltage && timeNs - vppHighSinceNs_ >= part_.holdNs;
        running_ = part_.vppFirst && !vppLed && intOscMclrOff();
    }
    if (!powered) running_ = false;
    powered_ = powered;
    if (running_) {
        if (inMode_) exitMode(timeNs);
        clock_ = pins.clock;
        dataLow_ = false;
        return;
    }
    if (inMode_ && (!powered || !highVoltage)) {
        exitMode(timeNs);
    } else if (!inMode_ && powered && highVoltage) {
        enterMode(timeNs);
    } else if (inMode_ && pins.clock != clock_) {
        if (pins.clock)
            onRise(timeNs);
        else
            onFall(timeNs, pins.data);
    }
    clock_ = pins.clock;
    dataLow_ = inMode_ && driving_ && !outBit_;
}

void BaselineFlashChip::enterMode(std::uint64_t t) {
    inMode_ = true;
    pc_ = top();
    phase_ = Phase::Command;
    rises_ = falls_ = 0;
    shift_ = 0;
    spoiled_ = false;
    commandLost_ = false;
    frameEndNs_ = t;
    readyNs_ = t + part_.holdNs;
    dischargeEndNs_ = 0;
    driving_ = false;
    outBit_ = true;
    std::fill(latches_.begin(), latches_.end(), Blank);
    loaded_ = 0;
    cycle_ = Cycle{};
}

void BaselineFlashChip::exitMode(std::uint64_t) {
    // A bulk erase still running when the voltage goes is cut short; a programming cycle
    // without its End Programming writes nothing.
    if (cycle_.job == Job::Erase) finishErase(false);
    cycle_ = Cycle{};
    inMode_ = false;
    driving_ = false;
    outBit_ = true;
    pc_ = top();
}

// --- frames ------------------------------------------------------------------------------

void BaselineFlashChip::onRise(std::uint64_t t) {
    if (rises_ == 0) {
        // THLD0 after entry, TDLY after the last frame.
        spoiled_ = t < readyNs_ || t - frameEndNs_ < part_.delayNs;
        if (phase_ == Phase::Command && cycle_.job == Job::Erase) {
            // The bulk erase is still running: the command is lost and the erase cut short.
            spoiled_ = true;
            finishErase(false);
        } else if (phase_ == Phase::Command && t < dischargeEndNs_) {
            spoiled_ = true; // TDIS: the programming voltage is still discharging
        }
        if (spoiled_) ++lost_;
    }
    ++rises_;
    if (phase_ == Phase::ReadData && !spoiled_ && !commandLost_) {
        if (rises_ >= 2 && rises_ <= 15) {
            const unsigned bit = rises_ - 2;
            driving_ = true;
            outBit_ = bit < 12 ? ((readWord_ >> bit) & 1u) != 0 : bit < 14 && part_.msbsReadHigh;
        } else if (rises_ == 16) {
            driving_ = false;
            outBit_ = true;
        }
    }
}

void BaselineFlashChip::onFall(std::uint64_t t, bool data) {
    if (rises_ == 0) return; // a falling edge left over from before the frame
    ++falls_;
    switch (phase_) {
    case Phase::Command:
        if (data) shift_ |= 1u << (falls_ - 1);
        if (falls_ == 6) {
            const auto command = static_cast<std::uint8_t>(shift_ & 0x0F);
            const bool lost = spoiled_;
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            shift_ = 0;
            if (!lost) {
                execute(command, t);
            } else if (command == LoadData || command == ReadData) {
                // The data frame of a lost command still follows; it does nothing.
                phase_ = command == ReadData ? Phase::ReadData : Phase::LoadData;
                commandLost_ = true;
            }
        }
        break;
    case Phase::LoadData:
        if (falls_ >= 2 && falls_ <= 13 && data) shift_ |= 1u << (falls_ - 2);
        if (falls_ == 16) {
            const bool ok = !spoiled_ && !commandLost_;
            const auto value = static_cast<std::uint16_t>(shift_ & Blank);
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            shift_ = 0;
            phase_ = Phase::Command;
            commandLost_ = false;
            if (ok) {
                const unsigned index = pc_ & (part_.latches - 1u);
                latches_[index] = value;
                loaded_ = static_cast<std::uint8_t>(loaded_ | (1u << index));
            }
        }
        break;
    case Phase::ReadData:
        if (falls_ == 16) {
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            phase_ = Phase::Command;
            commandLost_ = false;
            driving_ = false;
            outBit_ = true;
        }
        break;
    }
}

BaselineFlashChip::Cycle BaselineFlashChip::startCycle(Job job, std::uint64_t t, std::uint64_t us) const {
    Cycle c;
    c.job = job;
    c.pc = pc_;
    c.startNs = t;
    c.endNs = t + us * 1000ull;
    c.outsideSupply = !insideSupply(job);
    return c;
}

void BaselineFlashChip::execute(std::uint8_t command, std::uint64_t t) {
    // Any command but End Programming ends a programming cycle without effect.
    if (cycle_.job == Job::Program && command != EndProgramming) cycle_ = Cycle{};
    switch (command) {
    case LoadData:
        phase_ = Phase::LoadData;
        return;
    case ReadData:
        phase_ = Phase::ReadData;
        readWord_ = readValue();
        return;
    case IncrementAddress:
        pc_ = pc_ == top() ? std::uint16_t{0} : static_cast<std::uint16_t>(pc_ + 1u);
        return;
    case BeginProgramming: {
        Cycle c = startCycle(Job::Program, t, part_.progUs);
        c.latches = latches_;
        c.loaded = loaded_;
        cycle_ = c;
        if (part_.latches > 1) {
            std::fill(latches_.begin(), latches_.end(), Blank);
            loaded_ = 0;
        }
        return;
    }
    case EndProgramming:
        if (cycle_.job == Job::Program) {
            endProgramming(t);
            dischargeEndNs_ = t + part_.disUs * 1000ull;
        }
        return;
    case BulkErase: {
        Cycle c = startCycle(Job::Erase, t, part_.eraseUs);
        // With the counter in the user-ID area the erase takes the IDs and the backup OSCCAL
        // too; in program memory or at the configuration word, program memory and the
        // configuration word only (the parts with flash data memory: see eraseRegions).
        c.regions = eraseRegions();
        cycle_ = c;
        return;
    }
    default:
        ++ignored_; // a command the part does not have
        return;
    }
}

std::uint16_t BaselineFlashChip::readValue() const {
    if (!implemented(pc_)) return Blank;
    if (hidden(pc_)) return 0;
    std::uint16_t value = space_[pc_];
    switch (health_[pc_]) {
    case Health::WrongLow:
        if (vdd_ < LowEndVolts) value ^= 1u;
        break;
    case Health::Good:
        break;
    }
    const std::uint32_t address = logicalOf(pc_);
    for (const Fault& f : stuck_) {
        if (f.address != address) continue;
        const auto bit = static_cast<std::uint16_t>(1u << f.bit);
        value = f.level ? static_cast<std::uint16_t>(value | bit) : static_cast<std::uint16_t>(value & ~bit);
    }
    for (const Fault& f : weak_)
        if (f.address == address && (f.below ? vdd_ < f.volts : vdd_ > f.volts)) value ^= 1u;
    return static_cast<std::uint16_t>(value & Blank);
}

// --- cycles ------------------------------------------------------------------------------

void BaselineFlashChip::endProgramming(std::uint64_t t) {
    const Cycle c = cycle_;
    cycle_ = Cycle{};
    const std::uint64_t elapsed = t - c.startNs;
    if (c.outsideSupply) {
        ++outsideSupply_; // outside VDDPROG nothing is programmed
        return;
    }
    const std::uint32_t base = c.pc & ~static_cast<std::uint32_t>(part_.latches - 1u);
    for (unsigned i = 0; i < part_.latches; ++i)
        if ((c.loaded & (1u << i)) != 0) writeWord(base + i, c.latches[i], elapsed);
}

void BaselineFlashChip::writeWord(std::uint32_t counter, std::uint16_t latch, std::uint64_t elapsedNs) {
    if (counter > top() || !writable(counter)) return;
    // Unimplemented configuration bits stay 1.
    if (counter == top()) latch = static_cast<std::uint16_t>(latch | (Blank & ~part_.configMask));
    const std::uint16_t old = space_[counter];
    const auto target = static_cast<std::uint16_t>(old & latch);
    const std::uint64_t full = part_.progUs * 1000ull;
    if (elapsedNs >= full) {
        space_[counter] = target;
        health_[counter] = Health::Good;
    } else if (elapsedNs >= full / 2) {
        // Nearly long enough: the word takes, but does not hold at the low end of the supply.
        space_[counter] = target;
        health_[counter] = Health::WrongLow;
    } else {
        // Far too short: only some of the bits to be cleared are, never all of them.
        const auto toClear = static_cast<std::uint16_t>(old & ~latch & Blank);
        auto taken = static_cast<std::uint16_t>(toClear & hashAt(seed_, 6 + erases_, counter + elapsedNs));
        if (taken == toClear) taken = static_cast<std::uint16_t>(taken & ~lowestBit(taken));
        space_[counter] = static_cast<std::uint16_t>(old & ~taken);
        health_[counter] = Health::Good;
    }
}

void BaselineFlashChip::finishErase(bool complete) {
    const Cycle c = cycle_;
    cycle_ = Cycle{};
    if (c.outsideSupply) {
        ++outsideSupply_; // outside VDDERA (or the part's bulk erase range) nothing is erased
        return;
    }
    ++erases_;
    auto eraseCell = [&](std::uint32_t counter) {
        if (complete) {
            space_[counter] = Blank;
            health_[counter] = Health::Good;
            return;
        }
        // Cut short: some bits are erased, never all of a word that was not blank.
        const std::uint16_t old = space_[counter];
        auto value = static_cast<std::uint16_t>((old | hashAt(seed_, 5 + erases_, counter)) & Blank);
        if (value == Blank && old != Blank) value = static_cast<std::uint16_t>(value & ~lowestBit(~old & Blank));
        space_[counter] = value;
        health_[counter] = Health::Good;
    };
    if ((c.regions & ProgramAndConfig) != 0) {
        for (std::uint32_t a = 0; a < words(); ++a) eraseCell(a);
        eraseCell(top());
    }
    if ((c.regions & DataMemory) != 0)
        for (std::uint32_t a = words(); a < idAt(); ++a) eraseCell(a);
    if ((c.regions & IdsAndBackup) == 0) return;
    for (std::uint32_t a = idAt(); a < top(); ++a)
        if (implemented(a)) eraseCell(a);
}

// --- memory files ------------------------------------------------------------------------

ByteMap BaselineFlashChip::exportMemory() const {
    ByteMap out;
    auto put = [&](std::uint32_t counter) {
        const std::uint16_t w = space_[counter];
        if (w == Blank) return;
        const std::uint32_t byteAddress = 2 * logicalOf(counter);
        out[byteAddress] = static_cast<std::uint8_t>(w & 0xFF);
        out[byteAddress + 1] = static_cast<std::uint8_t>(w >> 8);
    };
    for (std::uint32_t a = 0; a < top(); ++a)
        if (implemented(a)) put(a);
    put(top());
    return out;
}

void BaselineFlashChip::importMemory(const ByteMap& bytes) {
    std::fill(space_.begin(), space_.end(), Blank);
    std::fill(health_.begin(), health_.end(), Health::Good);
    for (const auto& [address, low] : bytes) {
        if (address % 2 != 0) continue;
        const auto hi = bytes.find(address + 1);
        auto w = static_cast<std::uint16_t>(low | ((hi != bytes.end() ? hi->second : 0xFF) << 8));
        const std::uint32_t c = counterOf(address / 2);
        if (c == top()) w = static_cast<std::uint16_t>(w | (Blank & ~part_.configMask));
        if (c != NoCounter && implemented(c)) space_[c] = static_cast<std::uint16_t>(w & Blank);
    }
}

} // namespace vexor::sim
