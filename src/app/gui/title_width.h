// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialogs and message boxes wide enough to show their whole title. A window manager draws the
// title in the title-bar font beside its own buttons and the window icon; a dialog narrower than
// that sees its title cut ("Ve... ror"). The allowance for the buttons and icon is taken in
// units of the font's height, so it grows with the font.

#include <QString>

class QDialog;
class QFileDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace vexor::gui {

// The width in pixels a window needs for title in the title-bar font.
int titleWidth(const QString& title);

// Keeps dialog at least titleWidth(its title) wide.
void fitTitle(QDialog& dialog);
// The same for a message box, which sizes itself from its text when shown: a spacer of that
// width goes into its layout.
void fitTitle(QMessageBox& box);
// The same for an input box, whose layout sizes it from its prompt: the prompt is widened.
void fitTitle(QInputDialog& dialog);
// A file dialog large enough for its columns: the name column stretches, size, type and date
// take what their texts need, and the dialog opens at a readable size (within the screen).
void fitColumns(QFileDialog& dialog);

} // namespace vexor::gui
