// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Erasing and blank-checking an enhanced mid-range part.

#include "operations/calibration_loss.h"
#include "operations/session.h"

namespace vexor::operations {

// The erase of Figure 5-8 in a session of its own at the part's cycle level (at least the 2.7 V
// a bulk erase needs): Load Configuration (the counter at 8000h), Bulk Erase Program Memory
// (program memory, configuration words, user IDs, and the data EEPROM when CPD is on), then,
// with eraseData, Bulk Erase Data Memory; TERAB after each. The calibration words take no part
// in erases (section 3.4) and cannot be written: they are read before and after, and a word
// that changed is returned with the value it held. Powers down at its end.
CalibrationLosses EnhancedErase(Session& session, bool eraseData);

// With the part in programming mode at address 0: whether program memory 0..last reads blank.
bool EnhancedReadsBlank(Session& session, int last);

} // namespace vexor::operations
