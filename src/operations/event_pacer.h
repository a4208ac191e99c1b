#pragma once
// Keeps the window alive during a device operation: poll() lets the user interface process
// its events once at least PeriodMs of device time have passed since the last time. Waits of
// 20 ms or more process events themselves (the line operations); the pacer covers the long
// stretches of short waits and transfers in between. The loops poll it once per word, row or
// page: there it also ends the operation when the window's Stop was pressed (stop_request.h).

#include <cstdint>

#include "hardware/clock.h"
#include "session/frontend.h"

namespace vexor::operations {

class EventPacer {
public:
    static constexpr std::uint32_t PeriodMs = 50;

    // stopRequested: the window's Stop request (WindowModel::stopRequested).
    EventPacer(hardware::Clock& clock, session::Frontend& frontend, const bool& stopRequested);
    // May throw OperationStopped, before or after the events it processed.
    void poll();

private:
    hardware::Clock& clock_;
    session::Frontend& frontend_;
    const bool& stopRequested_;
    std::uint32_t last_;
};

} // namespace vexor::operations
