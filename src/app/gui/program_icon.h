// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon (packaging/vexor.svg, the one the desktop entry names), drawn at the
// sizes a window manager asks for. The icon theme's copy is preferred where one is installed.

#include <QIcon>

namespace vexor::gui {

QIcon ProgramIcon();

} // namespace vexor::gui
