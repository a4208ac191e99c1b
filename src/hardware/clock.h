// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time base of the programmer: a 32-bit millisecond count (timeGetTime) and a way to
// let time pass. The real clock reads std::chrono::steady_clock; the simulated board has a
// virtual clock that advances by a fixed cost per port access and per read, and jumps
// over long waits.

#include <cstdint>

namespace vexor::hardware {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual std::uint32_t milliseconds() = 0;

    // Reads the clock `reads` times and forgets the values: the busy-wait of the unit delay.
    // A clock whose reads cost a fixed time may take them in one step.
    virtual void readAndDiscard(std::int32_t reads) {
        for (std::int32_t i = 0; i < reads; ++i) (void)milliseconds();
    }

    // Called by long waits between two reads of the clock while they wait for a target
    // time: the real clock may sleep a little there, the simulated one jumps to the target.
    // Must not pass the target by more than a millisecond.
    virtual void idleUntil(std::uint32_t targetMs) = 0;
};

} // namespace vexor::hardware
