#pragma once
// The program-memory rows and the ID words of CoreType 12 (12F683, 16F684, 16F688, 16F91X,
// 16F88X): the words of one row of the part's write latches are loaded with Increment Address
// between them, then one self-timed Begin Programming 001000 writes the row.

#include <cstdint>
#include <optional>

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

// Called with the device powered and its address counter at 0; leaves the counter at last + 1
// (data address 0). Rows the image leaves blank are stepped over. The last word of each written
// row is read back: a write failure names it.
PassResult MidRangeRows(Session& session, int last);

// The four ID words as one row from 2000h (Load Configuration carries the first); the counter
// may stand anywhere. The address of the last ID word when it does not read back.
std::optional<std::uint32_t> MidRangeIdWords(Session& session);

// One self-timed Begin Programming 001000 of the word loaded at the current address, read back.
bool MidRangeWordCycle(Session& session, std::int32_t word);

} // namespace vexor::operations
