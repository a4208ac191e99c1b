// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/cycle_wait.h"

namespace vexor::operations {

void CycleWait(hardware::Lines& lines, float ms) {
    lines.WaitAtLeast(ms);
}

void DocumentWait(hardware::Lines& lines, double documentMs, float fallbackMs) {
    CycleWait(lines, documentMs > 0 ? static_cast<float>(documentMs * CycleMargin) : fallbackMs);
}

} // namespace vexor::operations
