// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program list MList1 and the data list MList2, rebuilt from the memory image. Every
// command or device operation that changes ProgramWords or DataBytes calls these itself.

#include <string>

#include "session/context.h"

namespace vexor::session {

// MList1: eight words per line up to the device's last program address (511 with no device).
void RefreshProgramView(Context& context);
// MList2: eight bytes per line up to the device's last data address (empty without one); a
// PIC18 part's own data EEPROM.
void RefreshDataView(Context& context);

// The buffer now holds what source names (a file name, "(read from NAME)", or nothing); any
// edits are gone. lblArq shows it.
void ShowBufferSource(Context& context, std::string source);
// A value of the buffer was changed by hand (a word, a data byte, an ID word, the
// configuration): lblArq gains its " *", and a command that would replace the buffer asks first.
void MarkBufferEdited(Context& context);
// Before a command replaces an edited buffer: asks whether the edits may be discarded. True
// when there are none or the user answers Yes.
bool DiscardEditsAllowed(Context& context);
inline constexpr const char* DiscardEditsQuestion = "The buffer has edits that are not saved. Discard them?";

} // namespace vexor::session
