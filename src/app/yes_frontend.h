#pragma once
// The frontend of a run started with --yes: every Yes/No question is answered Yes without being
// shown, and told on the error stream with its answer; everything else goes to the frontend
// underneath unchanged.

#include <iosfwd>

#include "app/forwarding_frontend.h"

namespace vexor::app {

class YesFrontend : public ForwardingFrontend {
public:
    YesFrontend(session::Frontend& inner, std::ostream& err) : ForwardingFrontend(inner), err_(err) {}

    session::Answer message(const std::string& text, const std::string& title, session::Icon icon,
                            session::Buttons buttons) override;

private:
    std::ostream& err_;
};

} // namespace vexor::app
