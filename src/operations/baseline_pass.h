// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program pass of the erasable 12-bit family (CoreType 11): program memory one word per
// cycle (or a row of the part's write latches per cycle), the flash data memory after it on the
// parts that have one, the calibration word left as the chip holds it, the ID words after them,
// then verify, the configuration word and its verify. The family always verifies; "Turbo Mode" has no effect.

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

// Called with the device powered and its address counter at the configuration word.
PassResult BaselinePass(Session& session);

} // namespace vexor::operations
