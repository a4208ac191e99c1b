// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/eeprom24_chip.h"

#include <algorithm>
#include <limits>

namespace vexor::sim {

namespace {

constexpr std::uint8_t kDeviceType = 0xA0; // control byte bits 7..4: 1010

unsigned lowestBit(std::uint8_t mask) {
    unsigned n = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask = static_cast<std::uint8_t>(mask >> 1);
        ++n;
    }
    return n;
}

} // namespace

Eeprom24Chip::Eeprom24Chip(const Eeprom24Part& part, const FaultSpec& faults)
    : part_(part), memory_(part.bytes, 0xFF), stuck_(faults.all(FaultKind::StuckBit)),
      hard_(faults.all(FaultKind::HardWord)), weak_(faults.all(FaultKind::WeakCell)),
      neverFinishes_(faults.has(FaultKind::EepromBusy)), page_(part.pageBytes, 0xFF), loaded_(part.pageBytes, false) {
    if (const Fault* f = faults.find(FaultKind::EepromNack)) nackAddress_ = f->address;
    for (const Fault& f : stuck_) applyStuckBits(f.address);
}

void Eeprom24Chip::applyStuckBits(std::uint32_t address) {
    for (const Fault& f : stuck_) {
        if (f.address != address || f.address >= memory_.size() || f.bit > 7) continue;
        const auto mask = static_cast<std::uint8_t>(1u << f.bit);
        memory_[address] = static_cast<std::uint8_t>(f.level ? (memory_[address] | mask) : (memory_[address] & ~mask));
    }
}

std::uint8_t Eeprom24Chip::readCell(std::uint32_t address) const {
    std::uint8_t value = memory_[address];
    for (const Fault& f : weak_) {
        const bool wrong = f.below ? vdd_ < f.volts : vdd_ > f.volts;
        if (wrong && f.address == address) value ^= 0x01;
    }
    return value;
}

std::uint32_t Eeprom24Chip::nextReadAddress(std::uint32_t address) const {
    const std::uint32_t span = part_.readSpanBytes;
    return (address & ~(span - 1)) | ((address + 1) & (span - 1));
}

void Eeprom24Chip::powerOn() {
    state_ = State::Idle;
    bit_ = 0;
    dataLow_ = false;
    pointer_ = 0;
    anyLoaded_ = false;
    refusing_ = false;
    busy_ = false;
}

void Eeprom24Chip::update(std::uint64_t timeNs, const Pins& pins) {
    react(timeNs, pins);
    setQuietTime();
}

void Eeprom24Chip::setQuietTime() {
    // Only the end of a write cycle happens with the pins left alone.
    quietUntilNs_ = busy_ ? busyEndNs_ : std::numeric_limits<std::uint64_t>::max();
}

void Eeprom24Chip::linesChanged(std::uint64_t timeNs, const Pins& pins) {
    // The supply is that of the last call, so the part is powered as it was then.
    if (busy_ && timeNs >= busyEndNs_) finishWrite();
    if (powered_)
        bus(timeNs, pins);
    else
        lastSda_ = pins.data;
    last_.takeLines(pins);
    setQuietTime();
}

void Eeprom24Chip::react(std::uint64_t timeNs, const Pins& pins) {
    if (last_.same(pins)) {
        // No edge and no change of supply: only a write cycle may have come to its end.
        if (busy_ && timeNs >= busyEndNs_) finishWrite();
        return;
    }
    vdd_ = pins.vdd;
    // A cycle that ended before this moment has landed, whatever the pins do now.
    if (busy_ && timeNs >= busyEndNs_) finishWrite();
    const bool powered = pins.vdd >= part_.vddMinimum;
    if (!powered) {
        // Losing the supply cuts a write cycle off: the page is not written.
        if (powered_ && state_ == State::Read) ++abandonedReads_;
        powered_ = false;
        dataLow_ = false;
        busy_ = false;
        last_.take(pins);
        lastSda_ = pins.data;
        return;
    }
    if (!powered_) {
        powered_ = true;
        powerOn();
        last_.take(pins);
        lastSda_ = pins.data;
        return;
    }
    bus(timeNs, pins);
    last_.take(pins);
}

// SCL and SDA of a powered part against the lines seen last: start, stop and the clock
// edges. The caller then takes the pins as seen.
void Eeprom24Chip::bus(std::uint64_t timeNs, const Pins& pins) {
    const bool rise = pins.clock && !last_.clock();
    const bool fall = !pins.clock && last_.clock();
    // A data change in the same step as a clock edge counts while SCL is low: after a
    // falling edge, before a rising one.
    if (fall) fallingEdge();
    const bool sda = pins.data && !dataLow_;
    if (!rise && !fall && pins.clock && sda != lastSda_) {
        if (sda)
            stopCondition(timeNs);
        else
            startCondition();
    }
    if (rise) risingEdge(sda);
    lastSda_ = pins.data && !dataLow_;
}

void Eeprom24Chip::startCondition() {
    // A start before the stop of a write discards the loaded page.
    anyLoaded_ = false;
    refusing_ = false;
    state_ = State::Control;
    bit_ = 0;
    shift_ = 0;
    dataLow_ = false;
}

void Eeprom24Chip::stopCondition(std::uint64_t timeNs) {
    dataLow_ = false;
    if (state_ == State::Data && anyLoaded_ && !busy_) {
        busy_ = true;
        busyEndNs_ = neverFinishes_ ? std::numeric_limits<std::uint64_t>::max() : timeNs + part_.writeCycleNs;
        busyBlock_ = block_;
    }
    state_ = State::Idle;
    bit_ = 0;
}

