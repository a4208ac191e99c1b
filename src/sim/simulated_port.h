// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer board with one chip (or none) in its socket, behind the parallel-port
// interface. Every data-register byte is decoded as the board does it: DATA, CLOCK, the
// active-low VDD and VPP1-3 switches and the supply-step line. The status register answers
// bit 6 as the data line the host and the chip drive together (open drain, pull-up).
// Any address written is the data register and any address read the status register, so
// the board answers at whatever base address the program uses.

#include <cstdint>
#include <memory>

#include "hardware/port.h"
#include "sim/chip.h"
#include "sim/fault_spec.h"
#include "sim/sim_clock.h"
#include "sim/supply_counter.h"

namespace vexor::sim {

class SimulatedPort : public hardware::Port {
public:
    static constexpr double VppVolts = 13.0;
    // The other status lines of an idle port: nothing connected, inputs pulled up, the
    // inverted BUSY bit 7 reading 0.
    static constexpr std::uint8_t IdleStatus = 0x3F;
    // The data register as the board starts: everything switched off, step line high.
    static constexpr std::uint8_t PowerOnLatch = 0x7C;

    explicit SimulatedPort(SimClock& clock) : clock_(clock) {}

    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t address, std::uint8_t value) override;
    bool read(std::uint16_t address, std::uint8_t& value) override;

    // Puts a chip in the socket (nullptr empties it). The board faults of the chip's fault
    // list apply: wrong-socket, low-supply, mclr-floating (and empty-socket, which leaves the
    // socket empty).
    void insertChip(std::unique_ptr<Chip> chip, const FaultSpec& faults = {});
    std::unique_ptr<Chip> removeChip();
    Chip* chip() { return chip_.get(); }
    const Chip* chip() const { return chip_.get(); }

    std::uint8_t latch() const { return latch_; }
    bool vddOn() const { return (latch_ & 0x04) == 0; }
    bool vpp1On() const { return (latch_ & 0x08) == 0; }
    bool vpp2On() const { return (latch_ & 0x10) == 0; }
    bool vpp3On() const { return (latch_ & 0x20) == 0; }
    // The step counter and the supply at the chip's VDD pin now.
    std::uint8_t counter() const { return supply_.position(clock_.nowNs()); }
    double supplyVolts() const;
    double vppAtChip() const;
    // Lets the chip catch up with the time that has passed (as a wait of the host does).
    void settle();
    // The data line as host and chip drive it together, now.
    bool busData();
    SimClock& clock() { return clock_; }

private:
    Pins pinsNow() const;
    void linesMoved(bool atRead);
    void notifyChip(bool atRead);
    void notifyPowerChange();

    SimClock& clock_;
    std::unique_ptr<Chip> chip_;
    VppRoute route_ = VppRoute::None;
    double supplyCeiling_ = 1e9;
    bool mclrFloats_ = false;
    std::uint8_t latch_ = PowerOnLatch;
    SupplyCounter supply_;
    Pins lastPins_{};
    // The VDD, VPP and step bits the chip's VDD and VPP pins were last worked out from, and
    // whether those pins still hold for them (only while the step line stays high).
    std::uint8_t powerBits_ = 0;
    bool powerKnown_ = false;
};

} // namespace vexor::sim
