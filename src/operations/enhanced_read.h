// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Read of an enhanced mid-range part, inside the Read command's session (entered by the key):
// program memory, the data EEPROM, the user IDs, the device ID and both configuration words into
// the image.

#include <cstdint>

#include "operations/session.h"

namespace vexor::operations {

// quick: the configuration memory alone (user IDs, device ID, configuration words). Shows the
// silicon revision in txtCal. Returns the device ID word (8006h).
std::uint16_t EnhancedReadMemories(Session& session, bool quick);

} // namespace vexor::operations
