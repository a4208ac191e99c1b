// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frontend of a run started with --yes: while answering, every Yes/No question is answered
// Yes without being shown, and told on the error stream with its answer; everything else, and
// every question while not answering, goes to the frontend underneath unchanged. The
// application answers during the command-line steps only, so that a window left open after
// them asks its user again.

#include <iosfwd>

#include "app/forwarding_frontend.h"

namespace vexor::app {

class YesFrontend : public ForwardingFrontend {
public:
    YesFrontend(session::Frontend& inner, std::ostream& err) : ForwardingFrontend(inner), err_(err) {}

    session::Answer message(const std::string& text, const std::string& title, session::Icon icon,
                            session::Buttons buttons) override;
    void answer(bool on) { answering_ = on; }

private:
    std::ostream& err_;
    bool answering_ = true;
};

} // namespace vexor::app
