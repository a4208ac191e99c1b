// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer gives 13 V on VPP. Some parts' documents allow less on MCLR for a reliable
// entry into programming mode (DS41287C: 10-12 V). The window shows such a part's note under
// the device panel, the first Program, Erase or Write Fuses of the part in a session asks
// before the part gets 13 V, and a quiet run writes the note on standard error and goes on.

#include "session/context.h"

namespace vexor::session {

// The device panel's note for the selected part: shown with its text, or hidden.
void ShowBoardVppNote(Context& context);

// Before a command that programs or erases the selected part: true to go on. A window asks
// once per part and session ("... Go on?"), and a No stops the command; a quiet run writes the
// note through context.note and goes on. Parts whose document allows 13 V go on at once.
bool ConfirmBoardVpp(Context& context);

} // namespace vexor::session
