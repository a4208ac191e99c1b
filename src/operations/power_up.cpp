#include "operations/power_up.h"

#include <cstdio>
#include <cstdlib>

#include "operations/cycle_wait.h"
#include "operations/enhanced_session.h"

namespace vexor::operations {

bool PowerUpDevice(Session& s, std::optional<float> level, const std::vector<std::string>& waitExempt, float settle) {
    // A part entered by its key sequence never gets VPP, whatever path reaches its power-up.
    if (s.keyEntry()) return EnterByKey(s, level, settle, true);
    // A part whose document asks VPP within a short time of VDD is not kept waiting between them.
    std::vector<std::string> exempt = waitExempt;
    if (s.part.vppWithinUs > 0) exempt.push_back(s.name);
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
