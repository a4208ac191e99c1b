// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Program command for the key-entry parts (Session::keyEntry), after the checks the command
// makes for every part (port, device, reload, serial number, code-protection question). The
// flow of the documents' Figure 5-1, each step in a session of its own entered by the key:
//   the LVP question when the image clears LVP (operations/enhanced_fuses.h);
//   the device-ID check;
//   with "blank test" ticked: Auto Erase first when ticked (the Erase command's erase), then
//     the blank test (at VDD min in production mode), which asks before it goes on;
//   the erase before writing (program memory, configuration words and user IDs; the data
//     EEPROM is erased where the run writes it), calibration words checked to be kept;
//   program memory in rows of eight latches, the user IDs, the data EEPROM when "Write EE Data"
//     is ticked, each read back;
//   program memory, data EEPROM and user IDs verified (at VDD min and max in production mode);
//   both configuration words, then verified the same way.
// Program and erase cycles run at the part's cycle level in both modes (5.0 V, or 3.3 V on the
// LF parts). The ends are the Program command's (operations/program_ends.h).

#include "operations/session.h"

namespace vexor::operations {

void ProgramEnhanced(Session& session);

} // namespace vexor::operations
