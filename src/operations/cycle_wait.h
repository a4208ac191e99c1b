// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait of a programming cycle: at least the milliseconds the algorithm names.
//
// Delay(ms) below 20 ms busy-waits round(ms x 10) - 1 units, and the calibration makes one
// unit 1001/12000 ms (the clock reads of 1001 ms divided by 12000), so Delay(1) lasts 0.75 ms
// and Delay(8) 6.6 ms: shorter than the programming times of the parts' programming
// documents (1 ms minimum for the externally timed cycles, up to 8 ms for the self-timed
// ones), and a cycle cut short leaves the cells unprogrammed. The programming cycles therefore
// wait through this function, which busy-waits the calibrated clock reads of the full time
// (Lines::WaitMicroseconds) rather than whole units, so that a 1 ms cycle waits 1 ms and not
// 12 units.

#include "hardware/lines.h"

namespace vexor::operations {

// Milliseconds of one calibrated unit.
inline constexpr double UnitMs = 1001.0 / 12000.0;

// ms >= 20: Delay(ms). Otherwise WaitMicroseconds(ms x 1000).
void CycleWait(hardware::Lines& lines, float ms);

// The margin on a programming document's minimum time: 10 %.
inline constexpr double CycleMargin = 1.1;
// CycleWait of documentMs with the margin; fallbackMs (as it is) when documentMs is 0.
void DocumentWait(hardware::Lines& lines, double documentMs, float fallbackMs);

} // namespace vexor::operations
