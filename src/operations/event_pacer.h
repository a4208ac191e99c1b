#pragma once
// Keeps the window alive during a device operation: poll() lets the user interface process
// its events once at least PeriodMs of device time have passed since the last time. Waits of
// 20 ms or more process events themselves (the line operations); the pacer covers the long
// stretches of short waits and transfers in between.

#include <cstdint>

#include "hardware/clock.h"
#include "session/frontend.h"

namespace vexor::operations {

class EventPacer {
public:
    static constexpr std::uint32_t PeriodMs = 50;

    EventPacer(hardware::Clock& clock, session::Frontend& frontend);
    void poll();

private:
    hardware::Clock& clock_;
    session::Frontend& frontend_;
    std::uint32_t last_;
};

} // namespace vexor::operations
