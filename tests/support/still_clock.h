// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock that never moves: for the window model, dialogs and file holds, which wait on the
// clock only where a test has no use for time passing.

#include <cstdint>

#include "hardware/clock.h"

namespace vexor::test {

class StillClock : public hardware::Clock {
public:
    std::uint32_t milliseconds() override { return 0; }
    void idleUntil(std::uint32_t) override {}
};

} // namespace vexor::test
