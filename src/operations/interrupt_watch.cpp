#include "operations/interrupt_watch.h"

#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::operations {

namespace {

// Written only by the handler (and cleared when a watch starts); read at port writes.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void recordSignal(int signal) {
    pendingSignal = signal;
}

} // namespace

InterruptWatch::InterruptWatch(hardware::Lines& lines) : lines_(lines) {
    pendingSignal = 0;
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    lines_.setWriteCheck(pendingSignal, [this] { check(); });
}

InterruptWatch::~InterruptWatch() {
    const int late = stop();
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    pendingSignal = 0;
    if (late != 0) std::raise(late);
}

int InterruptWatch::pending() {
    return pendingSignal;
}

void InterruptWatch::check() {
    if (stopped_ || acting_ || held_ || pendingSignal == 0) return;
    acting_ = true; // the switch-off writes below go straight through
    const int signal = pendingSignal;
    lines_.SwitchOff();
    stop();
    pendingSignal = 0;
    throw session::ProgramEnd(session::SignalStatus(signal),
                              "interrupted by a signal; supply and programming voltage off");
}

int InterruptWatch::stop() {
    if (!stopped_) {
        stopped_ = true;
        lines_.clearWriteCheck();
    }
    return pendingSignal;
}

} // namespace vexor::operations
