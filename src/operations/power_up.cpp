#include "operations/power_up.h"

#include <cstdio>
#include <cstdlib>

namespace vexor::operations {

bool PowerUpDevice(Session& s, std::optional<float> level, const std::vector<std::string>& waitExempt, float settle) {
    if (s.lines.PowerUp(level, waitExempt, true, settle) == hardware::VddLevelResult::Applied) return true;
    ReportSupplyOutOfRange(s, level.value_or(0.0f));
    return false;
}

void CompareSupplyUp(Session& s) {
    auto& lines = s.lines;
    lines.Vdd(true);
    if (s.device().PinCount == 18 && !s.starts("16F81") && !s.starts("16C55")) lines.Delay(100);
    if (s.window().chkICSP.checked) lines.Delay(IcspDelayMs(s.window().cmbICSP.text));
    lines.VppOn(true);
    lines.Delay(100);
    lines.SetData(0);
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
