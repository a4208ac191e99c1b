// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The buffer commands of the main window: "Clear Buffer", and a click on a value of the
// program or data list, which opens the word editor on it.

#include <optional>
#include <string>

#include "image/memory_editor.h"
#include "session/context.h"

namespace vexor::app {

enum class BufferList { Program, Data };

// The value column under the mouse at x twips: (x - 640) \ 530 for the program list,
// (x - 450) \ 320 for the data list, divided rounding toward zero. It may lie outside 0..7.
int ColumnFromX(BufferList list, int x);
// The same for a click on `line`: a data line whose address has more than two digits starts
// its values one character further right per digit.
int ColumnFromX(BufferList list, int x, const std::string& line);

// Clear Buffer: asks first when the buffer holds edits (a No changes nothing); then the status
// line cleared, ProgramWords 0..32760 and the data EEPROM blanked, the program list rebuilt, and
// the data list when the device has a data EEPROM; the file label emptied.
void cmdBuff_Click(session::Context& context);

// The editor opened on the list's selected line and the column (clamped to the line's eight
// values): program memory up to the last address the program list shows, or the data EEPROM
// (a PIC18 part's own) up to the device's last data address. nullopt when the list has no
// selected line.
std::optional<image::MemoryEditor> OpenEditor(session::Context& context, BufferList list, int column);

// Mouse down on a list (the list's selected line set first): the left button opens the editor
// on the clicked value through the frontend; when it has closed, the line is deselected and
// the list rebuilt, and the file label marked edited when a value was stored. Other buttons do
// nothing.
void MList1_MouseDown(session::Context& context, int button, int shift, int x, int y);
void MList2_MouseDown(session::Context& context, int button, int shift, int x, int y);

} // namespace vexor::app
