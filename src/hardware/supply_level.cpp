// The stepped supply: moving the programmer's level counter to a requested voltage.
#include "hardware/lines.h"

#include "hardware/supply_settle.h"

#include <cmath>

namespace vexor::hardware {

std::optional<std::uint16_t> VddTargetStep(float volts) {
    const double steps = std::nearbyint(static_cast<double>(volts) / VoltsPerStep);
    if (!(steps >= 0.0 && steps <= 255.0)) return std::nullopt;
    return static_cast<std::uint16_t>(steps);
}

VddLevelResult Lines::SetVddLevel(float volts) {
    if (volts == 5.0f && vddStep_ > ResetStep) {
        // The counter only counts up: from above, the long low pulse is the way back.
        setBit(StepLine, false);
        vddStep_ = ResetStep;
        Delay(250);
        setBit(StepLine, true);
        levelSettleMs_ = LevelFallSettleMs;
        return VddLevelResult::Applied;
    }
    const auto target = volts == 5.0f ? std::optional<std::uint16_t>(ResetStep) : VddTargetStep(volts);
    if (!target) return VddLevelResult::OutOfRange;
    levelSettleMs_ = *target == vddStep_ ? 0.0f : *target > vddStep_ ? LevelRiseSettleMs : LevelFallSettleMs;
    while (vddStep_ != *target) {
        setBit(StepLine, false);
        setBit(StepLine, true);
        vddStep_ = static_cast<std::uint16_t>((vddStep_ + 1) % 256);
    }
    return VddLevelResult::Applied;
}

} // namespace vexor::hardware
