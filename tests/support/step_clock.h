// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock that advances one millisecond per read and jumps to the target of a long wait, so
// that calibration and start-up waits take no wall time.

#include <cstdint>

#include "hardware/clock.h"

namespace vexor::test {

class StepClock : public hardware::Clock {
public:
    std::uint32_t milliseconds() override { return now_++; }
    void idleUntil(std::uint32_t targetMs) override { now_ = targetMs; }

private:
    std::uint32_t now_ = 1000;
};

} // namespace vexor::test
