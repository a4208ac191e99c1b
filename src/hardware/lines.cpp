// SPDX-License-Identifier: GPL-3.0-or-later
// Construction, wiring and the single-line operations of Lines.
#include "hardware/lines.h"

#include "hardware/leading_number.h"

#include <cmath>
#include <string_view>

namespace vexor::hardware {

Lines::Lines(Port& port, Clock& clock) : port_(&port), clock_(&clock) {}

bool Lines::setPortBase(std::uint32_t base) {
    if (base >= PortBaseLimit) return false;
    portBase_ = base;
    return true;
}

void Lines::setDevice(std::string name, int pinCount) {
    deviceName_ = std::move(name);
    pinCount_ = pinCount;
}

void Lines::setIcsp(bool ticked, const std::string& delayText) {
    icspTicked_ = ticked;
    const double ms = LeadingNumber(delayText);
    // The box offers 0 to 500 ms; anything else that is not a sane wait counts as none.
    icspDelayMs_ = std::isfinite(ms) && ms > 0.0 && ms < 3600000.0 ? static_cast<float>(ms) : 0.0f;
}

void Lines::write() {
    if (writeFlag_ != nullptr && *writeFlag_ != 0) [[unlikely]]
        writeCheck_();
    const bool clock = (portLatch_ & ClockLine) != 0;
    if (clock && !clockWritten_) ++clockRises_;
    clockWritten_ = clock;
    lastPortResult_ = port_->write(static_cast<std::uint16_t>(portBase_), portLatch_) ? 1 : 0;
    if (lastPortResult_ == 0) [[unlikely]]
        failed();
}

void Lines::failed() {
    ++portFailures_;
    if (onFailure_) onFailure_();
}

void Lines::setBit(std::uint8_t mask, bool set) {
    portLatch_ = static_cast<std::uint8_t>(set ? (portLatch_ | mask) : (portLatch_ & ~mask));
    write();
}

void Lines::SetData(int level) {
    setBit(DataLine, level != 0);
}

void Lines::SetClock(bool high) {
    setBit(ClockLine, high);
}

void Lines::ClockPulse() {
    setBit(ClockLine, true);
    setBit(ClockLine, false);
}

void Lines::Vdd(bool on) {
    if (on) {
        if (!VddOn()) WaitSinceOff(waits_.powerOffMs);
        setBit(VddLine, false);
        return;
    }
    const bool wasOn = VddOn();
    setBit(VddLine, true);
    if (wasOn) offAtMs_ = clock_->milliseconds();
    SetData(0);
    SetClock(false);
}

void Lines::Vpp1(bool on) {
    setBit(Vpp1Line, !on);
}
void Lines::Vpp2(bool on) {
    setBit(Vpp2Line, !on);
}
void Lines::Vpp3(bool on) {
    setBit(Vpp3Line, !on);
}

void Lines::VppOn(bool on) {
    if (!on) {
        Vpp1(false);
        Vpp2(false);
        Vpp3(false);
        return;
    }
    const bool is14000 = std::string_view(deviceName_).starts_with("14000");
    // The parts wired to the ICSP connector: the 6-pin 10F parts get VPP1 there as the small
    // sockets do, the 80-pin PIC18 parts VPP2 as the 64-pin ones.
    if (!is14000 && (pinCount_ == 80 || pinCount_ == 64 || pinCount_ == 40 || pinCount_ == 28)) Vpp2(true);
    if (pinCount_ == 18 || pinCount_ == 14 || pinCount_ == 8 || pinCount_ == 6) Vpp1(true);
    if (is14000) Vpp3(true);
}

int Lines::DataIn() {
    // A failed read is no answer: the line reads high, as released, so that nothing takes it
    // for an acknowledge. It is counted (PortFailures), and the device operations refuse to
    // take anything read through a failing port as data.
    std::uint8_t status = ReturnLine;
    lastPortResult_ = port_->read(static_cast<std::uint16_t>(portBase_ + 1), status) ? 1 : 0;
    if (lastPortResult_ == 0) [[unlikely]] {
        status = ReturnLine;
        failed();
    }
    return (status & ReturnLine) != 0 ? 1 : 0;
}

int Lines::ReadBitClocked() {
    SetData(1);
    SetClock(true);
    const int bit = DataIn();
    SetClock(false);
    SetData(0);
    return bit;
}

void Lines::ClockBit(int bit) {
    portLatch_ = static_cast<std::uint8_t>((portLatch_ & ~DataLine) | (bit != 0 ? DataLine : 0) | ClockLine);
    write();
    setBit(ClockLine, false);
}

void Lines::WriteBitClocked(int bit) {
    SetData(bit == 1 ? 1 : 0);
    SetClock(true);
    SetClock(false);
}

} // namespace vexor::hardware
