// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's handlers bound to the application shell. Elements whose command the
// shell does not have yet stay unbound, so the window shows them disabled.

#include "app/gui/window_commands.h"

namespace vexor::app {
class Application;
}

namespace vexor::gui {

WindowCommands applicationCommands(app::Application& application);

} // namespace vexor::gui