void Eeprom24Chip::risingEdge(bool sda) {
    switch (state_) {
    case State::Control:
    case State::AddressHigh:
    case State::AddressLow:
    case State::Data:
        if (bit_ < 8) {
            shift_ = static_cast<std::uint8_t>((shift_ << 1) | (sda ? 1u : 0u));
            if (++bit_ == 8) byteReceived();
        }
        break;
    case State::Read:
        if (txBit_ == 8) masterAck_ = !sda;
        break;
    default:
        break;
    }
}

void Eeprom24Chip::fallingEdge() {
    switch (state_) {
    case State::Control:
    case State::AddressHigh:
    case State::AddressLow:
    case State::Data:
        if (bit_ == 8) {
            dataLow_ = ack_; // the ninth clock
            bit_ = 9;
        } else if (bit_ == 9) {
            dataLow_ = false;
            bit_ = 0;
            shift_ = 0;
            state_ = next_;
            if (state_ == State::Read) beginTransmit();
        }
        break;
    case State::Read:
        if (txBit_ < 8) {
            ++txBit_;
            dataLow_ = txBit_ < 8 && ((outByte_ >> (7 - txBit_)) & 1u) == 0;
        } else if (masterAck_) {
            beginTransmit();
        } else {
            dataLow_ = false; // no acknowledge from the master: the read ends
            state_ = State::Ignore;
        }
        break;
    default:
        break;
    }
}

void Eeprom24Chip::byteReceived() {
    switch (state_) {
    case State::Control:
        controlByte();
        break;
    case State::AddressHigh:
        addressHigh_ = shift_;
        ack_ = true;
        next_ = State::AddressLow;
        break;
    case State::AddressLow: {
        const std::uint32_t word = part_.addressBytes == 2 ? (std::uint32_t{addressHigh_} << 8) | shift_ : shift_;
        const std::uint32_t wordMask = part_.blockMask != 0 ? (1u << part_.blockShift) - 1 : part_.bytes - 1;
        pointer_ = ((block_ << part_.blockShift) | (word & wordMask)) & (part_.bytes - 1);
        pageBase_ = pointer_ & ~(part_.pageBytes - 1);
        pageOffset_ = pointer_ & (part_.pageBytes - 1);
        std::fill(loaded_.begin(), loaded_.end(), false);
        ack_ = true;
        next_ = State::Data;
        break;
    }
    case State::Data:
        dataByte();
        break;
    default:
        break;
    }
}

void Eeprom24Chip::controlByte() {
    ack_ = false;
    next_ = State::Ignore;
    const bool selected = (shift_ & 0xF0) == kDeviceType && (shift_ & part_.selectMask) == part_.selectValue;
    if (!selected) return;
    const std::uint32_t block = static_cast<std::uint32_t>(shift_ & part_.blockMask) >> lowestBit(part_.blockMask);
    if (busy_) {
        // The 24LC515's two blocks decode their control bytes apart: during a write in one
        // block a control byte for the other one is acknowledged (its data sheet asks that
        // polling use the control byte of the write). Nothing else is taken meanwhile.
        ack_ = part_.blockShift == 15 && block != busyBlock_;
        return;
    }
    ack_ = true;
    block_ = block;
    if ((shift_ & 0x01) != 0) {
        next_ = State::Read; // current address read; the internal counter holds the address
    } else {
        next_ = part_.addressBytes == 2 ? State::AddressHigh : State::AddressLow;
        addressHigh_ = 0;
    }
}

void Eeprom24Chip::dataByte() {
    const std::uint32_t address = pageBase_ + pageOffset_;
    if (refusing_ || (nackAddress_ && *nackAddress_ == address)) {
        refusing_ = true;
        ack_ = false;
        next_ = State::Data;
        return;
    }
    page_[pageOffset_] = shift_;
    loaded_[pageOffset_] = true;
    anyLoaded_ = true;
    pageOffset_ = (pageOffset_ + 1) % part_.pageBytes; // page writes wrap inside the page
    ack_ = true;
    next_ = State::Data;
}

void Eeprom24Chip::beginTransmit() {
    outByte_ = readCell(pointer_);
    pointer_ = nextReadAddress(pointer_);
    txBit_ = 0;
    masterAck_ = false;
    dataLow_ = (outByte_ & 0x80) == 0;
}

void Eeprom24Chip::finishWrite() {
    busy_ = false;
    for (std::uint32_t i = 0; i < part_.pageBytes; ++i) {
        if (!loaded_[i]) continue;
        const std::uint32_t address = pageBase_ + i;
        if (std::any_of(hard_.begin(), hard_.end(), [address](const Fault& f) { return f.address == address; }))
            continue;
        memory_[address] = page_[i];
        applyStuckBits(address);
    }
    std::fill(loaded_.begin(), loaded_.end(), false);
    anyLoaded_ = false;
    pointer_ = pageBase_ + pageOffset_;
}

ByteMap Eeprom24Chip::exportMemory() const {
    ByteMap out;
    auto hint = out.end();
    for (std::uint32_t a = 0; a < memory_.size(); ++a) hint = out.emplace_hint(hint, a, memory_[a]);
    return out;
}

void Eeprom24Chip::importMemory(const ByteMap& bytes) {
    std::fill(memory_.begin(), memory_.end(), std::uint8_t{0xFF});
    for (const auto& [address, value] : bytes)
        if (address < memory_.size()) memory_[address] = value;
    for (const Fault& f : stuck_) applyStuckBits(f.address);
}

std::unique_ptr<Chip> makeEeprom24Chip(const std::string& name, std::uint64_t seed, const FaultSpec& faults) {
    (void)seed; // nothing of an EEPROM is random: new parts come erased
    const Eeprom24Part* part = findEeprom24Part(name);
    if (part == nullptr) return nullptr;
    return std::make_unique<Eeprom24Chip>(*part, faults);
}

} // namespace vexor::sim
