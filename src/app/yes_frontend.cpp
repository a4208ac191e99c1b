// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/yes_frontend.h"

#include <ostream>

namespace vexor::app {

session::Answer YesFrontend::message(const std::string& text, const std::string& title, session::Icon icon,
                                     session::Buttons buttons) {
    if (!answering_ || (buttons != session::Buttons::YesNo && buttons != session::Buttons::YesNoCancel))
        return inner_.message(text, title, icon, buttons);
    err_ << (title.empty() ? text : title + ": " + text) << " Yes (--yes)\n" << std::flush;
    return session::Answer::Yes;
}

} // namespace vexor::app
