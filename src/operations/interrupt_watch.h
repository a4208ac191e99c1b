// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that end a run from outside during a device operation: SIGINT (Ctrl-C), SIGTERM
// (kill, a shutdown), SIGHUP (the terminal or the SSH session that started the run closed) and
// SIGQUIT (Ctrl-\). SIGKILL and SIGSTOP cannot be caught: after a SIGKILL the port keeps the
// last byte written.
//
// While an InterruptWatch lives, the four signals only record their number (the handler stores
// one sig_atomic_t and does nothing else, so it is async-signal-safe whatever the program was
// doing). The record is checked on the operation's own thread at port-write granularity: the
// lines check it before every port write while the watch is checking, and the next port write
// (or the next event pass of a long wait) after a signal switches the programming voltage and
// then the supply off (Lines::SwitchOff) and ends the program with status 128 + N
// (session::ProgramEnd). The device is thus never left powered, and nothing but the one flag
// is touched in signal context.
//
// While a modal window with handlers of its own is open (hold), the record is not acted upon
// at port writes or event passes: an end thrown from there would pass through the window
// toolkit's event handlers. The window closes itself on the record instead (it polls
// pending()), and the command calls check() once the window is gone.
//
// A signal that arrives while the operation winds down (after the watch stopped checking) is
// kept: finish() gives it to the owner once the lines are off and the previous handlers are
// back, and the owner ends the program with 128 + N itself. A watch destroyed without finish()
// raises it again with the previous handling instead.
//
// The pending signal is the one piece of process-wide mutable state of the program: a signal
// handler cannot be handed an object.

#include <array>
#include <csignal>
#include <cstdint>

#include "hardware/lines.h"

namespace vexor::operations {

// The signals the watch handles, in the order their handlers are installed.
inline constexpr std::array<int, 4> WatchedSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

class InterruptWatch {
public:
    explicit InterruptWatch(hardware::Lines& lines);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Throws session::ProgramEnd(128 + N) after switching off when a signal is pending.
    void check();
    // Stops checking at the lines' port writes; the handlers stay until finish() or the
    // destructor. Returns the signal that is pending, or 0.
    int stop();
    // Stops checking, puts the previous handlers back and returns the signal that came and was
    // not acted upon (0 when none): the owner ends the program with it.
    int finish();

    // Holds (true) or resumes acting on a signal at port writes and in check().
    void hold(bool held) { held_ = held; }

    // The number of the signal received and not yet acted upon, or 0.
    static int pending();

private:
    hardware::Lines& lines_;
    std::array<struct sigaction, WatchedSignals.size()> old_{};
    bool acting_ = false;
    bool stopped_ = false;
    bool finished_ = false;
    bool held_ = false;
};

} // namespace vexor::operations
