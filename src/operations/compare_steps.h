// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps every compare procedure shares: the part powered at the level it compares at, and
// the ends of its paths.

#include "operations/compare.h"
#include <string>

#include "operations/session.h"

namespace vexor::operations {

// The status text of a compare and the part powered at its level (operations/power_up.h):
// entered afresh (fromEntry: the compare walks memory from where an entry puts the counter)
// or as it is. False (message shown, VerifyFailed set: the compare counts as failed) when the
// programmer cannot produce the level; nothing is switched then.
bool PowerToCompare(Session& session, SupplyLevel level, bool fromEntry, const char* minText, const char* maxText,
                    const char* normalText);

// The end of a compare that found a difference (or could not run): supply and programming
// voltage off, the progress bar empty and hidden, the supply level back at its 5.0 V position.
void CompareFinalStep(Session& session);
// The end of a compare that found none: the progress bar empty and hidden; the part stays
// powered at its level for the next step of the operation, whose end switches it off.
void CompareDone(Session& session);

// A program word that differs from the image ends the compare: VerifyFailed, in quiet mode the
// device off and "Compare data error" in the error log (the program then ends); otherwise
// "PIC not equal at ADDRh" with both words as its cause, and the final step.
// "The device holds READh, the buffer EXPECTEDh": the cause line of a difference.
std::string DifferenceCause(std::uint32_t read, std::int32_t expected);
void ReportProgramDifference(Session& session, std::uint32_t address, std::uint16_t read, std::int32_t expected);

} // namespace vexor::operations
