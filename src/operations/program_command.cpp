#include "operations/program_command.h"

#include <optional>

#include "image/file_paths.h"
#include "operations/baseline_pass.h"
#include "operations/blank_test.h"
#include "operations/calibration_check.h"
#include "operations/compare.h"
#include "operations/compare18f.h"
#include "operations/cycle_supply.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_page_ops.h"
#include "operations/enhanced_program.h"
#include "operations/erasable_pass.h"
#include "operations/erase_operation.h"
#include "operations/insert_serial.h"
#include "operations/no_port.h"
#include "operations/pic18_program_erase.h"
#include "operations/pic18_write.h"
#include "operations/power_up.h"
#include "operations/program_ends.h"
#include "operations/program_erase.h"
#include "operations/pulse_pass.h"
#include "operations/serial_advance.h"
#include "session/board_vpp_note.h"
#include "session/program_file_load.h"

namespace vexor::operations {

namespace {

// A program file changed on disk since it was loaded is loaded again before programming. A file that is
// gone has no date to compare; the image stays as it was loaded. A reload that fails (the file emptied or
// malformed) has told why and kept the image; the Program then stops there and writes nothing, and the
// next one tries the file again. False when it stops.
bool ReloadChangedFile(session::Context& c) {
    auto& image = c.MemoryImage;
    if (image.ImageFile.empty()) return true;
    const auto now = image::FileTimeText(image.ImageFile);
    if (!now || *now == image.ImageFileTime) return true;
    const std::string file = image.ImageFile;
    if (!session::LoadProgramFile(c, file, false)) {
        c.window.Statusbar.caption = "Nothing programmed: " + image::FileNameOf(file) + " could not be loaded again";
        return false;
    }
    image.ImageFileTime = *now;
    c.frontend.processEvents();
    return true;
}

// The device-ID check is made inside the Program's first session when nothing is written in
// it before the check can be: on a PIC18 (whose table reads reach the ID from anywhere) before
// its write, and on the other parts in the blank test's session when no Auto Erase comes before
// it. Otherwise it has a session of its own before the first power-up.
bool IdentityInFirstSession(const Session& s) {
    const auto& w = s.context.window;
    if (s.core == catalogue::CorePic18) return true;
    return w.chkTestBlank.checked && !(w.chkErase.checked && IsErasable(s.core));
}

// The PIC18's ID read in the first session. A part that answers otherwise is told with the
// chip switched off; told to go on, the chip is powered up again as before. False when the
// Program stops here (its end already taken).
bool Pic18IdentityConfirmed(Session& s, const std::optional<float>& level) {
    switch (CheckIdentityPowered(s)) {
    case SessionIdentity::Passed:
        return true;
    case SessionIdentity::Refused:
        CancelledEnd(s);
        return false;
    case SessionIdentity::GoOn:
        break;
    }
    s.lines.Delay(250);
    if (!PowerUpDevice(s, level, {"16F81", "16C55"}, 100)) {
        SupplyFailureEnd(s);
        return false;
    }
    s.lines.SetData(0);
    return true;
}

// The part is powered again for writing after an erase of its own session: at 5.0 V in
// production mode, where program and erase cycles run.
bool PowerUpToWrite(Session& s) {
    auto& w = s.window();
    if (!PowerUpDevice(s, s.production() ? std::optional<float>(s.part.cycleVolts()) : std::nullopt, {"16F81"}, 0)) {
        SupplyFailureEnd(s);
        return false;
    }
    w.txtStatus.visible = true;
    w.Barra.percent = 0;
    w.Barra.visible = true;
    return true;
}

// The Erase command's erase of the whole part inside the Program (it powers down at its end),
// then the part powered again for writing. False when the Program ended here.
bool EraseWholePart(Session& s) {
    if (!EraseDevice(s, 0)) {
        EraseFailureEnd(s); // the erase has told what went wrong
        return false;
    }
    s.dataErased = s.device().LastDataAddress > 0;
    s.lines.Delay(250);
    return PowerUpToWrite(s);
}

// Every erasable part is erased before it is written (operations/program_erase.h), in the
// session that writes it: with the part powered, its counter at 0, and left so. False when the
// Program ended here.
bool EraseBeforeWriting(Session& s) {
    s.window().txtStatus.caption = "erasing...";
    if (ErasesWholePart(s)) return EraseWholePart(s);
    const ProgramMemoryErase erase = EraseProgramMemory(s);
    switch (erase.kind) {
    case ProgramMemoryErase::Kind::Erased:
        return true;
    case ProgramMemoryErase::Kind::CalibrationLost:
        CalibrationLostEnd(s, erase.lost);
        return false;
    case ProgramMemoryErase::Kind::Protected:
        break;
    }
    // A code-protected part is erased as a whole, as its document says: the data EEPROM too.
    return EraseWholePart(s);
}

// The PIC18 write: the erase, program memory, IDs, data EEPROM and configuration, then every
// memory written read back (at VDD min and max in production mode).
void ProgramPic18(Session& s, const std::optional<float>& firstLevel) {
    if (!Pic18IdentityConfirmed(s, firstLevel)) return;
    if (!Pic18EraseBeforeWriting(s)) return; // its end already taken
    // An unknown write buffer has been reported; nothing was written.
    if (!grava18F(s)) {
        SupplyFailureEnd(s);
        return;
    }
    for (const auto level : VerifyLevels(s)) {
        s.window().txtStatus.caption = level == SupplyLevel::Min   ? "Comparing at Vdd min..."
                                       : level == SupplyLevel::Max ? "Comparing at Vdd max..."
                                                                   : "Comparing...";
        s.lines.PowerDown();
        s.context.VerifyFailed = false;
        Compare18F(s, level);
        if (s.context.VerifyFailed) {
            WriteFailureEnd(s, s.differingAt.value_or(0));
            return;
        }
    }
    CommonEnd(s);
}

void RunPowered(Session& s) {
    auto& c = s.context;
    auto& w = s.window();
    auto& lines = s.lines;
    const bool production = s.production();

    w.Barra.percent = 0;
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    lines.SetData(0);
    // Production mode tests blankness at VDD min, but programs at the nominal 5.0 V: the
    // program and erase cycles need the documents' supply range. Without the blank test the
    // part is powered at 5.0 V at once.
    const bool blankFirst = w.chkTestBlank.checked;
    // A PIC18 Program has no blank test: it programs from the first power-up.
    // In prototype mode a level the part's cycles may not run at becomes 5.0 V first; the
    // erasable parts and the PIC18 parts are erased before they are written.
    const std::optional<float> firstLevel =
        production ? std::optional<float>(blankFirst && s.core != catalogue::CorePic18 ? c.VddMin : s.part.cycleVolts())
                   : CycleSupplyLevel(s, IsErasable(s.core) || s.core == catalogue::CorePic18);
    if (!PowerUpDevice(s, firstLevel, {"16F81", "16C55"}, 100)) {
        SupplyFailureEnd(s);
        return;
    }
    lines.SetData(0);

    if (s.core == catalogue::CorePic18) {
        ProgramPic18(s, firstLevel);
        return;
    }

    const bool erasable = IsErasable(s.core);
    bool erased = false;
    if (w.chkTestBlank.checked) {
        if (w.chkErase.checked && erasable) {
            // Auto Erase: the Erase command's erase (it powers down at its end), then a second
            // power-up.
            if (!EraseDevice(s, 0)) {
                EraseFailureEnd(s); // the erase has told what went wrong
                return;
            }
            erased = true;
            s.dataErased = s.device().LastDataAddress > 0;
            lines.Delay(750);
            if (!PowerUpDevice(s, production ? std::optional<float>(c.VddMin) : std::nullopt, {"16F81"}, 100)) {
                SupplyFailureEnd(s);
                return;
            }
            w.txtStatus.visible = true;
            w.Barra.percent = 0;
            w.Barra.visible = true;
        }
        w.txtStatus.caption = "Testing blank...";
        const BlankOutcome blank = BlankTest(s, IdentityInFirstSession(s));
        if (blank == BlankOutcome::Cancel || blank == BlankOutcome::Refused) {
            CancelledEnd(s);
            return;
        }
        lines.PowerDown();
        lines.Delay(150);
        if (!PowerUpDevice(s, production ? std::optional<float>(s.part.cycleVolts()) : std::nullopt, {"16F81"}, 0)) {
            SupplyFailureEnd(s);
            return;
        }
    }
    if (erasable && !erased && !EraseBeforeWriting(s)) return;
    // The whole program memory is rewritten from erased cells: program-only cycles where the
    // part has them.
    s.erasedWhole = erasable;

    lines.Delay(100);
    lines.SetData(0);
    w.txtStatus.caption = "Writing data...";
    w.Barra.percent = 0;
    const PassResult result = s.core == catalogue::CoreBaseline ? BaselinePass(s)
                              : erasable                        ? ErasablePass(s)
                                                                : PulseProgrammedPass(s);
    switch (result.kind) {
    case PassResult::Kind::Success:
        SuccessEnd(s);
        break;
    case PassResult::Kind::WriteFailure:
        WriteFailureEnd(s, result.address);
        break;
    case PassResult::Kind::ConfigFailure:
        ConfigFailureEnd(s);
        break;
    }
}

} // namespace

void cmdWrite_Click(session::Context& c) {
    if (c.window.operationRunning) return;
    // The commands are disabled from here to the end, the reload and the serial number
    // included, so that no second command can start inside this one.
    DeviceOperation operation(c);
    c.window.Statusbar.caption.clear();
    if (RefusedWithoutPort(c)) return;
    if (c.DeviceRecord.LastProgramAddress == 0) {
        c.frontend.message("Select Processor first", "Vexor error", session::Icon::Exclamation);
        return;
    }
    if (!session::ConfirmBoardVpp(c)) {
        c.window.Statusbar.caption = CancelledStatus;
        return;
    }
    if (!ReloadChangedFile(c)) return;
    // The part's serial number is taken and the serial file advanced past it before the device
    // is touched; a number that cannot be given stops the command here.
    if (!TakeSerialNumber(c)) return;
    if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
        // The whole operation is WriteEEP's, then the EEPROM is read back. A write that went
        // through and reads back says so on the status line as every other Program run does;
        // the command line takes its outcome from there.
        const bool written = WriteEEP(c) && ReadBackEEP(c);
        c.window.Statusbar.caption = written ? "Operation OK" : "Writing error";
        return;
    }

    Session s(c);
    const auto& w = c.window;
    const bool pic18Protects = c.DeviceRecord.CoreType == catalogue::CorePic18 && Pic18ImageProtects(c);
    if (((w.CP0.on.checked || w.CP1.on.checked) && c.DeviceRecord.CpWarning == 1) || pic18Protects) {
        const auto answer =
            c.frontend.message(CodeProtectQuestion, "Vexor 2 Alert", session::Icon::Critical, session::Buttons::YesNo);
        if (answer != session::Answer::Yes) {
            CancelledEnd(s);
            return;
        }
    }
    if (s.keyEntry()) {
        ProgramEnhanced(s);
        return;
    }
    if (!IdentityInFirstSession(s) && !ConfirmDeviceIdentity(s)) {
        CancelledEnd(s);
        return;
    }
    if (!CalibrationWordPresent(s)) {
        CancelledEnd(s);
        return;
    }
    RunPowered(s);
}

bool Form_KeyPress(session::Context& c, int& key) {
    if (key != 13) return false;
    key = 0;
    cmdWrite_Click(c);
    return true;
}

} // namespace vexor::operations
