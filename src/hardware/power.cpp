// Idle state, power-up into programming mode and power-down.
#include "hardware/lines.h"

#include "hardware/supply_settle.h"

#include <string_view>

namespace vexor::hardware {

void Lines::InitLines() {
    portLatch_ = 0x3C;
    write();
    Vdd(false);
    VppOn(false);
    Delay(250);
    portLatch_ = static_cast<std::uint8_t>(portLatch_ + StepLine);
    write();
    vddStep_ = ResetStep;
}

VddLevelResult Lines::PowerUp(std::optional<float> level, const std::vector<std::string>& waitExempt, bool vppFirst,
                              float settle) {
    // Check the level before any line moves, so that a refused level never leaves VPP on
    // without the supply.
    if (level && *level != 5.0f && !VddTargetStep(*level)) return VddLevelResult::OutOfRange;

    const std::string_view name(deviceName_);
    if (vppFirst) {
        // MCLR at VIHH before the part has a supply: it never starts its own program. The
        // supply follows after at least one unit (the documents ask a few microseconds).
        VppOn(true);
        UnitDelay();
    }
    if (level) {
        (void)MoveVddLevel(*level); // range checked above
        WaitAtLeast(LevelSettleMs());
    }
    Vdd(true);
    if (pinCount_ == 18) {
        // VDD steady before MCLR rises, as the 18-pin parts' documents enter programming mode.
        bool exempt = false;
        for (const auto& prefix : waitExempt) exempt = exempt || name.starts_with(prefix);
        if (!exempt) WaitAtLeast(SupplyOnSettleMs);
    }
    if (icspTicked_) Delay(icspDelayMs_);
    if (!vppFirst) VppOn(true);
    WaitAtLeast(settle);
    return VddLevelResult::Applied;
}

void Lines::PowerDown() {
    VppOn(false);
    Vdd(false);
}

void Lines::SwitchOff() {
    portLatch_ = static_cast<std::uint8_t>(portLatch_ | Vpp1Line | Vpp2Line | Vpp3Line);
    write();
    const bool wasOn = (portLatch_ & VddLine) == 0;
    portLatch_ = static_cast<std::uint8_t>((portLatch_ | VddLine) & ~(DataLine | ClockLine));
    write();
    if (wasOn) supplyOffAtMs_ = clock_->milliseconds();
}

} // namespace vexor::hardware
