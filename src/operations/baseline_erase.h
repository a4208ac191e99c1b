// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bulk Erase of the erasable 12-bit family (CoreType 11) with its factory calibration kept:
// the calibration word at the last program address and, on the parts whose programming table
// says so, its backup right after the ID words are read before the erase and written back
// after it.

#include "operations/calibration_loss.h"
#include "operations/session.h"

namespace vexor::operations {

// With the device in programming mode and its address counter at the configuration word, or,
// with counterAt, at that program address (a blank test of the same session left it there;
// the calibration word must not lie behind it; a part with flash data memory is entered again
// instead). The erase runs from the ID region, so it takes program memory, the configuration
// word, the ID words and the backup (the parts with flash data memory are erased from the
// configuration word, the data memory and the ID region in turn, which takes the same and the
// data memory); the part is then entered again (its counter back at the configuration word)
// and the calibration words read before are written back, unless keepCalibration is false.
// Both words are written back even when the first does not take. With writeBackLater they are
// left to the program pass that follows in a session of its own (Session::calibrationBack) and
// the part is not entered again. The device is left powered. Returns the calibration words
// that did not read back after they were written back, with the value each should hold.
CalibrationLosses EraseBaseline(Session& session, bool keepCalibration,
                                std::optional<std::uint32_t> counterAt = std::nullopt, bool writeBackLater = false);

} // namespace vexor::operations
