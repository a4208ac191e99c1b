// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_session.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "operations/cycle_wait.h"
#include "operations/device_operation.h"
#include "operations/power_up.h"

namespace vexor::operations {

namespace {

double VoltsAtStep(std::uint16_t step) {
    return step * hardware::VoltsPerStep;
}

bool StepFits(const catalogue::EnhancedPart& part, std::uint16_t step) {
    const double volts = VoltsAtStep(step);
    return volts >= part.vddMin && volts <= part.vddMax;
}

// The supply to volts; nothing sent when it is there already. The supply is given time to
// settle after a change.
bool MoveSupply(Session& s, float volts) {
    auto& lines = s.lines;
    const auto target = hardware::VddTargetStep(volts);
    if (target && *target == lines.VddStep()) return true;
    if (lines.SetVddLevel(volts) != hardware::VddLevelResult::Applied) {
        ReportSupplyOutOfRange(s, volts);
        return false;
    }
    lines.Delay(250);
    return true;
}

} // namespace

protocols::enhanced::Timing EnhancedTiming(const Session& s) {
    return {.gapUs = s.enhanced ? s.enhanced->commandGapUs : 1.0};
}

bool LevelFitsPart(const catalogue::EnhancedPart& part, float volts) {
    const auto step = hardware::VddTargetStep(volts);
    return step && StepFits(part, *step);
}

void ReportLevelOutsidePart(Session& s, float volts) {
    const auto& part = *s.enhanced;
    char text[160];
    std::snprintf(text, sizeof text, "Supply level %.2f V is outside the %s's range of %.2f-%.2f V",
                  static_cast<double>(volts), s.name.c_str(), static_cast<double>(part.vddMin),
                  static_cast<double>(part.vddMax));
    s.context.frontend.message(text, "Vexor 2 error", session::Icon::Critical);
}

bool EnterByKey(Session& s, std::optional<float> level, float settleMs, bool icspDelay) {
    auto& lines = s.lines;
    const catalogue::EnhancedPart part = s.enhanced.value_or(catalogue::DefaultEnhancedPart());
    // MCLR at 0 V for the whole session: the board holds it there with every VPP output off.
    lines.VppOn(false);
    lines.SetData(0);
    lines.SetClock(false);
    if (level) {
        if (!LevelFitsPart(part, *level)) {
            ReportLevelOutsidePart(s, *level);
            return false;
        }
        if (!MoveSupply(s, *level)) return false;
    } else if (!StepFits(part, lines.VddStep()) && !MoveSupply(s, part.cycleVdd)) {
        return false;
    }
    lines.Vdd(true);
    CycleWait(lines, std::max(settleMs, static_cast<float>(part.entryHoldUs * CycleMargin / 1000.0)));
    if (icspDelay && s.window().chkICSP.checked) lines.Delay(IcspDelayMs(s.window().cmbICSP.text));
    protocols::enhanced::EnterKeySequence(lines, EnhancedTiming(s));
    return true;
}

bool EnterForCycles(Session& s) {
    const float volts = s.enhanced.value_or(catalogue::DefaultEnhancedPart()).cycleVdd;
    return EnterByKey(s, volts, 50, true);
}

bool ReenterByKey(Session& s) {
    s.lines.PowerDown();
    s.lines.Delay(50);
    return EnterByKey(s, std::nullopt, 50);
}

SupplyRestore::~SupplyRestore() noexcept(false) {
    auto& lines = session_.lines;
    if (!session_.keyEntry() || lines.VddStep() == hardware::ResetStep) return;
    if (DevicePowered(lines)) lines.SwitchOff();
    // On the way out of a failure the program is ending already: the lines are off, and the
    // next start resets the supply.
    if (std::uncaught_exceptions() > uncaught_) return;
    (void)lines.SetVddLevel(5.0f);
}

} // namespace vexor::operations
