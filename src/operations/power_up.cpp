#include "operations/power_up.h"

#include <cstdio>
#include <cstdlib>

#include "operations/cycle_wait.h"
#include "operations/enhanced_session.h"

namespace vexor::operations {

namespace {

float ProgrammerVolts(const Session& s) {
    return static_cast<float>(s.lines.VddStep() * hardware::VoltsPerStep);
}

bool AboveCeiling(const Session& s, float volts) {
    return s.part.vddCeiling > 0 && volts > s.part.vddCeiling;
}

} // namespace

std::optional<float> SafePowerUpLevel(const Session& s, std::optional<float> level) {
    const float volts = level
                            ? static_cast<float>(hardware::VddTargetStep(*level).value_or(255) * hardware::VoltsPerStep)
                            : ProgrammerVolts(s);
    if (AboveCeiling(s, volts)) return s.part.cycleVolts();
    return level;
}

bool PowerUpDevice(Session& s, std::optional<float> level, const std::vector<std::string>& waitExempt, float settle) {
    // A part entered by its key sequence never gets VPP, whatever path reaches its power-up.
    if (s.keyEntry()) return EnterByKey(s, level, settle, true);
    // A part whose document asks VPP within a short time of VDD is not kept waiting between them.
    std::vector<std::string> exempt = waitExempt;
    if (s.part.vppWithinUs > 0) exempt.push_back(s.name);
    // A part damaged above its ceiling never gets its supply above it.
    level = SafePowerUpLevel(s, level);
    if (s.lines.PowerUp(level, exempt, s.vppFirst(), settle) == hardware::VddLevelResult::Applied) return true;
    ReportSupplyOutOfRange(s, level.value_or(0.0f));
    return false;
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
    if (s.vppFirst()) {
        lines.VppOn(true);
        CycleWait(lines, static_cast<float>(s.part.entryHoldUs / 1000.0));
        lines.Vdd(true);
    } else {
        lines.Vdd(true);
    }
    if (wait18) lines.Delay(100);
    if (icspDelay && s.window().chkICSP.checked) lines.Delay(IcspDelayMs(s.window().cmbICSP.text));
    if (!s.vppFirst()) lines.VppOn(true);
    lines.Delay(settleMs);
}

void CompareSupplyUp(Session& s) {
    EnterProgramming(s, 100, true);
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
