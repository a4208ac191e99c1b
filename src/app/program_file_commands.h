// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Open and Save commands of the main window: File > "&Load Hex" (mnuOpen) and the
// "Open HEX file" button, File > "&Save Hex" (mnuSave) and the "Save HEX file" button.

#include "session/context.h"

namespace vexor::app {

inline constexpr const char* OpenFilter = "Microchip HEX file|*.HEX|Paralax Object file|*.OBJ|Binary file|*.BIN";
inline constexpr const char* SaveFilter = "Data file|*.HEX";
inline constexpr const char* IdQuestion = "Save ID and FUSES information?";

// Status line cleared; a buffer with edits asks before anything else and a No stops there.
// Open dialog in LastFolder; a cancelled dialog changes nothing. The chosen file is loaded
// (LoadProgramFile, nothing blanked when it cannot be opened); then ImageFile, LastFolder,
// ImageFileTime and lblArq take the file, the serial file is looked up and the settings file is
// rewritten.
void mnuOpen_Click(session::Context& context);
inline void cmdOpen_Click(session::Context& context) {
    mnuOpen_Click(context);
}

// Status line cleared. Save dialog in LastFolder; a cancelled dialog changes nothing. ".HEX" is appended unless the
// name ends so; the ID question is asked for every part but serial EEPROMs and PIC18-sized
// parts; the whole program range is written. On success ImageFile, LastFolder and lblArq take the
// file (ImageFileTime stays; the edited mark goes) and the status line tells of words written as their low 16 bits; a
// file that cannot be written is told in a message and changes nothing.
void mnuSave_Click(session::Context& context);
inline void cmdSave_Click(session::Context& context) {
    mnuSave_Click(context);
}

} // namespace vexor::app
