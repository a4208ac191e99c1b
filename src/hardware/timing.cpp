// The time base: calibration of the busy-wait unit, the unit delay and the millisecond wait.
#include "hardware/lines.h"

#include <cmath>

namespace vexor::hardware {

void Lines::CalibrateTiming() {
    const std::uint32_t start = clock_->milliseconds();
    std::int64_t count = 0;
    // Unsigned difference: correct across the 32-bit wrap.
    while (static_cast<std::uint32_t>(clock_->milliseconds() - start) <= 1000) ++count;
    const double units = std::nearbyint(static_cast<double>(count) / 12000.0);
    timingUnit_ = units > 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(units);
}

void Lines::UnitDelay() {
    clock_->readAndDiscard(timingUnit_);
}

void Lines::Delay(float ms) {
    if (!(ms > 0.0f)) return; // also NaN
    if (ms >= 20.0f) {
        // Longest wait the 32-bit clock can tell apart from the past.
        const double whole = std::floor(std::fmin(static_cast<double>(ms), 2147483647.0));
        const std::uint32_t target = clock_->milliseconds() + static_cast<std::uint32_t>(whole);
        // Signed difference: the target is still ahead while it is negative, across the wrap.
        while (static_cast<std::int32_t>(clock_->milliseconds() - target) < 0) {
            if (processEvents_) processEvents_();
            clock_->idleUntil(target);
        }
        return;
    }
    const auto n = static_cast<int>(std::nearbyint(static_cast<double>(ms) * 10.0));
    for (int i = 1; i < n; ++i) UnitDelay();
}

} // namespace vexor::hardware
