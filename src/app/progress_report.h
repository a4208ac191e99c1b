// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frontend of a run started with --progress: each time the user interface is let catch up,
// the running step (the status panel) and the progress panel's percentage are printed on the
// error stream when either changed since the last print. On a terminal the line is rewritten in
// place (carriage return); otherwise every change is a line of its own ("Writing data... 45%").
// Each device operation starts with a line of its own naming the operation, the device, the
// file and the serial number ("Program 16F628A, file prog.hex, serial number 1000"), printed
// before its first progress line (when the number has been taken), and its last line is ended
// when it ends, so that what comes after it (a failure message) starts on a line of its own.
// The rest goes to the frontend underneath unchanged.

#include <functional>
#include <iosfwd>
#include <string>

#include "app/forwarding_frontend.h"
#include "session/context.h"
#include "session/window_model.h"

namespace vexor::app {

class ProgressFrontend : public ForwardingFrontend {
public:
    ProgressFrontend(session::Frontend& inner, std::ostream& err, bool terminal)
        : ForwardingFrontend(inner), err_(err), terminal_(terminal) {}
    ~ProgressFrontend() override;

    // The window whose panels are reported; nothing is reported before it is given.
    void watch(const session::WindowModel& window) { window_ = &window; }

    // A device operation starts: header gives its first line when it is printed (before the
    // operation's first progress line or message, or at its end).
    void begin(std::function<std::string()> header);
    // The operation ended: its header if nothing was printed yet, and the open line ended.
    void end();

    void processEvents() override;
    // A message ends the terminal line first, so that what a frontend without a display tells on
    // the same stream starts on a line of its own.
    session::Answer message(const std::string& text, const std::string& title, session::Icon icon,
                            session::Buttons buttons) override;

private:
    void report();
    void header();
    void endLine();

    std::ostream& err_;
    bool terminal_;
    const session::WindowModel* window_ = nullptr;
    std::function<std::string()> header_; // the running operation's, until printed
    std::string last_;                    // the last line printed
    bool openLine_ = false;               // a terminal line without its line end yet
};

// "Program 16F628A, file /home/ann/prog.hex, serial number 1000": the operation (capitalised),
// the device, the program file when there is one and, for a Program that took one, the number.
std::string ProgressHeader(const session::Context& context, std::string_view operation);

} // namespace vexor::app
