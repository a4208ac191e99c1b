#pragma once
// The steps every compare procedure shares: moving the supply to the level it compares at, and
// the final step of every path.

#include "operations/compare.h"
#include <string>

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
// "PIC not equal at ADDRh" with both words as its cause, and the final step.
// "The device holds READh, the buffer EXPECTEDh": the cause line of a difference.
std::string DifferenceCause(std::uint32_t read, std::int32_t expected);
void ReportProgramDifference(Session& session, std::uint32_t address, std::uint16_t read, std::int32_t expected);

} // namespace vexor::operations
