// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/eeprom_read_ops.h"

#include <optional>

#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_bus.h"
#include "session/buffer_views.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

void ShowProgress(Session& s, const char* status) {
    auto& w = s.window();
    w.Barra.visible = true;
    w.Barra.percent = 0;
    w.txtStatus.visible = true;
    w.txtStatus.caption = status;
}

void HideProgress(Session& s) {
    s.window().Barra.visible = false;
    s.window().txtStatus.visible = false;
}

void LinesDown(Session& s) {
    s.lines.SetClock(false);
    s.lines.SetData(0);
}

// The failure noted (at address, when there is one) while the step is still shown; quiet mode:
// the EEPROM off, the error-log line and the end of the program.
void QuietFailure(Session& s, session::ErrorLine line, std::optional<std::uint32_t> address = std::nullopt) {
    session::NoteFailure(s.context, line, address);
    if (!s.context.QuietMode) return;
    s.lines.PowerDown();
    session::WriteErrorLog(s.context, line);
}

// An EEPROM that did not acknowledge its address: told, and in quiet mode the end.
void NoAnswer(Session& s) {
    QuietFailure(s, session::ErrorLine::NoChip);
    s.context.frontend.message(NoChipMessage, "Vexor 2 error", session::Icon::Exclamation);
    s.window().Statusbar.caption = NoChipAnswersStatus;
}

} // namespace

bool ReadEEP(session::Context& c) {
    bool answered = false;
    {
        DeviceOperation operation(c);
        Session s(c);
        const auto target = EepromTargetOf(s);
        auto& words = s.image().ProgramWords;
        EepromPowerUp(s, true, 250);
        answered = SequentialRead(s, target, ReadRestarts::Blocks, [&words](std::uint32_t i, std::uint8_t b) {
            words[i] = b;
            return true;
        });
        s.lines.Vpp2(false);
        s.lines.Vdd(false);
        LinesDown(s);
        HideProgress(s);
    }
    session::RefreshProgramView(c);
    return answered;
}

void CompareEEP(session::Context& c) {
    {
        DeviceOperation operation(c);
        Session s(c);
        const auto target = EepromTargetOf(s);
        const auto& words = s.image().ProgramWords;
        EepromPowerUp(s, true, 100);
        ShowProgress(s, "Comparing EE data...");
        // The first byte is compared as the sequential read delivers it: a random read of its
        // own before that one would leave the EEPROM sending the next byte, and a start
        // condition cannot be given while it holds the data line low.
        std::optional<std::uint32_t> differs;
        const bool answered = SequentialRead(s, target, ReadRestarts::Blocks, [&](std::uint32_t i, std::uint8_t b) {
            if (b == (words[i] & 0xFF)) return true;
            differs = i;
            return false;
        });
        s.lines.Vdd(false);
        s.lines.VppOn(false);
        LinesDown(s);
        if (!answered) {
            c.VerifyFailed = true;
            NoAnswer(s);
        } else if (differs) {
            c.VerifyFailed = true;
            QuietFailure(s, session::ErrorLine::CompareDataError, differs);
            c.frontend.message("EEPROM not equal at " + HexAddress(*differs), "Vexor 2");
        }
        HideProgress(s);
    }
    session::RefreshProgramView(c);
}

EepromBlank BlankEEP(session::Context& c) {
    std::optional<std::uint32_t> notBlank;
    bool answered = false;
    {
        DeviceOperation operation(c);
        Session s(c);
        const auto target = EepromTargetOf(s);
        EepromPowerUp(s, false, 100);
        ShowProgress(s, "Testing EE data...");
        answered = SequentialRead(s, target, ReadRestarts::Bank, [&](std::uint32_t i, std::uint8_t b) {
            if (b == 0xFF) return true;
            notBlank = i;
            return false;
        });
        s.lines.Vdd(false);
        LinesDown(s);
        if (!answered) {
            NoAnswer(s);
        } else if (notBlank) {
            QuietFailure(s, session::ErrorLine::EraseError, notBlank);
            c.frontend.message("EEPROM not blank at " + HexAddress(*notBlank), "Vexor 2", session::Icon::Critical);
        }
        HideProgress(s);
    }
    session::RefreshProgramView(c);
    if (!answered) return EepromBlank::NoAnswer;
    return notBlank ? EepromBlank::NotBlank : EepromBlank::Blank;
}

} // namespace vexor::operations
