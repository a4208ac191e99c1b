#pragma once
// The erase of CoreType 12 with the factory calibration words kept.

#include <cstdint>
#include <optional>

#include "operations/session.h"

namespace vexor::operations {

// With the device in programming mode: the calibration words after the configuration word(s)
// are read, Bulk Erase Program 001001 and Bulk Erase Data 001011 run with the counter in
// configuration memory (taking the IDs and the configuration word(s) too), and a calibration
// word the erase left erased is written back. Leaves the device powered. Returns the address
// of a calibration word that does not read back as it was before the erase. Without eraseData
// the data memory keeps its content (Bulk Erase Data is not sent).
std::optional<std::uint32_t> EraseMidRange(Session& session, bool eraseData = true);

} // namespace vexor::operations
