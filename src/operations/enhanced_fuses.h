// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The LVP bit of the key-entry parts, and their Write Fuses command.
//
// A key-entry part without LVP can only be entered with 8-9 V on MCLR, which this programmer
// cannot give: clearing the bit would lock it out of this programmer for good. A Program or Write
// Fuses whose configuration word 2 clears it asks first (a quiet run has no one to ask: it ends
// with status 1 unless --yes). The documents add that LVP "cannot be programmed to 0 when
// Programming mode is entered via LVP": such a write keeps the bit on, and its verify says so.

#include "operations/session.h"

namespace vexor::operations {

// True when the command may go on: the part is not a key-entry part, its image keeps LVP on, or
// the user answered Yes. Otherwise the status line reads LvpCancelledStatus.
bool LvpClearingAccepted(Session& session);

// Write Fuses of a key-entry part, in a command frame the caller holds: the LVP question, the
// device-ID check, both configuration words, the programmer switched off. "Fuse OK", or "Fuse
// error" after "Error writing fuses" (with the reason when the part kept LVP on).
void EnhancedWriteFusesCommand(Session& session);

std::string LvpQuestion(const std::string& part);
inline constexpr const char* LvpCancelledStatus = "Operation cancelled: set LVP to ON to program this part here";

} // namespace vexor::operations
