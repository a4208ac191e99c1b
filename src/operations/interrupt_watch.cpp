// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/interrupt_watch.h"

#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::operations {

namespace {

// Written only by the handler (and cleared when a watch starts or finishes); read at port
// writes.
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
    // A second signal while the first is being recorded waits: the record stays one number.
    for (const int signal : WatchedSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = 0;
    for (std::size_t i = 0; i < WatchedSignals.size(); ++i) sigaction(WatchedSignals[i], &action, &old_[i]);
    lines_.setWriteCheck(pendingSignal, [this] { check(); });
}

InterruptWatch::~InterruptWatch() {
    if (finished_) return;
    const int late = finish();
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

int InterruptWatch::finish() {
    stop();
    if (!finished_) {
        finished_ = true;
        for (std::size_t i = 0; i < WatchedSignals.size(); ++i) sigaction(WatchedSignals[i], &old_[i], nullptr);
    }
    // A signal that came before the handlers went back is in the record; one after it got the
    // previous handling.
    const int late = pendingSignal;
    pendingSignal = 0;
    return late;
}

} // namespace vexor::operations
