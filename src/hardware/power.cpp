// SPDX-License-Identifier: GPL-3.0-or-later
// Idle state, power-up into programming mode and power-down.
#include "hardware/lines.h"

#include <cmath>
#include <string_view>

namespace vexor::hardware {

void Lines::InitLines() {
    portLatch_ = 0x3C;
    write();
    Vdd(false);
    VppOn(false);
    Delay(waits_.resetPulseMs);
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
        (void)SetVddLevel(*level); // range checked above
        Delay(waits_.levelChangeMs);
    }
    WaitSettled();
    Vdd(true);
    if (pinCount_ == 18) {
        bool exempt = false;
        for (const auto& prefix : waitExempt) exempt = exempt || name.starts_with(prefix);
        if (!exempt) Delay(waits_.powerUp18PinMs);
    }
    if (icspTicked_) Delay(icspDelayMs_);
    if (!vppFirst) VppOn(true);
    Delay(settle);
    return VddLevelResult::Applied;
}

void Lines::PowerDown() {
    VppOn(false);
    Vdd(false);
}

namespace {

// What is left of ms since the clock read `since` (0 when it has passed or was never read).
// The clock counts whole milliseconds: `since` may have been read up to one before the moment
// it stands for, and a wait ends on a whole millisecond of the clock (Delay) up to one short of
// its length from now. One more than the difference makes up for both, so that at least ms
// have passed when the wait ends.
float Left(std::uint32_t now, const std::optional<std::uint32_t>& since, float ms) {
    if (!since) return 0.0f;
    // An unsigned difference: right across the clock's wrap.
    const auto passed = static_cast<float>(static_cast<std::uint32_t>(now - *since));
    const float whole = std::ceil(ms);
    if (passed > whole) return 0.0f;
    return whole - passed + 1.0f;
}

} // namespace

void Lines::WaitSettled() {
    const std::uint32_t now = clock_->milliseconds();
    const float off = VddOn() ? 0.0f : Left(now, offAtMs_, waits_.powerOffMs);
    const float level = Left(now, levelAtMs_, waits_.levelChangeMs);
    const float wait = off > level ? off : level;
    if (wait > 0.0f) WaitAtLeast(wait);
}

void Lines::WaitSinceOff(float ms) {
    const float wait = Left(clock_->milliseconds(), offAtMs_, ms);
    if (wait > 0.0f) WaitAtLeast(wait);
}

void Lines::SwitchOff() {
    const bool wasOn = VddOn();
    portLatch_ = static_cast<std::uint8_t>(portLatch_ | Vpp1Line | Vpp2Line | Vpp3Line);
    write();
    portLatch_ = static_cast<std::uint8_t>((portLatch_ | VddLine) & ~(DataLine | ClockLine));
    write();
    // The next power-up waits out the board's power-off time from here too.
    if (wasOn) offAtMs_ = clock_->milliseconds();
}

} // namespace vexor::hardware
