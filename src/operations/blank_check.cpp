// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/blank_check.h"

#include <algorithm>

#include "operations/code_protection.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_read_ops.h"
#include "operations/enhanced_erase.h"
#include "operations/enhanced_session.h"
#include "operations/no_port.h"
#include "operations/pic18_read.h"
#include "operations/power_up.h"
#include "operations/result_status.h"
#include "protocols/icsp.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

// The factory calibration word the check leaves out.
std::optional<std::uint32_t> CalibrationAt(const session::Context& c) {
    const auto part = catalogue::FindPartProgramming(c.window.panelDevice.caption);
    return CalibrationWordAddress(c.DeviceRecord, part.value_or(catalogue::PartProgramming{}));
}

// The last address the check examines; 0 or less means there is nothing to check. A calibration
// word at the last address is left out here, one before flash data memory in ReadsBlank.
int LastTested(const session::Context& c) {
    int n = static_cast<std::int16_t>(c.DeviceRecord.LastProgramAddress);
    const auto calibration = CalibrationAt(c);
    if (calibration && static_cast<int>(*calibration) == n) n = n - 1;
    if (c.window.panelDevice.caption == "14000") n = 0xFBF;
    return n;
}

void HideProgress(session::WindowModel& w) {
    w.Barra.percent = 0;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.txtStatus.caption.clear();
}

// With the device powered: true when every word 0..n reads blank.
bool ReadsBlank(Session& s, int n) {
    if (s.core == catalogue::CorePic18) return Pic18ReadsBlank(s, n); // table reads, FFFFh erased
    if (s.keyEntry()) return EnhancedReadsBlank(s, n);
    auto& lines = s.lines;
    std::uint16_t blank = 0x3FFF;
    if (catalogue::IsTwelveBit(s.core)) {
        p::IncrementAddress(lines); // over the configuration word at the reset address
        blank = 0xFFF;
    }
    const auto calibration = CalibrationWordAddress(s);
    for (int i = 0; i <= n; ++i) {
        s.pacer.poll();
        if (i % 100 == 0) s.window().Barra.percent = static_cast<int>(RoundHalfEven(100.0 * i / n));
        if (calibration && static_cast<std::uint32_t>(i) == *calibration) {
            p::IncrementAddress(lines);
            continue;
        }
        if (p::ReadData(lines, s.icsp) != blank) return false;
        p::IncrementAddress(lines);
    }
    return true;
}

} // namespace

namespace {

BlankResult Check(session::Context& c) {
    auto& w = c.window;
    if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
        switch (BlankEEP(c)) {
        case EepromBlank::Blank:
            return BlankResult::Blank;
        case EepromBlank::NotBlank:
            return BlankResult::NotBlank;
        case EepromBlank::NoAnswer:
            break;
        }
        return BlankResult::NotChecked;
    }

    const int n = LastTested(c);
    if (n <= 0) {
        c.frontend.message("Select Processor", "Vexor error", session::Icon::Exclamation);
        HideProgress(w);
        return BlankResult::NotChecked;
    }
    DeviceOperation operation(c);
    Session s(c);
    const SupplyRestore restore(s);
    auto& lines = s.lines;
    w.Barra.percent = 0;
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "Testing blank...";
    lines.SetData(0);
    const bool production = s.production();
    if (production) {
        const bool partTakesIt = !s.keyEntry() || LevelFitsPart(*s.enhanced, c.VddMin);
        if (!partTakesIt) ReportLevelOutsidePart(s, c.VddMin);
        if (!partTakesIt || lines.SetVddLevel(c.VddMin) != hardware::VddLevelResult::Applied) {
            if (partTakesIt) ReportSupplyOutOfRange(s, c.VddMin);
            HideProgress(w);
            if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::EraseError);
            return BlankResult::NotChecked;
        }
        lines.Delay(500);
    }
    EnterProgramming(s, 100, false);
    lines.SetData(0);

    const bool blank = ReadsBlank(s, n);
    // An empty socket reads blank, and a chip of another part tells nothing about this one:
    // the part's ID is checked in the same session (the chip is switched off first when it
    // answers otherwise).
    const SessionIdentity identity = CheckIdentityPowered(s);
    lines.PowerDown();
    // A code-protected part reads 0000h: it is not blank, and that is the reason to tell. Its
    // configuration is read at the same supply as the rest.
    const bool protectedPart = identity != SessionIdentity::Refused && !blank && ReadsCodeProtected(s);
    if (production) (void)lines.SetVddLevel(5.0f); // the reset pulse: always in range
    if (identity == SessionIdentity::Refused) {
        HideProgress(w);
        return BlankResult::NotChecked;
    }
    if (protectedPart) {
        TellCodeProtected(c);
        HideProgress(w);
        return BlankResult::NotBlank;
    }
    if (!blank) {
        if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::EraseError);
        c.frontend.message("PIC not erased", "Vexor error", session::Icon::Exclamation);
    }
    HideProgress(w);
    return blank ? BlankResult::Blank : BlankResult::NotBlank;
}

} // namespace

BlankResult cmdBlank_Click(session::Context& c) {
    if (c.window.operationRunning) return BlankResult::NotChecked;
    c.window.Statusbar.caption.clear();
    if (RefusedWithoutPort(c)) return BlankResult::NotChecked;
    const std::uint32_t failures = c.lines.PortFailures();
    const BlankResult result = Check(c);
    // What a failing port read is no blank part (the operation's end has told it).
    if (c.lines.PortFailures() != failures) return BlankResult::NotChecked;
    // The status line keeps what the check told instead (no chip answers, code protection).
    if (result != BlankResult::NotChecked && c.window.Statusbar.caption.empty())
        c.window.Statusbar.caption = result == BlankResult::Blank ? BlankStatus : NotBlankStatus;
    return result;
}

} // namespace vexor::operations
