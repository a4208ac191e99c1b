// SPDX-License-Identifier: GPL-3.0-or-later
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
    // May throw OperationStopped, before or after the events it processed, unless a StopHold
    // is in place.
    void poll();

private:
    friend class StopHold;
    hardware::Clock& clock_;
    session::Frontend& frontend_;
    const bool& stopRequested_;
    std::uint32_t last_;
    int holds_ = 0;
};

// For its lifetime a Stop waits (the events are still processed): while the part is erased and
// its factory calibration, read before the erase, is not yet written back, the operation alone
// holds it. The Stop is taken at the first poll after the hold ends.
class StopHold {
public:
    explicit StopHold(EventPacer& pacer) : pacer_(pacer) { ++pacer_.holds_; }
    ~StopHold() { --pacer_.holds_; }
    StopHold(const StopHold&) = delete;
    StopHold& operator=(const StopHold&) = delete;

private:
    EventPacer& pacer_;
};

} // namespace vexor::operations
