// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Port wrapper that records the programmer's socket lines as a Value Change Dump (VCD) for
// GTKWave, PulseView or sigrok-cli: DATA as seen on the bus, the host's DATA output, CLOCK,
// VDD, VPP1-3 (1 = switched on), the supply-step line and the supply-level counter as eight
// one-bit lines (level = counter x 0.0392 V while VDD is on). Around the simulated board the
// bus line is the open-drain AND of host and chip; around a real port it is the host's DATA
// between reads and the status line at each read. Time stamps come from the given source; the
// trace ends with a time stamp 1 us after its last change.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "hardware/port.h"
#include "sim/supply_counter.h"

namespace vexor::sim {

class SimulatedPort;

class TracePort : public hardware::Port {
public:
    using TimeSource = std::function<std::uint64_t()>; // nanoseconds, never going backwards

    // board: the simulated board when inner is one, for the bus line; nullptr for a real port.
    TracePort(hardware::Port& inner, std::ostream& out, TimeSource now, SimulatedPort* board = nullptr);
    ~TracePort() override;
    TracePort(const TracePort&) = delete;
    TracePort& operator=(const TracePort&) = delete;

    bool open() override { return inner_.open(); }
    bool close() override;
    bool write(std::uint16_t address, std::uint8_t value) override;
    bool read(std::uint16_t address, std::uint8_t& value) override;
    std::string reason() const override { return inner_.reason(); }

private:
    enum Signal { Bus, HostData, Clock, Vdd, Vpp1, Vpp2, Vpp3, Step, Level0, Count = Level0 + 8 };

    void record(std::uint64_t t);
    void header();
    void end();

    hardware::Port& inner_;
    std::ostream& out_;
    TimeSource now_;
    SimulatedPort* board_;
    SupplyCounter supply_;
    std::uint8_t latch_ = 0x7C;
    bool bus_ = false;
    std::array<int, Count> last_{};
    std::uint64_t lastTime_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

} // namespace vexor::sim
