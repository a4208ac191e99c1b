#include "operations/cycle_wait.h"

#include <cmath>

namespace vexor::operations {

void CycleWait(hardware::Lines& lines, float ms) {
    if (ms >= 20.0f) {
        lines.Delay(ms);
        return;
    }
    const auto units = static_cast<int>(std::ceil(static_cast<double>(ms) / UnitMs - 1e-9));
    for (int i = 0; i < units; ++i) lines.UnitDelay();
}

void DocumentWait(hardware::Lines& lines, double documentMs, float fallbackMs) {
    CycleWait(lines, documentMs > 0 ? static_cast<float>(documentMs * CycleMargin) : fallbackMs);
}

} // namespace vexor::operations
