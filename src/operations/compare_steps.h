#pragma once
// The steps every compare procedure shares: moving the supply to the level it compares at, and
// the final step of every path.

#include "operations/compare.h"
#include "operations/session.h"

namespace vexor::operations {

// The supply level and the status text of a compare. False (message shown, VerifyFailed set:
// the compare counts as failed) when the programmer cannot produce the level; nothing is sent.
bool MoveToCompareLevel(Session& session, SupplyLevel level, const char* minText, const char* maxText,
                        const char* normalText);

// Supply and programming voltage off, the progress bar empty and hidden, the supply level back
// at its 5.0 V position.
void CompareFinalStep(Session& session);

// A program word that differs from the image ends the compare: VerifyFailed, in quiet mode the
// device off and "Compare data error" in the error log (the program then ends); otherwise
// "PIC not equal at ADDRh" and the final step.
void ReportProgramDifference(Session& session, std::uint32_t address);

} // namespace vexor::operations
