// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run with no display: start-up and first activation with the headless frontend. A quiet
// run ends there with its status (0 when every step passed); a failure's line (its error-log
// line, or why the run could not go on) is also told on err. Without quiet mode there is no
// window to go on with: the lines are switched off, the port closed, and the status is 1.

#include <iosfwd>

#include "app/application.h"
#include "session/options.h"

namespace vexor::app {

int RunUnattended(const session::Options& options, std::ostream& err, Platform platform = {});

inline constexpr const char* NoDisplayMessage = "no display to show the main window on; use /Q for unattended runs";

} // namespace vexor::app
