// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-memory rows and the ID words of CoreType 12 (12F683, 16F684, 16F688, 16F91X,
// 16F88X) and CoreType 14 (12F609/615, 16F610/616 and their HV versions, 16F716): the words of one
// row of the part's write latches are loaded with Increment Address between them, then one cycle
// writes the row: the self-timed Begin Programming 001000 on CoreType 12, Begin Programming
// 011000 for the part's TPROG ended by its own End Programming and TDIS on CoreType 14.

#include <cstdint>
#include <optional>

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

// Called with the device powered and its address counter at 0; leaves the counter at last + 1
// (data address 0). Rows the image leaves blank are stepped over. The last word of each written
// row is read back: a write failure names it.
PassResult MidRangeRows(Session& session, int last);

// The four ID words from 2000h (Load Configuration carries the first); the counter may stand
// anywhere. CoreType 12 writes them as one row; CoreType 14, whose configuration memory takes
// one word per cycle (DS41284C 4.1.1), one at a time. The address of the ID word that does not
// read back.
std::optional<std::uint32_t> MidRangeIdWords(Session& session);

// One cycle of the family for the word loaded at the current address, read back.
bool MidRangeWordCycle(Session& session, std::int32_t word);

} // namespace vexor::operations
