#pragma once
// The frontend of a run started with --progress: each time the user interface is let catch up,
// the running step (the status panel) and the progress panel's percentage are printed on the
// error stream when either changed since the last print. On a terminal the line is rewritten in
// place (carriage return); otherwise every change is a line of its own ("Writing data... 45%").
// The rest goes to the frontend underneath unchanged.

#include <iosfwd>
#include <string>

#include "app/forwarding_frontend.h"
#include "session/window_model.h"

namespace vexor::app {

class ProgressFrontend : public ForwardingFrontend {
public:
    ProgressFrontend(session::Frontend& inner, std::ostream& err, bool terminal)
        : ForwardingFrontend(inner), err_(err), terminal_(terminal) {}
    ~ProgressFrontend() override;

    // The window whose panels are reported; nothing is reported before it is given.
    void watch(const session::WindowModel& window) { window_ = &window; }

    void processEvents() override;
    // A message ends the terminal line first, so that what a frontend without a display tells on
    // the same stream starts on a line of its own.
    session::Answer message(const std::string& text, const std::string& title, session::Icon icon,
                            session::Buttons buttons) override;

private:
    void report();

    std::ostream& err_;
    bool terminal_;
    const session::WindowModel* window_ = nullptr;
    std::string last_;      // the last line printed
    bool openLine_ = false; // a terminal line without its line end yet
};

} // namespace vexor::app
