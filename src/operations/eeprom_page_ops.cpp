// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/eeprom_page_ops.h"

#include <optional>
#include <string>

#include "operations/compare_steps.h"
#include "operations/device_operation.h"
#include "operations/eeprom_bus.h"
#include "operations/stop_request.h"
#include "protocols/i2c_bus.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace p = protocols;

namespace {

struct PageRun {
    bool erase;
    float settleMs;
    const char* status;
    const char* nackText;    // + hexadecimal address + "h"
    const char* timeoutText; // + " " + decimal address
    const char* title;
    session::Icon icon;
    session::ErrorLine quietLine;
};

constexpr PageRun WriteRun{false,
                           250,
                           "Writing EE data...",
                           "Writing error at ",
                           "Writing error at ",
                           "Vexor 2 error",
                           session::Icon::None,
                           session::ErrorLine::WriteDataError};
constexpr PageRun EraseRun{true,
                           100,
                           "Erasing EE data...",
                           "erasing error at ",
                           "Erasing error at ",
                           "Vexor 2",
                           session::Icon::Critical,
                           session::ErrorLine::EraseError};

void Final(Session& s) {
    s.window().Barra.visible = false;
    s.window().txtStatus.visible = false;
    s.lines.Vdd(false);
    s.lines.Vpp2(false);
}

// The failure (at a byte address, where there is one): noted with the step while it is still
// shown, the progress hidden and the EEPROM off, then told; quiet mode ends the program.
void Fail(Session& s, const PageRun& run, const std::string& text,
          std::optional<std::uint32_t> address = std::nullopt) {
    session::NoteFailure(s.context, run.quietLine, address);
    Final(s);
    if (s.context.QuietMode) {
        s.lines.PowerDown();
        session::WriteErrorLog(s.context, run.quietLine);
    }
    s.context.frontend.message(text, run.title, run.icon);
}

bool RunPages(session::Context& c, const PageRun& run) {
    DeviceOperation operation(c);
    Session s(c);
    const auto target = EepromTargetOf(s);
    const std::uint32_t page = UsablePageSize(s);
    if (page == 0) {
        Fail(s, run,
             "Page size " + std::to_string(s.device().PageSize) + " does not fit " + s.name + " (" +
                 std::to_string(target.lastProgramAddress + 1) + " bytes)");
        return false;
    }
    auto& lines = s.lines;
    auto& w = s.window();
    const auto& words = s.image().ProgramWords;
    const auto byteAt = [&](std::uint32_t i) { return run.erase ? std::uint8_t{0xFF} : std::uint8_t(words[i] & 0xFF); };
    const std::uint32_t last = target.lastProgramAddress;

    EepromPowerUp(s, true, run.settleMs);
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    w.txtStatus.caption = run.status;
    w.Barra.percent = 0;
    for (std::uint32_t i = 0; i + page <= last + 1; ++i) {
        // A page whose first byte (or the control and address bytes before it) is not
        // acknowledged fails there.
        if (p::EEPBeginWrite(lines, target, i, byteAt(i)) != 0) {
            Fail(s, run, run.nackText + HexAddress(i), i);
            return false;
        }
        for (std::uint32_t k = 2; k <= page; ++k) {
            ++i;
            if (p::EEPSendByte(lines, byteAt(i)) != 0) {
                Fail(s, run, run.nackText + HexAddress(i), i);
                return false;
            }
        }
        p::I2CStop(lines);
        if (run.erase) lines.UnitDelay();
        if (p::EEPAckPoll(lines, target, i) != 0) {
            Fail(s, run, std::string(run.timeoutText) + " " + std::to_string(i), i);
            return false;
        }
        w.Barra.percent = last == 0 ? 100 : static_cast<int>(RoundHalfEven(100.0 * i / last));
        c.frontend.processEvents();
        StopIfRequested(w.stopRequested); // the window's Stop, at a page boundary
    }
    if (run.erase) {
        Final(s);
    } else {
        // The read-back follows in the same session (the Program's frame switches it off).
        w.Barra.visible = false;
        w.txtStatus.visible = false;
    }
    return true;
}

} // namespace

bool WriteEEP(session::Context& c) {
    return RunPages(c, WriteRun);
}

bool ReadBackEEP(session::Context& c) {
    DeviceOperation operation(c);
    Session s(c);
    const auto target = EepromTargetOf(s);
    const auto& words = s.image().ProgramWords;
    auto& w = s.window();
    if (!s.lines.VddOn()) EepromPowerUp(s, true, 100);
    w.Barra.visible = true;
    w.Barra.percent = 0;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "Comparing EE data...";
    std::optional<std::uint32_t> differs;
    std::uint8_t read = 0;
    SequentialRead(s, target, ReadRestarts::Blocks, [&](std::uint32_t i, std::uint8_t b) {
        if (b == (words[i] & 0xFF)) return true;
        differs = i;
        read = b;
        return false;
    });
    if (differs) session::NoteFailure(c, session::ErrorLine::CompareDataError, *differs); // the step still shown
    auto& lines = s.lines;
    lines.Vdd(false);
    lines.Vpp2(false);
    lines.SetClock(false);
    lines.SetData(0);
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    if (!differs) return true;
    c.VerifyFailed = true;
    if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::CompareDataError);
    c.frontend.failure("Writing error in mem " + HexAddress(*differs), DifferenceCause(read, words[*differs] & 0xFF),
                       "Vexor 2 error", session::Icon::Critical);
    return false;
}

bool EraseEEP(session::Context& c) {
    return RunPages(c, EraseRun);
}

} // namespace vexor::operations
