// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compare procedures of the 12- and 14-bit PICs. Each has the part powered at its own
// supply level (entered afresh where it walks memory from the start: operations/power_up.h)
// and compares; a compare that finds no difference leaves the part powered for the next step,
// and the operation's end switches it off. One that finds a difference switches it off and
// leaves the supply at the 5.0 V position. The outcome is the message shown and VerifyFailed;
// in quiet mode a difference writes its error-log line and ends the program instead.

#include "operations/session.h"
#include "session/context.h"

#include <vector>

namespace vexor::operations {

enum class SupplyLevel { Normal, Min, Max };

// Program memory, the data EEPROM (see ComparesDataMemory) and the four ID words. Clears
// VerifyFailed first; sets it on a difference, whose address goes to Session::differingAt (a
// data byte i as 2100h + i).
void CompareProgram(Session& session, SupplyLevel level);
// The configuration word(s). Sets VerifyFailed and Session::differingAt on a difference.
void CompareFuses(Session& session, SupplyLevel level);

// The data EEPROM is compared when "Write EE Data" is ticked on a 14-bit flash part that has
// one (a quiet run ticks it when the loaded file holds data-EEPROM content).
bool ComparesDataMemory(const Session& session);

// The levels a verify runs at: "min" then "max" in production mode, "normal" otherwise.
std::vector<SupplyLevel> VerifyLevels(const Session& session);

} // namespace vexor::operations
