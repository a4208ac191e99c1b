#include "operations/event_pacer.h"

namespace vexor::operations {

EventPacer::EventPacer(hardware::Clock& clock, session::Frontend& frontend)
    : clock_(clock), frontend_(frontend), last_(clock.milliseconds()) {}

void EventPacer::poll() {
    const std::uint32_t now = clock_.milliseconds();
    if (now - last_ < PeriodMs) return;
    last_ = now;
    frontend_.processEvents();
}

} // namespace vexor::operations
