// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WriteFuses: programs the configuration word with the family's algorithm and reports whether
// it took. Leaves the device powered; the caller powers it down.

#include <cstdint>
#include <optional>

#include "operations/session.h"

namespace vexor::operations {

// True when the word was written and (where the family reads it back) read back as expected.
// savedBandGap: the factory bits 12-13 of a ConfigFamily 21 part (12F629/675) as the erase
// operation read them before it erased. Without one, the bits are read from the device's
// configuration word just before it is written, so that the factory calibration is written
// back rather than cleared.
bool WriteFuses(Session& session, std::optional<std::int32_t> savedBandGap = std::nullopt);

} // namespace vexor::operations
