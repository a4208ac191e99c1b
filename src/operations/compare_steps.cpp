// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/compare_steps.h"

#include "operations/code_protection.h"
#include "operations/power_up.h"
#include "session/error_log.h"

namespace vexor::operations {

bool PowerToCompare(Session& s, SupplyLevel level, bool fromEntry, const char* minText, const char* maxText,
                    const char* normalText) {
    auto& status = s.window().txtStatus;
    Level volts;
    switch (level) {
    case SupplyLevel::Normal:
        status.caption = normalText;
        break;
    case SupplyLevel::Min:
        status.caption = minText;
        volts = s.context.VddMin;
        break;
    case SupplyLevel::Max:
        status.caption = maxText;
        volts = s.context.VddMax;
        break;
    }
    // A level above the supply ceiling of the part (VDD max of production mode on the HV parts)
    // is refused, with the verify failed: the part is never taken there.
    if (volts && RefusedAboveCeiling(s, *volts)) {
        s.context.VerifyFailed = true;
        return false;
    }
    if (fromEntry ? EnterAt(s, volts) : PoweredAt(s, volts)) return true;
    s.context.VerifyFailed = true;
    return false;
}

void CompareFinalStep(Session& s) {
    auto& bar = s.window().Barra;
    bar.percent = 0;
    bar.visible = false;
    RestSupply(s, false);
}

void CompareDone(Session& s) {
    auto& bar = s.window().Barra;
    bar.percent = 0;
    bar.visible = false;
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
