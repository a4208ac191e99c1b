#include "operations/erase_operation.h"

#include <cmath>
#include <optional>

#include "operations/baseline_erase.h"
#include "operations/cycle_wait.h"
#include "operations/device_operation.h"
#include "operations/eeprom_page_ops.h"
#include "operations/mid_range_erase.h"
#include "operations/pic18_erase.h"
#include "operations/power_up.h"
#include "operations/program_word.h"
#include "operations/result_status.h"
#include "operations/write_fuses.h"
#include "protocols/icsp.h"
#include "session/fuse_panel_view.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

constexpr std::uint16_t CmdChipErase = 31; // 011111, families 8 and 9
constexpr float ChipEraseMs = 8.0f;

void Increments(Session& s, int count) {
    for (int i = 0; i < count; ++i) p::IncrementAddress(s.lines);
}

// The calibration of a family-21 part as the chip holds it now.
void SaveCalibration(Session& s, int n) {
    auto& c = s.context;
    Increments(s, n);
    c.SavedCalWord = p::ReadData(s.lines, s.icsp);
    p::LoadConfiguration(s.lines, 0, s.icsp);
    Increments(s, 7); // 2007h
    c.SavedBandGap = static_cast<std::int16_t>(p::ReadData(s.lines, s.icsp) & 0x3000);
}

// Unit delays that last at least ms with a 10 % margin.
int UnitsFor(double ms) {
    return static_cast<int>(std::ceil(ms * 1.1 / UnitMs));
}

// A bulk erase command. Parts whose erase runs only at the next Begin Programming get one;
// the wait covers the longest bulk erase of these parts.
void BulkEraseCommand(Session& s, std::uint16_t command) {
    p::SendCommandRelease(s.lines, command);
    if (s.part.eraseRunsAtBegin) p::BeginProgramming(s.lines);
    s.lines.Delay(40);
}

// The address of a calibration word that was not written back, on the families that keep it.
std::optional<std::uint32_t> EraseByFamily(Session& s, int n, int shift) {
    auto& lines = s.lines;
    if (s.core == catalogue::CoreBaseline) return EraseBaseline(s, shift == 0);
    if (s.core == catalogue::CorePic18) {
        Erase18F(s);
    } else if (s.device().ConfigFamily == 21) {
        SaveCalibration(s, n);
        p::BulkErase(lines, s.icsp);
    } else if (s.core == catalogue::CoreFlash8 || s.core == catalogue::CoreFlash9 ||
               s.core == catalogue::CoreFlash87xA) {
        p::LoadConfiguration(lines, 0, s.icsp);
        p::SendCommand(lines, CmdChipErase);
        // The self-timed chip erase of these parts takes 8 ms; a shorter wait ends it with the
        // next command and leaves the memory as it was.
        CycleWait(lines, ChipEraseMs);
    } else if (s.core == catalogue::CoreFlashMid) {
        return EraseMidRange(s);
    } else if (s.core == catalogue::CoreFlash6) {
        p::SendCommand(lines, p::CmdBulkEraseProgram);
        lines.Delay(40);
    } else {
        // With the counter in configuration memory a bulk erase takes the IDs and the
        // configuration word too.
        p::LoadConfiguration(lines, 0x3FFF, s.icsp);
        BulkEraseCommand(s, p::CmdBulkEraseProgram);
        if (s.device().LastDataAddress > 0) BulkEraseCommand(s, p::CmdBulkEraseData);
        if (s.part.cpDisableSequence) {
            p::DisableCodeProtect(lines, s.icsp, UnitsFor(s.part.cpDisableWaitMs));
            p::EraseByLoad(lines, s.icsp, UnitsFor(s.part.cpDisableWaitMs));
        }
    }
    return std::nullopt;
}

// Writes the saved calibration word (3FFFh with shift) and the configuration word 1FFh with
// the saved bandgap bits back into the erased part.
void RestoreCalibration(Session& s, int n, int shift) {
    auto& c = s.context;
    // A power cycle puts the address counter back to 0. The programming voltage goes first.
    Reenter(s);
    Increments(s, n);
    ProgramWord(s, shift != 0 ? 0x3FFF : c.SavedCalWord, TimedMode);
    auto& image = s.image();
    const std::int32_t kept = image.ConfigWord;
    image.ConfigWord = 0x1FF;
    WriteFuses(s, c.SavedBandGap);
    s.window().Barra.visible = false;
    image.ConfigWord = kept;
}

} // namespace

bool EraseDevice(Session& s, int shift) {
    auto& lines = s.lines;
    auto& w = s.window();
    const int n = static_cast<std::int16_t>(s.device().LastProgramAddress);
    w.txtStatus.visible = true;
    w.txtStatus.caption = "erasing...";
    w.Statusbar.caption.clear();

    lines.SetData(0);
    // Erase runs at the nominal 5.0 V in production mode (always in range). A part the
    // Program has powered already goes on in its session.
    (void)PoweredAt(s, ProgramLevel(s));

    const auto notKept = EraseByFamily(s, n, shift);
    if (s.device().ConfigFamily == 21) RestoreCalibration(s, n, shift);

    lines.PowerDown();
    w.txtStatus.visible = false;
    session::ShowConfigWord(s.context);
    if (notKept) {
        s.context.frontend.message("Calibration word not written back at " + HexAddress(*notKept), "Vexor 2 error",
                                   session::Icon::Critical);
        return false;
    }
    return true;
}

bool cmdFill_MouseUp(session::Context& c, int shift) {
    if (c.window.operationRunning) return false;
    c.window.Statusbar.caption.clear();
    bool erased = true;
    if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
        erased = EraseEEP(c);
    } else {
        DeviceOperation operation(c);
        Session s(c);
        erased = EraseDevice(s, shift);
    }
    if (erased) c.window.Statusbar.caption = ErasedStatus;
    return erased;
}

} // namespace vexor::operations
