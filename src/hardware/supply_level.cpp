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
    if (volts == 5.0f) {
        // 250 ms low: two and a half times the 100 ms after which the board takes a low step
        // line as the reset, so that a slow timer on the board still does.
        setBit(StepLine, false);
        vddStep_ = ResetStep;
        Delay(250);
        setBit(StepLine, true);
        levelSettleMs_ = LevelFallSettleMs;
        return VddLevelResult::Applied;
    }
    const auto target = VddTargetStep(volts);
    if (!target) return VddLevelResult::OutOfRange;
    stepTo(*target);
    return VddLevelResult::Applied;
}

VddLevelResult Lines::MoveVddLevel(float volts) {
    // The counter only counts up: from above 5.0 V the reset pulse is the way back.
    if (volts == 5.0f && vddStep_ > ResetStep) return SetVddLevel(volts);
    const auto target = volts == 5.0f ? std::optional<std::uint16_t>(ResetStep) : VddTargetStep(volts);
    if (!target) return VddLevelResult::OutOfRange;
    stepTo(*target);
    return VddLevelResult::Applied;
}

void Lines::stepTo(std::uint16_t target) {
    levelSettleMs_ = target == vddStep_ ? 0.0f : target > vddStep_ ? LevelRiseSettleMs : LevelFallSettleMs;
    while (vddStep_ != target) {
        setBit(StepLine, false);
        setBit(StepLine, true);
        vddStep_ = static_cast<std::uint16_t>((vddStep_ + 1) % 256);
    }
}

} // namespace vexor::hardware
