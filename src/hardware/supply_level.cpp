// SPDX-License-Identifier: GPL-3.0-or-later
// The stepped supply: moving the programmer's level counter to a requested voltage.
#include "hardware/lines.h"

#include <cmath>

namespace vexor::hardware {

std::optional<std::uint16_t> VddTargetStep(float volts) {
    const double steps = std::nearbyint(static_cast<double>(volts) / VoltsPerStep);
    if (!(steps >= 0.0 && steps <= 255.0)) return std::nullopt;
    return static_cast<std::uint16_t>(steps);
}

VddLevelResult Lines::SetVddLevel(float volts) {
    if (volts == 5.0f) {
        setBit(StepLine, false);
        vddStep_ = ResetStep;
        Delay(waits_.resetPulseMs);
        setBit(StepLine, true);
        levelAtMs_ = clock_->milliseconds();
        return VddLevelResult::Applied;
    }
    const auto target = VddTargetStep(volts);
    if (!target) return VddLevelResult::OutOfRange;
    if (vddStep_ == *target) return VddLevelResult::Applied;
    while (vddStep_ != *target) {
        setBit(StepLine, false);
        setBit(StepLine, true);
        vddStep_ = static_cast<std::uint16_t>((vddStep_ + 1) % 256);
    }
    levelAtMs_ = clock_->milliseconds();
    return VddLevelResult::Applied;
}

} // namespace vexor::hardware
