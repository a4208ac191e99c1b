// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Virtual time for the simulated programmer. Nothing sleeps: every port access and every
// clock read costs a fixed amount of simulated time, and long waits jump to their target.

#include <cstdint>

#include "hardware/clock.h"

namespace vexor::sim {

class SimClock : public hardware::Clock {
public:
    static constexpr std::uint64_t DefaultPortAccessNs = 1000; // one real LPT access
    static constexpr std::uint64_t DefaultReadCostNs =
        500; // few reads per busy-wait unit, still a unit of at least 1/12 ms

    std::uint32_t milliseconds() override {
        nowNs_ += readCostNs_;
        return static_cast<std::uint32_t>(nowNs_ / 1'000'000u);
    }
    void readAndDiscard(std::int32_t reads) override {
        if (reads > 0) nowNs_ += static_cast<std::uint64_t>(reads) * readCostNs_;
    }
    void idleUntil(std::uint32_t targetMs) override;

    std::uint64_t nowNs() const { return nowNs_; }
    void advanceNs(std::uint64_t ns) { nowNs_ += ns; }
    // Called by the simulated board for every data or status register access.
    void portAccess() { nowNs_ += portAccessNs_; }

    std::uint64_t portAccessNs() const { return portAccessNs_; }
    void setPortAccessNs(std::uint64_t ns) { portAccessNs_ = ns; }
    std::uint64_t readCostNs() const { return readCostNs_; }
    void setReadCostNs(std::uint64_t ns) { readCostNs_ = ns; }

private:
    std::uint64_t nowNs_ = 0;
    std::uint64_t portAccessNs_ = DefaultPortAccessNs;
    std::uint64_t readCostNs_ = DefaultReadCostNs;
};

} // namespace vexor::sim
