#include "operations/compare_steps.h"

#include "operations/code_protection.h"
#include "operations/power_up.h"
#include "session/error_log.h"

namespace vexor::operations {

bool MoveToCompareLevel(Session& s, SupplyLevel level, const char* minText, const char* maxText,
                        const char* normalText) {
    auto& status = s.window().txtStatus;
    if (level == SupplyLevel::Normal) {
        status.caption = normalText;
        return true;
    }
    const bool min = level == SupplyLevel::Min;
    const float volts = min ? s.context.VddMin : s.context.VddMax;
    status.caption = min ? minText : maxText;
    if (RefusedAboveCeiling(s, volts)) {
        s.context.VerifyFailed = true;
        return false;
    }
    if (s.lines.SetVddLevel(volts) == hardware::VddLevelResult::Applied) return true;
    ReportSupplyOutOfRange(s, volts);
    s.context.VerifyFailed = true;
    return false;
}

void CompareFinalStep(Session& s) {
    s.lines.VppOn(false);
    s.lines.Vdd(false);
    auto& bar = s.window().Barra;
    bar.percent = 0;
    bar.visible = false;
    (void)s.lines.SetVddLevel(5.0f);
}

std::string DifferenceCause(std::uint32_t read, std::int32_t expected) {
    return "The device holds " + HexAddress(read) + ", the buffer " + HexAddress(static_cast<std::uint32_t>(expected));
}

void ReportProgramDifference(Session& s, std::uint32_t address, std::uint16_t read, std::int32_t expected) {
    auto& c = s.context;
    c.VerifyFailed = true;
    // A code-protected part reads 0000h: that is what it has to say, not the difference.
    s.lines.VppOn(false);
    s.lines.Vdd(false);
    if (CodeProtectionTold(s)) {
        CompareFinalStep(s);
        return;
    }
    session::NoteFailure(c, session::ErrorLine::CompareDataError, address);
    if (c.QuietMode) {
        s.lines.VppOn(false);
        s.lines.Vdd(false);
        session::WriteErrorLog(c, session::ErrorLine::CompareDataError);
    }
    c.frontend.failure("PIC not equal at " + HexAddress(address), DifferenceCause(read, expected), "Vexor 2 error");
    CompareFinalStep(s);
}

} // namespace vexor::operations
