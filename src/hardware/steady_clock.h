// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real time base: milliseconds of std::chrono::steady_clock, wrapping at 2^32.

#include "hardware/clock.h"

namespace vexor::hardware {

class SteadyClock : public Clock {
public:
    std::uint32_t milliseconds() override;
    // Sleeps for at most 10 ms, stopping 2 ms short of the target; returns at once when the
    // target is that close or already past.
    void idleUntil(std::uint32_t targetMs) override;
};

} // namespace vexor::hardware
