// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/event_pacer.h"

#include "operations/stop_request.h"

namespace vexor::operations {

EventPacer::EventPacer(hardware::Clock& clock, session::Frontend& frontend, const bool& stopRequested)
    : clock_(clock), frontend_(frontend), stopRequested_(stopRequested), last_(clock.milliseconds()) {}

void EventPacer::poll() {
    // A Stop pressed during a wait of the lines (which process events themselves) is acted on here.
    if (holds_ == 0) StopIfRequested(stopRequested_);
    const std::uint32_t now = clock_.milliseconds();
    if (now - last_ < PeriodMs) return;
    last_ = now;
    frontend_.processEvents();
    if (holds_ == 0) StopIfRequested(stopRequested_);
}

} // namespace vexor::operations
