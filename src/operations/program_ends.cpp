// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/program_ends.h"

#include "operations/code_protection.h"
#include "operations/power_up.h"
#include "operations/serial_advance.h"
#include "operations/verify_limits_note.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

void HideProgress(Session& s) {
    auto& w = s.window();
    w.Barra.percent = 0;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.txtStatus.caption.clear();
}

void FailureStatus(Session& s) {
    HideProgress(s);
    s.window().Statusbar.caption = "Writing error";
}

// Power down; quiet mode: "Erro gravando dados" and the end of the program; "Writing error".
void WriteErrorEnd(Session& s) {
    RestSupply(s, false);
    if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::WriteDataError);
    FailureStatus(s);
}

} // namespace

void SuccessEnd(Session& s) {
    RestSupply(s, true);
    // The next serial number is in the serial file before "Operation OK" is shown.
    if (!AdvanceSerial(s)) return;
    CommonEnd(s);
    TellVerifyLimits(s);
}

void CommonEnd(Session& s) {
    RestSupply(s, false);
    if (s.window().chkSound.checked) s.context.frontend.playSound(s.context.SoundFile);
    HideProgress(s);
    s.window().Statusbar.caption = "Operation OK";
}

void CancelledEnd(Session& s) {
    RestSupply(s, false);
    HideProgress(s);
    s.window().Statusbar.caption = CancelledStatus;
}

void WriteFailureEnd(Session& s, std::uint32_t address) {
    RestSupply(s, false);
    // A code-protected part refuses the words: that is the cause, not the socket.
    if (CodeProtectionTold(s)) {
        HideProgress(s);
        return;
    }
    session::NoteFailure(s.context, session::ErrorLine::WriteDataError, address);
    if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::WriteDataError);
    // The first word failing means nothing in the socket took a word at all.
    const std::string& name = s.context.window.panelDevice.caption;
    const std::string cause = address == 0 ? "The first word did not read back: check that a " + name +
                                                 " sits in the socket, the right way round"
                                           : "The word read back there differs from the one written";
    s.context.frontend.failure("Writing error in mem " + HexAddress(address), cause, "Vexor 2 error",
                               session::Icon::Critical);
    FailureStatus(s);
}

void SupplyFailureEnd(Session& s) {
    WriteErrorEnd(s);
}

void VerifyFailureEnd(Session& s) {
    RestSupply(s, false);
    FailureStatus(s);
}

void EraseFailureEnd(Session& s) {
    WriteErrorEnd(s);
}

void CalibrationLostEnd(Session& s, const CalibrationLosses& lost) {
    RestSupply(s, false);
    if (!lost.empty()) session::NoteFailure(s.context, session::ErrorLine::CalibrationError, lost.front().address);
    s.context.frontend.message(CalibrationLossMessage(lost), "Vexor 2 error", session::Icon::Critical);
    if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::CalibrationError);
    FailureStatus(s);
}

void ConfigFailureEnd(Session& s) {
    RestSupply(s, false);
    if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::WriteFusesError);
    s.context.frontend.message("Error writing fuses", "Vexor 2 error", session::Icon::Critical);
    FailureStatus(s);
}

} // namespace vexor::operations
