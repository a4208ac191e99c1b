// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/power_up.h"

#include <cstdio>
#include <cstdlib>

#include "operations/cycle_supply.h"
#include "operations/cycle_wait.h"
#include "operations/device_operation.h"
#include "operations/enhanced_session.h"

namespace vexor::operations {

namespace {

float ProgrammerVolts(const Session& s) {
    return static_cast<float>(s.lines.VddStep() * hardware::VoltsPerStep);
}

bool AboveCeiling(const Session& s, float volts) {
    return s.part.vddCeiling > 0 && volts > s.part.vddCeiling;
}

// The level counter's position for level; nullopt leaves it as it is. Empty optional inside
// the result: a level the programmer cannot produce.
struct Target {
    bool move = false;
    std::optional<std::uint16_t> step;
};

Target TargetOf(const Level& level) {
    if (!level) return {};
    if (*level == 5.0f) return {true, hardware::ResetStep};
    return {true, hardware::VddTargetStep(*level)};
}

void MoveLevel(Session& s, const Level& level) {
    (void)s.lines.SetVddLevel(*level); // range checked by the caller; 5.0 sends the reset pulse
}

} // namespace

std::optional<float> SafePowerUpLevel(const Session& s, std::optional<float> level) {
    const float volts = level
                            ? static_cast<float>(hardware::VddTargetStep(*level).value_or(255) * hardware::VoltsPerStep)
                            : ProgrammerVolts(s);
    if (AboveCeiling(s, volts)) return s.part.cycleVolts();
    return level;
}

Level ProgramLevel(const Session& s, bool erase) {
    return s.production() ? Level(s.part.cycleVolts()) : CycleSupplyLevel(s, erase);
}

bool EnterAt(Session& s, Level level) {
    auto& lines = s.lines;
    level = SafePowerUpLevel(s, level); // never above the part's supply ceiling
    const Target target = TargetOf(level);
    if (target.move && !target.step) {
        ReportSupplyOutOfRange(s, *level);
        return false;
    }
    const bool atLevel = !target.move || *target.step == lines.VddStep();
    if (lines.VddOn() && s.entryAtClock == lines.ClockRises() && atLevel) return true;
    if (DevicePowered(lines)) lines.PowerDown();
    lines.SetData(0);
    if (!atLevel) MoveLevel(s, level);
    CompareSupplyUp(s);
    s.entryAtClock = lines.ClockRises();
    return true;
}

bool PoweredAt(Session& s, Level level) {
    auto& lines = s.lines;
    level = SafePowerUpLevel(s, level);
    const Target target = TargetOf(level);
    if (target.move && !target.step) {
        ReportSupplyOutOfRange(s, *level);
        return false;
    }
    if (!lines.VddOn()) return EnterAt(s, level);
    s.entryAtClock.reset();
    if (!target.move || *target.step == lines.VddStep()) return true;
    // The reset pulse takes the counter straight to the 5.0 V position; pulses count it up.
    // Counting down would pass through the top of the range: the part goes off for that.
    if (*target.step != hardware::ResetStep && *target.step < lines.VddStep()) return EnterAt(s, level);
    MoveLevel(s, level);
    lines.WaitSettled();
    return true;
}

void KeepEntry(Session& s) {
    s.entryAtClock.reset();
    if (s.lines.VddOn()) s.entryAtClock = s.lines.ClockRises();
}

void Reenter(Session& s) {
    s.lines.PowerDown();
    CompareSupplyUp(s);
    s.entryAtClock = s.lines.ClockRises();
}

void RestSupply(Session& s, bool afterOperation) {
    auto& lines = s.lines;
    lines.PowerDown();
    s.entryAtClock.reset();
    if (lines.VddStep() != hardware::ResetStep) (void)lines.SetVddLevel(5.0f);
    if (afterOperation) lines.WaitSinceOff(lines.boardWaits().afterOperationMs);
}

void EnterProgramming(Session& s, float settleMs, bool icspDelay) {
    if (s.keyEntry()) {
        (void)EnterByKey(s, std::nullopt, settleMs, icspDelay);
        return;
    }
    auto& lines = s.lines;
    if (AboveCeiling(s, ProgrammerVolts(s))) {
        // The supply is moved below the part's ceiling while it is still off.
        (void)lines.SetVddLevel(s.part.cycleVolts());
        lines.Delay(250);
    }
    const bool quickVpp = s.part.vppWithinUs > 0; // VPP within a short time of VDD
    const bool wait18 = s.device().PinCount == 18 && !s.starts("16F81") && !s.starts("16C55") && !quickVpp;
    icspDelay = icspDelay && !quickVpp;
    lines.WaitSettled();
    if (s.vppFirst()) {
        lines.VppOn(true);
        CycleWait(lines, static_cast<float>(s.part.entryHoldUs / 1000.0));
        lines.Vdd(true);
    } else {
        lines.Vdd(true);
    }
    if (wait18) lines.Delay(lines.boardWaits().powerUp18PinMs);
    if (icspDelay && s.window().chkICSP.checked) lines.Delay(IcspDelayMs(s.window().cmbICSP.text));
    if (!s.vppFirst()) lines.VppOn(true);
    lines.Delay(settleMs);
}

void CompareSupplyUp(Session& s) {
    EnterProgramming(s, s.lines.boardWaits().powerUpMs, true);
    s.lines.SetData(0);
}

bool RefusedAboveCeiling(Session& s, float volts) {
    if (!AboveCeiling(s, static_cast<float>(hardware::VddTargetStep(volts).value_or(255) * hardware::VoltsPerStep)))
        return false;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Supply level %.2f V is above the %.1f V the %s takes by %s: nothing was run there",
                  static_cast<double>(volts), static_cast<double>(s.part.vddCeiling), s.name.c_str(),
                  std::string(s.part.document).c_str());
    s.context.frontend.message(text, "Vexor 2 error", session::Icon::Critical);
    return true;
}

void ReportSupplyOutOfRange(Session& s, float volts) {
    char text[96];
    std::snprintf(text, sizeof text, "Supply level %.2f V is outside the programmer's range",
                  static_cast<double>(volts));
    s.context.frontend.message(text, "Vexor 2 error", session::Icon::Critical);
}

float IcspDelayMs(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !(value > 0.0)) return 0.0f;
    return static_cast<float>(value);
}

} // namespace vexor::operations
