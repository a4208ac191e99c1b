#pragma once
// SIGINT and SIGTERM during a device operation. While an InterruptWatch lives, the two
// signals only record their number (the handler stores one sig_atomic_t and does nothing
// else, so it is async-signal-safe whatever the program was doing). The record is checked
// on the operation's own thread at port-write granularity: the lines check it before every
// port write for the watch's lifetime, and the next port write (or the next event pass of a long wait) after
// a signal switches the programming voltage and then the supply off (Lines::SwitchOff) and
// ends the program with status 128 + N (session::ProgramEnd). The device is thus never left
// powered, and nothing but the one flag is touched in signal context.
//
// While a modal window with handlers of its own is open (hold), the record is not acted upon
// at port writes or event passes: an end thrown from there would pass through the window
// toolkit's event handlers. The window closes itself on the record instead (it polls
// pending()), and the command calls check() once the window is gone.
//
// A signal that arrives while the operation is winding down (after the watch stopped
// checking) is raised again with its default action once the lines are off and the previous
// handlers are back.
//
// The pending signal is the one piece of process-wide mutable state of the program: a signal
// handler cannot be handed an object.

#include <csignal>
#include <cstdint>

#include "hardware/lines.h"

namespace vexor::operations {

class InterruptWatch {
public:
    explicit InterruptWatch(hardware::Lines& lines);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Throws session::ProgramEnd(128 + N) after switching off when a signal is pending.
    void check();
    // Stops checking at the lines' port writes; the handlers stay until the
    // destructor. Returns the signal that is pending, or 0.
    int stop();

    // Holds (true) or resumes acting on a signal at port writes and in check().
    void hold(bool held) { held_ = held; }

    // The number of the signal received and not yet acted upon, or 0.
    static int pending();

private:
    hardware::Lines& lines_;
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    bool acting_ = false;
    bool stopped_ = false;
    bool held_ = false;
};

} // namespace vexor::operations
