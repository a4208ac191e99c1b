// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuse panel of the main window showing the configuration word and the ID words.

#include "session/context.h"

namespace vexor::session {

// ShowConfigWord: txtFuses, the oscillator list, the option buttons, the brown-out buttons,
// the write-protection display and the ID boxes from ConfigWord and IdWords. Selecting the
// oscillator entry writes its bits back into ConfigWord, as a click on the list does. A PIC18
// part shows its configuration bytes in the PIC18 frame instead (ShowPic18Configuration), and
// its eight ID bytes in the ID boxes as four words, low byte first.
void ShowConfigWord(Context& context);

// txtFuses shows ConfigWord (" Fuse=" and the word in upper-case hexadecimal).
void ShowFuses(Context& context);

} // namespace vexor::session
