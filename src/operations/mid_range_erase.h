// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The erase of CoreType 12 with the factory calibration words kept.

#include "operations/calibration_loss.h"
#include "operations/session.h"

namespace vexor::operations {

// With the device in programming mode: the calibration words after the configuration word(s)
// are read, Bulk Erase Program 001001 and Bulk Erase Data 001011 run with the counter in
// configuration memory (taking the IDs and the configuration word(s) too), and a calibration
// word the erase left erased is written back. Leaves the device powered. Returns the
// calibration words that do not read back as they were before the erase, with their values.
// Without eraseData the data memory keeps its content (Bulk Erase Data is not sent).
CalibrationLosses EraseMidRange(Session& session, bool eraseData = true);

} // namespace vexor::operations
