// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compare procedures of the enhanced mid-range parts, behind CompareProgram and CompareFuses
// (operations/compare.h), with the same outcome: the message, VerifyFailed, Session::differingAt
// and in quiet mode the error-log line and the end. Each is a session of its own, entered by the
// key at the supply level the compare runs at (refused when the part does not take it).

#include "operations/compare.h"

namespace vexor::operations {

// Program memory, the data EEPROM when compared (ComparesDataMemory; a byte i differing is at
// F000h + i) and the user IDs (8000h-8003h).
void EnhancedCompareProgram(Session& session, SupplyLevel level);

// Both configuration words (8007h, 8008h), in the bits the part implements. A word 2 that
// differs only in LVP, kept on by the part although the image clears it, is told as such: a part
// entered by its low-voltage key cannot clear LVP.
void EnhancedCompareFuses(Session& session, SupplyLevel level);

inline constexpr const char* LvpKeptMessage =
    "The part keeps LVP on (configuration word 2 at 8008h): a part entered by its low-voltage key "
    "cannot clear LVP, and this programmer cannot give it the 8-9 V on MCLR that can. Set LVP to ON "
    "in the fuse panel to program it here";

} // namespace vexor::operations
