// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File dialog filters: the program's "Name|*.EXT|Name|*.EXT" form turned into Qt's
// "Name (*.EXT *.ext);;Name (...)" form, and the folder a dialog opens in.

#include <QString>

namespace vexor::gui {

// Each pattern is offered in its own case and in lower case, because Linux file names are
// case-sensitive and the program's patterns are upper case.
QString qtFileFilter(const QString& filter);

// The folder itself when it exists, otherwise the user's home folder.
QString dialogFolder(const QString& folder);

} // namespace vexor::gui
