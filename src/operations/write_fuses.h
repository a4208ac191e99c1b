#pragma once
// WriteFuses: programs the configuration word with the family's algorithm and reports whether
// it took. Leaves the device powered; the caller powers it down.

#include <cstdint>

#include "operations/session.h"

namespace vexor::operations {

// True when the word was written and (where the family reads it back) read back as expected.
// SavedBandGap: the factory bits 12-13 kept for ConfigFamily 21 parts (the erase operation
// reads them before it erases); 0 until then.
bool WriteFuses(Session& session, std::int32_t savedBandGap = 0);

} // namespace vexor::operations
