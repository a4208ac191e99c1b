#pragma once
// The font of the buffer lists: Courier New 9 pt, or the system's fixed-pitch font at 9 pt
// where Courier New is not installed.

#include <QFont>

namespace vexor::gui {

QFont listFont();

} // namespace vexor::gui
