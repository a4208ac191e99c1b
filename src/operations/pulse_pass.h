// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-memory pass of the pulse-programmed families (12-bit core 4, 14-bit cores 2 and
// 3): each word programmed with short pulses until it reads back, then over-programmed with
// three times (12-bit: eleven times) as many pulses; the ID words; the verify at the mode's
// levels; the configuration word and its verify. "Turbo Mode" drops the over-programming and
// both verifies.

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

// Called with the device powered and its address counter at the reset address.
PassResult PulseProgrammedPass(Session& session);

// The calibration sum of the "14000": the cycle table's entries 0xFC0..0xFFF summed as signed
// 16-bit values, 0 replaced by 1, then the remainder of a division by 65536 (keeping the sign).
// The words above 0xFBF are skipped while it is 0.
long CalibrationSum(const image::MemoryImage& image);

} // namespace vexor::operations
