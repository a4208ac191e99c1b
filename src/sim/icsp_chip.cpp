// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/icsp_chip.h"

#include <algorithm>

#include "sim/split_mix.h"

namespace vexor::sim {

namespace {

std::uint64_t hashAt(std::uint64_t seed, std::uint64_t salt, std::uint64_t address) {
    return SplitMix(seed ^ SplitMix(salt * 0x100000001B3ull + address));
}

bool takesData(PicCore core, const PicPart& part, std::uint8_t command) {
    switch (command) {
    case 0x00:
        return core == PicCore::Midrange14;
    case 0x02:
    case 0x04:
        return true;
    case 0x03:
    case 0x05:
        return part.dataBytes > 0;
    default:
        return false;
    }
}

} // namespace

IcspChip::IcspChip(const PicPart& part, std::uint64_t seed, const FaultSpec& faults)
    : part_(part), seed_(seed), program_(part.programWords, wordMask(part.core)), data_(part.dataBytes, 0xFF) {
    stuck_ = faults.all(FaultKind::StuckBit);
    weak_ = faults.all(FaultKind::WeakCell);
    for (const Fault& f : faults.all(FaultKind::HardWord)) hard_.push_back(f.address);

    config_.fill(mask());
    if (!isBaseline() && part_.deviceId != 0)
        config_[6] = static_cast<std::uint16_t>(part_.deviceId |
                                                ((1 + seed % 3) & ((1u << part_.revisionBits) - 1u))); // revision

    // Factory calibration.
    const std::uint64_t cal = hashAt(seed, 1, 0);
    if (part_.osccal) {
        const auto kk = static_cast<std::uint16_t>((0x60 + cal % 0x40) & 0xFC);
        program_.back() =
            isBaseline() ? static_cast<std::uint16_t>(0x0C00 | kk) : static_cast<std::uint16_t>(0x3400 | kk);
    }
    for (unsigned i = 0; i < part_.calibrationWords; ++i) {
        // Factory trim: any 14-bit value but the erased one (in the implemented bits only, where
        // the row names them).
        auto value = static_cast<std::uint16_t>(hashAt(seed, 6, i) % 0x3FFF);
        if (part_.calibrationMask != 0) {
            value = static_cast<std::uint16_t>((value & part_.calibrationMask) | (0x3FFF & ~part_.calibrationMask));
            if (value == 0x3FFF)
                value = static_cast<std::uint16_t>(value & ~(part_.calibrationMask & (~part_.calibrationMask + 1u)));
        }
        config_[part_.calibrationAt - 0x2000u + i] = value;
    }
    if (part_.bandgap) config_[7] = static_cast<std::uint16_t>(0x0FFF | (((cal >> 16) % 4) << 12));
    if (part_.calibrationArea) {
        for (std::uint32_t a = 0xFC0; a < 0x1000 && a < program_.size(); ++a)
            program_[a] = static_cast<std::uint16_t>(0x3400 | (hashAt(seed, 2, a) & 0xFF));
    }

    if (faults.has(FaultKind::CodeProtected)) {
        for (std::uint32_t a = 0; a < program_.size(); ++a)
            program_[a] = static_cast<std::uint16_t>(hashAt(seed, 3, a) & mask());
        for (std::uint32_t a = 0; a < data_.size(); ++a) data_[a] = static_cast<std::uint8_t>(hashAt(seed, 4, a));
        config_[7] = static_cast<std::uint16_t>(config_[7] & ~(part_.cpMask | part_.cpdMask));
    }
}

// --- addresses -------------------------------------------------------------------------

std::uint16_t* IcspChip::cellPtr(std::uint32_t address) {
    if (address < program_.size()) return &program_[address];
    if (isBaseline()) {
        if (address >= program_.size() && address < program_.size() + 4u) return &config_[address - program_.size()];
        if (address == 0x0FFF) return &config_[7];
        return nullptr;
    }
    if (address >= 0x2000 && address < 0x200A) return &config_[address - 0x2000];
    return nullptr;
}

std::uint16_t IcspChip::cell(std::uint32_t address) const {
    const std::uint16_t* p = const_cast<IcspChip*>(this)->cellPtr(address);
    if (!p) return mask();
    const auto it = eprom_.find(address);
    if (it != eprom_.end() && it->second.count >= pulseNeed(address)) return it->second.pending;
    return *p;
}

std::uint8_t IcspChip::dataCell(std::uint32_t address) const {
    return address < data_.size() ? data_[address] : std::uint8_t{0xFF};
}

bool IcspChip::writable(std::uint32_t address) const {
    if (address < program_.size()) return true;
    if (isBaseline()) return (address >= program_.size() && address < program_.size() + 4u) || address == 0x0FFF;
    if (address >= 0x2000 && address < 0x2004) return true;
    if (isCalibration(address)) return part_.calibrationWritable;
    return address == 0x2007 || (address == 0x2008 && part_.configWords == 2);
}

bool IcspChip::isCalibration(std::uint32_t address) const {
    return !isBaseline() && part_.calibrationWords != 0 && address >= part_.calibrationAt &&
           address < part_.calibrationAt + part_.calibrationWords;
}

bool IcspChip::programProtected() const {
    return part_.cpMask != 0 && (config_[7] & part_.cpMask) != part_.cpMask;
}

bool IcspChip::programProtected(std::uint32_t address) const {
    if (address >= program_.size() || !programProtected()) return false;
    if (part_.cpLayout == CpLayout::Whole) return true;
    const unsigned field = ((config_[7] >> 12) & 3u) & ((config_[7] >> 4) & 3u);
    const auto size = static_cast<std::uint32_t>(program_.size());
    switch (field) {
    case 2:
        return address >= size - 256u;
    case 1:
        return address >= size / 2u;
    default:
        return true;
    }
}

bool IcspChip::dataProtected() const {
    return part_.cpdMask != 0 && (config_[7] & part_.cpdMask) != part_.cpdMask;
}

unsigned IcspChip::pulseNeed(std::uint32_t address) const {
    if (std::find(hard_.begin(), hard_.end(), address) != hard_.end()) return 1'000'000;
    // Most cells take one pulse, some a few more, none more than the part's worst case.
    const std::uint64_t h = hashAt(seed_, 5, address) % 16;
    const unsigned need = h < 8 ? 1u : h < 12 ? 2u : h < 14 ? 3u : h < 15 ? 4u : 5u;
    return std::min(need, part_.maxPulseNeed);
}

constexpr double MinVddTolerance = 0.02; // volts

// --- pins --------------------------------------------------------------------------------

void IcspChip::update(std::uint64_t timeNs, const Pins& pins) {
    if (cycle_.job != Job::None && !cycle_.external && timeNs >= cycle_.endNs) finishCycle(timeNs);
    vdd_ = pins.vdd;
    // Silicon keeps answering a hair below its rated minimum: the board sets a rated minimum
    // to the nearest of its 39 mV steps, which may lie up to half a step under it.
    const bool powered = pins.vdd >= part_.minVdd - MinVddTolerance;
    if (part_.vddDamageAbove > 0.0 && pins.vdd > part_.vddDamageAbove + MinVddTolerance) destroyed_ = true;
    if (destroyed_) {
        if (inMode_) exitMode();
        powered_ = powered;
        clock_ = pins.clock;
        dataLow_ = powered; // the damaged part leaks the data line to ground
        return;
    }
    const bool highVoltage = pins.vpp >= vihh(pins.vdd);
    const bool vppRose = highVoltage && !vppHigh_;
    if (vppRose) vppHighSinceNs_ = timeNs;
    vppHigh_ = highVoltage;
    if (powered && !powered_) {
        // Power-on reset. Without MCLR at VIHH for the hold time first, a part set for its
        // internal oscillator with MCLR off starts its own program, which may drive the
        // programming pins and never lets the part enter programming mode.
        vddRiseNs_ = timeNs;
        const bool vppLed = highVoltage && timeNs - vppHighSinceNs_ >= part_.vppHoldNs;
        running_ = part_.vppFirst && !vppLed && intOscMclrOff();
    }
    // A part whose document asks VPP within a time of VDD runs its own program in the same
    // configuration when VPP comes later.
    if (powered && powered_ && vppRose && !inMode_ && part_.vppWithinNs != 0 &&
        timeNs - vddRiseNs_ > part_.vppWithinNs && intOscMclrOff())
        running_ = true;
    if (!powered) running_ = false;
    powered_ = powered;
    if (running_) {
        clock_ = pins.clock;
        dataLow_ = false;
        return;
    }
    if (inMode_ && (!powered || !highVoltage)) {
        exitMode();
    } else if (!inMode_ && powered && highVoltage) {
        enterMode();
        frameEndNs_ = timeNs;
    } else if (inMode_ && pins.clock != clock_) {
        if (pins.clock)
            onRise(timeNs);
        else
            onFall(timeNs, pins.data);
    }
    clock_ = pins.clock;
    dataLow_ = inMode_ && driving_ && !outBit_;
}

bool IcspChip::intOscMclrOff() const {
    const std::uint16_t config = config_[7];
    const bool fosc2 = ((config >> part_.foscHighBit) & 1u) != 0;
    const bool intOsc = fosc2 && (config & 0x2u) == 0; // FOSC = 10x
    const bool mclrOff = (config & 0x20u) == 0;
    return intOsc && mclrOff;
}

bool IcspChip::hasCommand(std::uint8_t command) const {
    switch (command) {
    case 0x00:
        return !isBaseline();
    case 0x02:
    case 0x04:
    case 0x06:
        return true;
    case 0x03:
    case 0x05:
        return part_.dataBytes > 0;
    case 0x0B:
        return part_.dataBytes > 0 && part_.bulkErase != EraseStart::None;
    case 0x01:
    case 0x07:
        return part_.cpDisableSequence;
    case 0x08:
        return part_.begin.kind != CycleKind::None;
    case 0x18:
        return part_.beginOnly.kind != CycleKind::None;
    case 0x09:
        return part_.bulkErase != EraseStart::None;
    case 0x1F:
        return part_.chipEraseUs != 0;
    case 0x11:
        return part_.rowEraseUs != 0 && part_.rowWords != 0;
    default:
        return part_.endCommand != 0 && command == part_.endCommand;
    }
}

void IcspChip::enterMode() {
    inMode_ = true;
    pc_ = isBaseline() ? 0x0FFF : 0;
    configSpace_ = false;
    phase_ = Phase::Command;
    rises_ = falls_ = 0;
    shift_ = 0;
    spoiled_ = false;
    driving_ = false;
    outBit_ = true;
    latches_.fill(mask());
    loaded_ = 0;
    dataLatch_ = 0xFF;
    dataLoaded_ = false;
    lastLoad_ = Target::Program;
    armed_ = Job::None;
    cpStep_ = 0;
    lastLoadCommand_ = NoLoad;
    cycle_ = Cycle{};
    closing_ = Cycle{};
}

void IcspChip::exitMode() {
    inMode_ = false;
    if (part_.cutShortUnreliable && cycle_.job != Job::None && cycle_.job != Job::Pulse)
        cutShort();     // a cycle still running when the voltage goes leaves cells that do not hold
    cycle_ = Cycle{};   // elsewhere it is lost
    closing_ = Cycle{}; // a Bulk Erase Setup erase never closed by its pair leaves the memory as it was
    driving_ = false;
    outBit_ = true;
    pc_ = isBaseline() ? 0x0FFF : 0;
    configSpace_ = false;
}

// --- frames ------------------------------------------------------------------------------

void IcspChip::onRise(std::uint64_t t) {
    if (rises_ == 0) {
        spoiled_ = t - frameEndNs_ < CommandGapNs;
        if (phase_ == Phase::Command && cycle_.job != Job::None && !cycle_.external && t < cycle_.endNs) {
            // The chip is busy with a self-timed cycle: the command is lost, and on most parts
            // so is the cycle.
            spoiled_ = true;
            if (!part_.cutShortUnreliable) cycle_ = Cycle{};
            ++lost_;
        } else if (phase_ == Phase::Command && t < dischargeEndNs_) {
            // The programming voltage of the last cycle is still discharging (TDIS).
            spoiled_ = true;
            ++lost_;
        }
    }
    ++rises_;
    if (phase_ == Phase::ReadData && !spoiled_ && !commandLost_) { // a lost Read Data sends nothing
        if (rises_ >= 2 && rises_ <= 15) {
            const unsigned bit = rises_ - 2;
            driving_ = true;
            outBit_ = bit < dataBits() ? ((readWord_ >> bit) & 1u) != 0 : false;
        } else if (rises_ == 16) {
            driving_ = false;
            outBit_ = true;
        }
    }
}

void IcspChip::onFall(std::uint64_t t, bool data) {
    if (rises_ == 0) return; // a falling edge left over from before the frame
    ++falls_;
    switch (phase_) {
    case Phase::Command:
        if (data) shift_ |= 1u << (falls_ - 1);
        if (falls_ == 6) {
            const auto command = static_cast<std::uint8_t>(shift_ & 0x1F); // the sixth bit is "don't care"
            const bool lost = spoiled_;
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            shift_ = 0;
            if (!lost) {
                execute(command, t);
            } else if (takesData(part_.core, part_, command)) {
                phase_ = command == 0x04 || command == 0x05 ? Phase::ReadData : Phase::LoadData;
                readWord_ = 0;
                commandLost_ = true;
            }
        }
        break;
    case Phase::LoadData:
        if (falls_ >= 2 && falls_ <= 1 + dataBits() && data) shift_ |= 1u << (falls_ - 2);
        if (falls_ == 16) {
            const bool ok = !spoiled_ && !commandLost_;
            const auto value = static_cast<std::uint16_t>(shift_ & mask());
            frameEndNs_ = t;
            rises_ = falls_ = 0;
            shift_ = 0;
            phase_ = Phase::Command;
            commandLost_ = false;
            if (ok) finishLoad(value);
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

void IcspChip::execute(std::uint8_t command, std::uint64_t t) {
    const bool endCommand = part_.endCommand != 0 && command == part_.endCommand;
    if (!endCommand && cycle_.job == Job::Write && cycle_.external && part_.cutShortUnreliable) {
        // The part is programming until End Programming: the command is lost.
        ++lost_;
        if (takesData(part_.core, part_, command)) {
            phase_ = command == 0x04 || command == 0x05 ? Phase::ReadData : Phase::LoadData;
            readWord_ = 0;
            commandLost_ = true;
        }
        return;
    }
    // Any other command ends an externally timed cycle or pulse without effect.
    if (!endCommand && cycle_.job != Job::None && cycle_.external) cycle_ = Cycle{};

    const int step = cpStep_;
    cpStep_ = 0;
    const Cycle closing = closing_; // any command but the closing pair ends the procedure unfinished
    closing_ = Cycle{};
    const bool cp = part_.cpDisableSequence;
    if (!hasCommand(command)) {
        ++ignored_;
        return;
    }

    switch (command) {
    case 0x00: // Load Configuration
        if (isBaseline()) return;
        phase_ = Phase::LoadData;
        command_ = command;
        return;
    case 0x02: // Load Data
    case 0x03: // Load Data for data memory
        if (command == 0x03 && part_.dataBytes == 0) return;
        phase_ = Phase::LoadData;
        command_ = command;
        return;
    case 0x04: // Read Data
    case 0x05: // Read Data from data memory
        if (command == 0x05 && part_.dataBytes == 0) return;
        phase_ = Phase::ReadData;
        readWord_ = readValue(command == 0x05);
        return;
    case 0x06: // Increment Address
        incrementPc();
        return;
    case 0x01: // Bulk Erase Setup1
        if (closing.job != Job::None && step == 3) {
            closing_ = closing;
            cpStep_ = 4;
        } else {
            cpStep_ = 1;
        }
        return;
    case 0x07: // Bulk Erase Setup2
        if (step == 1) cpStep_ = 2;
        if (step == 4) commit(closing); // the procedure is complete: its erase takes
        return;
    case 0x08: // Begin (Erase/)Programming
    case 0x18: // Begin Programming Only
        if (command == 0x08 && step == 2) {
            startPairErase(t);
            return;
        }
        if (armed_ != Job::None) {
            const Job job = armed_;
            armed_ = Job::None;
            // A part with the code-protect removal takes no bulk erase of either memory while any
            // of its protection is on.
            const bool blocked = cp && (programProtected() || dataProtected());
            // On parts whose Begin Erase is externally timed the bulk erase it starts is too.
            if (!blocked) startErase(job, part_.bulkEraseUs, t, part_.begin.kind == CycleKind::ExternalErase);
            return;
        }
        if (command == 0x08)
            startCycle(lastLoad_ == Target::Data ? part_.beginData : part_.begin, programSupply(part_), lastLoad_, t);
        else
            startCycle(lastLoad_ == Target::Data ? part_.beginOnlyData : part_.beginOnly, programOnlySupply(part_),
                       lastLoad_, t);
        return;
    case 0x09: // Bulk Erase Program Memory
    case 0x0B: // Bulk Erase Data Memory
        if (command == 0x0B && part_.dataBytes == 0) return;
        if (part_.bulkErase == EraseStart::ArmedByBegin)
            armed_ = command == 0x09 ? Job::EraseProgram : Job::EraseData;
        else if (part_.bulkErase == EraseStart::SelfTimed)
            startErase(command == 0x09 ? Job::EraseProgram : Job::EraseData, part_.bulkEraseUs, t);
        return;
    case 0x11: // Row Erase Program Memory
        startErase(Job::RowErase, part_.rowEraseUs, t);
        return;
    case 0x1F: // Chip Erase
        if (part_.chipEraseUs != 0) startErase(Job::ChipErase, part_.chipEraseUs, t);
        return;
    default:
        if (endCommand && cycle_.job != Job::None && cycle_.external) {
            const bool longEnough = t >= cycle_.endNs;
            const Cycle c = cycle_;
            cycle_ = Cycle{};
            dischargeEndNs_ = t + static_cast<std::uint64_t>(part_.dischargeUs * 1000.0);
            if (!longEnough && part_.cutShortUnreliable && c.job == Job::Write) {
                Cycle s = c;
                s.cutShort = true; // ended too soon: written, but the cells do not hold
                commit(s);
                return;
            }
            if (!longEnough) return; // ended too soon: nothing is written
            if (c.job == Job::Pulse) {
                if (c.outsideSupply) {
                    ++outsideSupply_; // a pulse outside VDDP programs nothing
                    return;
                }
                applyPulse(c.pc, c.latches[0]);
                markWritten(c.pc, false);
            } else {
                commit(c);
            }
        }
        return;
    }
}

void IcspChip::finishLoad(std::uint16_t value) {
    lastLoadCommand_ = command_;
    if (command_ == 0x00) {
        pc_ = 0x2000;
        configSpace_ = true;
        if (part_.loadConfigDiscardsData) return;
    }
    if (command_ == 0x03) {
        dataLatch_ = static_cast<std::uint8_t>(value & 0xFF);
        dataLoaded_ = true;
        lastLoad_ = Target::Data;
        return;
    }
    const unsigned index = pc_ & (part_.latches - 1u);
    latches_[index] = value;
    loaded_ = static_cast<std::uint8_t>(loaded_ | (1u << index));
    lastLoad_ = Target::Program;
}

std::uint16_t IcspChip::readValue(bool dataMemory) const {
    if (dataMemory) {
        if (dataProtected()) return 0;
        const auto index = static_cast<std::uint32_t>(pc_ & (data_.size() - 1));
        const std::uint8_t d = data_[index];
        const bool weak = std::find(dataUnreliable_.begin(), dataUnreliable_.end(), index) != dataUnreliable_.end();
        return vdd_ > UnreliableReadVolts && weak ? static_cast<std::uint8_t>(d ^ 1u) : d;
    }
    const std::uint32_t a = pc_;
    const std::uint16_t* p = const_cast<IcspChip*>(this)->cellPtr(a);
    std::uint16_t value = p ? *p : mask();
    if (part_.eprom) value = epromRead(a, value);
    if (programProtected(a)) return 0;
    if (vdd_ > UnreliableReadVolts && std::find(unreliable_.begin(), unreliable_.end(), a) != unreliable_.end())
        value ^= 1u; // its write was cut short: the cell does not hold at the top of the supply range
    if (underErased_ && a < program_.size() && vdd_ > UnreliableReadVolts)
        value &= static_cast<std::uint16_t>(~1u); // its erase was cut short: a bit not fully erased reads 0
    return static_cast<std::uint16_t>(faulted(a, value) & mask());
}

std::uint16_t IcspChip::epromRead(std::uint32_t address, std::uint16_t stored) const {
    const auto it = eprom_.find(address);
    if (it == eprom_.end()) return stored;
    const EpromCell& c = it->second;
    const unsigned need = pulseNeed(address);
    if (c.count < need) return stored;
    if (c.extra < part_.marginFactor * need && vdd_ < MarginVolts) {
        const auto weakBits = static_cast<std::uint16_t>(stored & ~c.pending);
        return static_cast<std::uint16_t>(c.pending | (weakBits & (~weakBits + 1u)));
    }
    return c.pending;
}

std::uint16_t IcspChip::faulted(std::uint32_t address, std::uint16_t value) const {
    for (const Fault& f : stuck_) {
        if (f.address != address) continue;
        const auto bit = static_cast<std::uint16_t>(1u << f.bit);
        value = f.level ? static_cast<std::uint16_t>(value | bit) : static_cast<std::uint16_t>(value & ~bit);
    }
    for (const Fault& f : weak_)
        if (f.address == address && (f.below ? vdd_ < f.volts : vdd_ > f.volts)) value ^= 1u;
    return value;
}

void IcspChip::incrementPc() {
    if (isBaseline()) {
        pc_ = static_cast<std::uint16_t>((pc_ + 1u) & 0x0FFF);
    } else if (configSpace_) {
        pc_ = static_cast<std::uint16_t>(pc_ == 0x3FFF ? 0x2000 : pc_ + 1u);
    } else {
        pc_ = static_cast<std::uint16_t>((pc_ + 1u) % program_.size());
    }
}

// --- cycles ------------------------------------------------------------------------------

void IcspChip::startCycle(const CycleSpec& cycle, SupplyRange supply, Target target, std::uint64_t t) {
    if (cycle.kind == CycleKind::None) return;
    Cycle c;
    c.target = target;
    c.pc = pc_;
    c.startNs = t;
    c.latches = latches_;
    c.loaded = loaded_;
    c.dataLatch = dataLatch_;
    c.dataLoaded = dataLoaded_;
    c.outsideSupply = !supply.holds(vdd_);
    switch (cycle.kind) {
    case CycleKind::InternalEraseProgram:
    case CycleKind::InternalProgram:
        c.job = Job::Write;
        c.erase = cycle.kind == CycleKind::InternalEraseProgram;
        c.endNs = t + cycle.us * 1000ull;
        break;
    case CycleKind::ExternalEraseProgram:
    case CycleKind::ExternalProgram:
        c.job = Job::Write;
        c.external = true;
        c.erase = cycle.kind == CycleKind::ExternalEraseProgram;
        c.endNs = t + cycle.us * 1000ull;
        break;
    case CycleKind::ExternalErase:
        // Begin Erase: the row of program memory (not in configuration memory) or the data byte.
        c.job = target == Target::Data ? Job::EraseDataByte : Job::RowErase;
        c.external = true;
        c.erase = configSpace_;
        c.endNs = t + cycle.us * 1000ull;
        cycle_ = c;
        return;
    case CycleKind::Pulse:
        c.job = Job::Pulse;
        c.external = true;
        c.endNs = t + MinPulseNs;
        break;
    case CycleKind::None:
        return;
    }
    cycle_ = c;
    // Multi-word parts clear their latches with every cycle; single latches keep their word.
    if (part_.latches > 1) clearLatches();
}

SupplyRange IcspChip::supplyOf(Job job) const {
    return job == Job::RowErase || job == Job::EraseDataByte ? programSupply(part_) : eraseSupply(part_);
}

void IcspChip::startErase(Job job, std::uint32_t us, std::uint64_t t, bool external) {
    Cycle c;
    c.job = job;
    c.pc = pc_;
    c.startNs = t;
    c.endNs = t + us * 1000ull;
    c.external = external;
    c.erase = configSpace_; // bulk erase with the counter in configuration space takes it too
    if (job == Job::EraseProgram) {
        c.configWords = part_.eraseTakesConfig;
        c.calibration = part_.eraseTakesCalibration && isCalibration(pc_) && configSpace_;
        if (part_.eraseTakesAll) c.erase = true;
    }
    c.outsideSupply = !supplyOf(job).holds(vdd_);
    cycle_ = c;
}

// Begin Erase/Programming after the Bulk Erase Setup pair. With the counter at 2007h after Load
// Configuration it removes code protection; after Load Data for program or data memory it erases
// that memory alone, on the parts that have it and only when neither memory is protected. The
// erase takes when the pair is given again after its time. Any other sequence is none the
// documents give: the Begin does nothing.
void IcspChip::startPairErase(std::uint64_t t) {
    Job job = Job::None;
    if (lastLoadCommand_ == 0x00 && configSpace_ && pc_ == 0x2007)
        job = Job::CpDisable;
    else if (part_.pairErasesMemory && !programProtected() && !dataProtected() && lastLoadCommand_ == 0x02)
        job = Job::EraseProgram;
    else if (part_.pairErasesMemory && !programProtected() && !dataProtected() && lastLoadCommand_ == 0x03)
        job = Job::EraseData;
    if (job == Job::None) return;
    startErase(job, job == Job::CpDisable && part_.cpDisableUs != 0 ? part_.cpDisableUs : part_.bulkEraseUs, t);
    cycle_.erase = cycle_.configWords = cycle_.calibration = false; // a memory erase keeps IDs and configuration
    cycle_.closedByPair = true;
}

void IcspChip::cutShort() {
    Cycle c = cycle_;
    cycle_ = Cycle{};
    c.cutShort = true;
    commit(c);
}

void IcspChip::finishCycle(std::uint64_t) {
    const Cycle c = cycle_;
    cycle_ = Cycle{};
    if (c.closedByPair) {
        closing_ = c; // done, but it takes only with the closing pair
        cpStep_ = 3;
        return;
    }
    commit(c);
}

void IcspChip::commit(const Cycle& c) {
    if (c.outsideSupply && c.job != Job::None) {
        // Outside the supply range its document gives, the cycle changes no cell: what was to be
        // written stays unprogrammed, what was to be erased unerased.
        ++outsideSupply_;
        return;
    }
    switch (c.job) {
    case Job::Write: {
        if (c.target == Target::Data) {
            if (!c.dataLoaded || data_.empty()) return;
            const auto index = static_cast<std::uint32_t>(c.pc & (data_.size() - 1));
            std::uint8_t& d = data_[index];
            d = c.erase ? c.dataLatch : static_cast<std::uint8_t>(d & c.dataLatch);
            const auto it = std::find(dataUnreliable_.begin(), dataUnreliable_.end(), index);
            if (c.cutShort && it == dataUnreliable_.end()) dataUnreliable_.push_back(index);
            if (!c.cutShort && it != dataUnreliable_.end()) dataUnreliable_.erase(it);
            return;
        }
        const std::uint32_t base = c.pc & ~static_cast<std::uint32_t>(part_.latches - 1u);
        for (unsigned i = 0; i < part_.latches; ++i) {
            if ((c.loaded & (1u << i)) == 0) continue;
            const std::uint32_t a = base + i;
            std::uint16_t* p = cellPtr(a);
            if (!p || !writable(a)) continue;
            if (std::find(hard_.begin(), hard_.end(), a) != hard_.end()) continue;
            if (part_.cpBlocksWrites && programProtected(a)) continue;
            *p = stored(a, *p, c.latches[i], c.erase);
            markWritten(a, c.cutShort);
        }
        return;
    }
    case Job::EraseProgram:
        erasePrograms(c.erase, c.erase && !part_.bulkEraseKeepsConfigWord);
        if (c.configWords) {
            config_[7] = mask();
            if (part_.configWords == 2) config_[8] = mask();
        }
        if (c.calibration)
            for (unsigned i = 0; i < part_.calibrationWords; ++i) config_[part_.calibrationAt - 0x2000u + i] = mask();
        underErased_ = c.cutShort;
        return;
    case Job::EraseData:
        eraseData();
        return;
    case Job::RowErase:
        if (!c.erase) eraseRow(c.pc, c.cutShort); // rows of program memory only
        return;
    case Job::EraseDataByte:
        if (!data_.empty()) data_[c.pc & (data_.size() - 1)] = 0xFF;
        return;
    case Job::CpDisable:
        if (part_.cpDisableKeepsIds) {
            erasePrograms(false, false);
            config_[7] = static_cast<std::uint16_t>(config_[7] | part_.cpMask);
        } else {
            erasePrograms(true, true);
        }
        eraseData();
        return;
    case Job::ChipErase:
        erasePrograms(true, true);
        eraseData();
        return;
    case Job::Pulse:
    case Job::None:
        return;
    }
}

// What a write leaves in a cell: the latch (erase and write) or the cells it clears (program
// only); unimplemented bits of the configuration and calibration words stay 1, and a part whose
// configuration word is rewritable takes the latch there but never sets a protection bit again.
std::uint16_t IcspChip::stored(std::uint32_t address, std::uint16_t old, std::uint16_t latch, bool erase) const {
    auto value = erase ? latch : static_cast<std::uint16_t>(old & latch);
    if (isBaseline()) return value;
    if (address == 0x2007 && part_.configRewritable) {
        const std::uint16_t cp = part_.cpMask;
        value = static_cast<std::uint16_t>((latch & ~cp) | (old & latch & cp));
    }
    std::uint16_t implemented = 0x3FFF;
    if (address == 0x2007) implemented = part_.configMask;
    if (address == 0x2008 && part_.configWords == 2) implemented = part_.config2Mask;
    if (isCalibration(address) && part_.calibrationMask != 0) implemented = part_.calibrationMask;
    return static_cast<std::uint16_t>(value | (0x3FFF & ~implemented));
}

void IcspChip::markWritten(std::uint32_t address, bool unreliable) {
    const auto it = std::find(unreliable_.begin(), unreliable_.end(), address);
    if (unreliable && it == unreliable_.end()) unreliable_.push_back(address);
    if (!unreliable && it != unreliable_.end()) unreliable_.erase(it);
}

void IcspChip::erasePrograms(bool idsToo, bool configToo) {
    unreliable_.clear();
    std::fill(program_.begin(), program_.end(), mask());
    if (idsToo)
        for (unsigned i = 0; i < 4; ++i) config_[i] = mask();
    if (!configToo) return;
    config_[7] = mask();
    if (!isCalibration(0x2008)) config_[8] = mask(); // the second configuration word, not a calibration word
}

void IcspChip::eraseRow(std::uint16_t pc, bool unreliable) {
    if (pc >= program_.size()) return;
    const std::uint32_t base = pc & ~static_cast<std::uint32_t>(part_.rowWords - 1u);
    for (std::uint32_t a = base; a < base + part_.rowWords && a < program_.size(); ++a) {
        if (std::find(hard_.begin(), hard_.end(), a) != hard_.end()) continue;
        program_[a] = mask();
        markWritten(a, unreliable);
    }
}

void IcspChip::eraseData() {
    std::fill(data_.begin(), data_.end(), std::uint8_t{0xFF});
    dataUnreliable_.clear();
}

void IcspChip::clearLatches() {
    latches_.fill(mask());
    loaded_ = 0;
}

void IcspChip::applyPulse(std::uint16_t address, std::uint16_t data) {
    std::uint16_t* p = cellPtr(address);
    if (!p || !writable(address)) return;
    auto it = eprom_.find(address);
    if (it == eprom_.end()) it = eprom_.emplace(address, EpromCell{*p, 0, 0}).first;
    EpromCell& c = it->second;
    const auto target = static_cast<std::uint16_t>(c.pending & data & mask());
    if (target != c.pending) {
        c.pending = target;
        c.count = 0;
        c.extra = 0;
    }
    if (c.pending == *p) {
        eprom_.erase(it);
        return;
    }
    const unsigned need = pulseNeed(address);
    if (c.count < need)
        ++c.count;
    else
        ++c.extra;
    if (c.count >= need && c.extra >= part_.marginFactor * need) {
        *p = c.pending;
        eprom_.erase(it);
    }
}

// --- memory files ------------------------------------------------------------------------

ByteMap IcspChip::exportMemory() const {
    ByteMap out;
    auto putWord = [&](std::uint32_t byteAddress, std::uint16_t w) {
        out[byteAddress] = static_cast<std::uint8_t>(w & 0xFF);
        out[byteAddress + 1] = static_cast<std::uint8_t>(w >> 8);
    };
    auto valueAt = [&](std::uint32_t a) { return cell(a); };
    for (std::uint32_t a = 0; a < program_.size(); ++a)
        if (valueAt(a) != mask()) putWord(2 * a, valueAt(a));
    if (isBaseline()) {
        for (std::uint32_t i = 0; i < 4; ++i) {
            const auto a = static_cast<std::uint32_t>(program_.size() + i);
            if (valueAt(a) != mask()) putWord(2 * a, valueAt(a));
        }
        if (valueAt(0x0FFF) != mask()) putWord(2 * 0x0FFF, valueAt(0x0FFF));
        return out;
    }
    if (destroyed_) {
        // A damaged part reads 0 everywhere; its device ID as 0 marks it in the file.
        for (std::uint32_t a = 0; a < program_.size(); ++a) putWord(2 * a, 0);
        for (std::uint32_t a = 0x2000; a < 0x200A; ++a)
            if (writable(a)) putWord(2 * a, 0);
        putWord(2 * 0x2006, 0);
        return out;
    }
    for (std::uint32_t a = 0x2000; a < 0x200A; ++a)
        if (writable(a) && valueAt(a) != mask()) putWord(2 * a, valueAt(a));
    for (std::uint32_t i = 0; i < data_.size(); ++i)
        if (data_[i] != 0xFF) putWord(2 * (0x2100 + i), data_[i]);
    return out;
}

void IcspChip::importMemory(const ByteMap& bytes) {
    std::fill(program_.begin(), program_.end(), mask());
    for (unsigned i = 0; i < config_.size(); ++i)
        if (i != 4 && i != 5 && i != 6 && !isCalibration(0x2000 + i)) config_[i] = mask(); // factory words stay
    eraseData();
    eprom_.clear();
    unreliable_.clear();
    underErased_ = false;
    destroyed_ = false;
    for (const auto& [address, low] : bytes) {
        if (address % 2 != 0) continue;
        const auto hi = bytes.find(address + 1);
        const auto w = static_cast<std::uint16_t>(low | ((hi != bytes.end() ? hi->second : 0xFF) << 8));
        const std::uint32_t a = address / 2;
        if (a == 0x2006 && w == 0 && part_.vddDamageAbove > 0.0) destroyed_ = true; // the mark of a damaged part
        if (!isBaseline() && a >= 0x2100 && a < 0x2100 + data_.size()) {
            data_[a - 0x2100] = low;
            continue;
        }
        if (!writable(a)) continue;
        if (std::uint16_t* p = cellPtr(a)) *p = stored(a, mask(), static_cast<std::uint16_t>(w & mask()), true);
    }
}

} // namespace vexor::sim
