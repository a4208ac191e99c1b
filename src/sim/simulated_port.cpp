// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simulated_port.h"

#include <algorithm>

namespace vexor::sim {

// With the step line high the supply and the programming voltage depend only on the VDD, VPP
// and step bits (the counter moves only when the step line rises again), so while those bits
// stay as they were the chip's VDD and VPP pins are those it last saw. powerKnown_ says so;
// it is only ever set with a chip in the socket.
//
// DATA moving while CLOCK stays low is told to the chip only with the next thing that can
// matter to it: an edge of CLOCK, a change of power or a read of the data line (atRead).
// No model acts on DATA while CLOCK is low (each takes data on a clock edge, and the serial
// EEPROMs see start and stop only while SCL is high), so the chip ends in the same state and
// is told half as often for every bit the host clocks.
inline void SimulatedPort::linesMoved(bool atRead) {
    const bool data = (latch_ & 0x01) != 0;
    const bool clock = (latch_ & 0x02) != 0;
    if (clock == lastPins_.clock && (data == lastPins_.data || (!clock && !atRead))) return;
    lastPins_.data = data;
    lastPins_.clock = clock;
    chip_->linesChanged(clock_.nowNs(), lastPins_);
}

inline void SimulatedPort::notifyChip(bool atRead) {
    if (powerKnown_ && (latch_ & 0x7C) == powerBits_)
        linesMoved(atRead);
    else
        notifyPowerChange();
}

bool SimulatedPort::write(std::uint16_t, std::uint8_t value) {
    clock_.portAccess();
    const auto changed = static_cast<std::uint8_t>(latch_ ^ value);
    latch_ = value;
    if (powerKnown_ && (changed & 0x7C) == 0) [[likely]] {
        // The step line stays high, so the counter stands: only DATA and CLOCK can have moved.
        linesMoved(false);
        return true;
    }
    supply_.setLine((value & 0x40) != 0, clock_.nowNs());
    // The same lines again with the step line high change no pin: the chip need not hear of it.
    // (With the step line low the supply may still reset as time passes.)
    if ((changed & 0x7F) == 0 && (value & 0x40) != 0) return true;
    if (chip_) notifyChip(false);
    return true;
}

bool SimulatedPort::read(std::uint16_t, std::uint8_t& value) {
    clock_.portAccess();
    value = static_cast<std::uint8_t>(IdleStatus | (busData() ? 0x40 : 0x00));
    return true;
}

bool SimulatedPort::busData() {
    const bool host = (latch_ & 0x01) != 0;
    if (!chip_) return host;
    settle();
    // An unpowered chip drives nothing.
    return host && !(lastPins_.vdd > 0.0 && chip_->pullsDataLow());
}

void SimulatedPort::settle() {
    if (!chip_) return;
    notifyChip(true);
    if (clock_.nowNs() >= chip_->quietUntilNs()) chip_->update(clock_.nowNs(), lastPins_);
}

void SimulatedPort::insertChip(std::unique_ptr<Chip> chip, const FaultSpec& faults) {
    chip_ = faults.has(FaultKind::EmptySocket) ? nullptr : std::move(chip);
    route_ = chip_ ? chip_->vppRoute() : VppRoute::None;
    if (const Fault* f = faults.find(FaultKind::WrongSocket)) {
        if (f->route)
            route_ = *f->route;
        else
            route_ = route_ == VppRoute::Vpp1 ? VppRoute::Vpp2 : VppRoute::Vpp1;
    }
    const Fault* low = faults.find(FaultKind::LowSupply);
    supplyCeiling_ = low ? low->volts : 1e9;
    mclrFloats_ = faults.has(FaultKind::MclrFloating);
    lastPins_ = Pins{};
    powerKnown_ = false;
    if (chip_) {
        chip_->update(clock_.nowNs(), lastPins_);
        notifyChip(true);
    }
}

std::unique_ptr<Chip> SimulatedPort::removeChip() {
    route_ = VppRoute::None;
    powerKnown_ = false;
    return std::move(chip_);
}

double SimulatedPort::supplyVolts() const {
    if (!vddOn()) return 0.0;
    return std::min(supply_.volts(clock_.nowNs()), supplyCeiling_);
}

double SimulatedPort::vppAtChip() const {
    bool on = false;
    switch (route_) {
    case VppRoute::Vpp1:
        on = vpp1On();
        break;
    case VppRoute::Vpp2:
        on = vpp2On();
        break;
    case VppRoute::Vpp3:
        on = vpp3On();
        break;
    case VppRoute::None:
        break;
    }
    if (on) return VppVolts;
    // Off, the switch holds MCLR at 0 V; left open, the chip's own pull-up takes it to VDD.
    return mclrFloats_ ? supplyVolts() : 0.0;
}

Pins SimulatedPort::pinsNow() const {
    Pins p;
    p.data = (latch_ & 0x01) != 0;
    p.clock = (latch_ & 0x02) != 0;
    p.vdd = supplyVolts();
    p.vpp = vppAtChip();
    return p;
}

void SimulatedPort::notifyPowerChange() {
    const Pins p = pinsNow();
    powerKnown_ = (latch_ & 0x40) != 0;
    powerBits_ = static_cast<std::uint8_t>(latch_ & 0x7C);
    if (p.data == lastPins_.data && p.clock == lastPins_.clock && p.vdd == lastPins_.vdd && p.vpp == lastPins_.vpp)
        return;
    lastPins_ = p;
    chip_->update(clock_.nowNs(), p);
}

} // namespace vexor::sim
