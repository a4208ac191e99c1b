// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/program_command.h"

#include <optional>

#include "catalogue/device_ids.h"
#include "image/file_paths.h"
#include "operations/baseline_erase.h"
#include "operations/baseline_pass.h"
#include "operations/blank_test.h"
#include "operations/calibration_check.h"
#include "operations/compare.h"
#include "operations/compare18f.h"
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
#include "operations/program_tail.h"
#include "operations/pulse_pass.h"
#include "operations/serial_advance.h"
#include "operations/stop_request.h"
#include "operations/write_fuses.h"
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

// The device-ID check inside a session of the Program, at the level the steps after it run
// at: nothing is written before its verdict. A part that answers otherwise is told with the
// chip switched off; told to go on, the next step powers it again. False when the Program
// ended here.
bool IdentityChecked(Session& s, Level level) {
    if (!PoweredAt(s, level)) {
        SupplyFailureEnd(s);
        return false;
    }
    if (CheckIdentityPowered(s) != SessionIdentity::Refused) return true;
    CancelledEnd(s);
    return false;
}

// The Erase command's erase of the whole part inside the Program (it powers down at its end),
// protection turned off first only where it is on. False when the Program ended here.
bool EraseWholePart(Session& s) {
    if (!EraseDevice(s, 0, true)) {
        EraseFailureEnd(s); // the erase has told what went wrong
        return false;
    }
    s.dataErased = s.device().LastDataAddress > 0;
    return true;
}

// The parts whose factory calibration word is read from program memory before the erase and
// written back by the program pass: the 12F629/675 family, and the 12-bit parts whose
// calibration rows hold one word (the others write theirs back in the erase's own session).
bool WritesCalibrationBack(const Session& s) {
    if (!CalibrationAtLastAddress(s.device().OscCalMode)) return false;
    if (s.core == catalogue::CoreFlash1) return s.device().ConfigFamily == 21;
    return s.core == catalogue::CoreBaseline && s.part.latchWords <= 1;
}

// The calibration word checked inside the session (CheckCalibrationInSession) from program
// address from (empty: the entry): true when the Program goes on, the part powered with its
// counter at the calibration word or switched off (counterAt then empty). False when the Program
// ended here.
bool CalibrationChecked(Session& s, std::optional<std::uint32_t> from, std::optional<std::uint32_t>& counterAt) {
    switch (CheckCalibrationInSession(s, from)) {
    case CalibrationVerdict::Unchecked:
        return true; // nothing read: the counter where it was
    case CalibrationVerdict::Kept:
        break;
    case CalibrationVerdict::GoOn:
        counterAt.reset();
        return true;
    case CalibrationVerdict::Refused:
        CancelledEnd(s);
        return false;
    }
    counterAt.reset();
    if (s.lines.VddOn())
        counterAt = CalibrationWordAddress(s).value_or(
            static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress)));
    return true;
}

// Every erasable part is erased before it is written (operations/program_erase.h), at the
// level programming runs at, with the device-ID check before it where no blank test made it.
// The erase runs in the session of the blank test or of the ID check where it finds its place
// by Load Configuration; where it walks program memory (the 12-bit parts, the calibration word
// of the 12F629/675 family) it continues the blank test's session when that left
// the counter in program memory (counterAt), or starts from a fresh entry. False when the
// Program ended here.
bool EraseBeforeWriting(Session& s, bool identified, std::optional<std::uint32_t> counterAt) {
    const Level write = ProgramLevel(s, true);
    const bool baseline = s.core == catalogue::CoreBaseline;
    const bool family21 = !baseline && WritesCalibrationBack(s);
    const bool walks = baseline || family21;
    const auto enter = [&] {
        if (!s.lines.VddOn()) counterAt.reset();
        if (!walks || counterAt) return true;
        if (!EnterAt(s, write)) {
            SupplyFailureEnd(s);
            return false;
        }
        counterAt = 0;
        return true;
    };
    if (!enter()) return false;
    // The calibration word is checked before the erase: the 12-bit counter starts at the
    // configuration word, one before address 0.
    if (baseline && !CalibrationChecked(s, *counterAt == 0 ? std::nullopt : counterAt, counterAt)) return false;
    if (family21) {
        ReadCalibrationWord(s, *counterAt); // the counter at the last address now
        counterAt = static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress));
        if (!CalibrationChecked(s, counterAt, counterAt)) return false;
    }
    if (!enter()) return false;
    if (family21 && *counterAt == 0) ReadCalibrationWord(s, 0); // told to go on: the word as it reads
    // Production mode: up to 5.0 V inside the session, the counter where it is.
    if (!PoweredAt(s, write)) {
        SupplyFailureEnd(s);
        return false;
    }
    s.window().txtStatus.visible = true;
    s.window().txtStatus.caption = "erasing...";
    if (baseline) {
        // The 12-bit counter starts at the configuration word, one before address 0.
        const CalibrationLosses lost =
            EraseBaseline(s, true, *counterAt == 0 ? std::nullopt : counterAt, WritesCalibrationBack(s));
        if (lost.empty()) return true;
        CalibrationLostEnd(s, lost);
        return false;
    }
    if (!identified && !IdentityChecked(s, write)) return false;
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

// The PIC18 write in one session: the device-ID check, the erase, program memory, IDs, data
// EEPROM and configuration, then every memory written read back (the table pointer finds each
// from anywhere; at VDD min and max in production mode, the part powered down only to go down
// to VDD min).
void ProgramPic18(Session& s) {
    const Level write = ProgramLevel(s, true);
    if (!IdentityChecked(s, write)) return;
    if (!PoweredAt(s, write)) {
        SupplyFailureEnd(s);
        return;
    }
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
        s.context.VerifyFailed = false;
        Compare18F(s, level);
        if (s.context.VerifyFailed) {
            WriteFailureEnd(s, s.differingAt.value_or(0));
            return;
        }
    }
    s.verified = true;
    RestSupply(s, true);
    CommonEnd(s);
}

// After the erase: the 12-bit configuration word where it goes first, the program pass (which
// writes the calibration words the erase left to it) and the verify. Empty when the supply
// level was refused (told already).
std::optional<PassResult> WriteAndVerify(Session& s, const Level& write) {
    auto& w = s.window();
    // The 12-bit configuration word is reached only where an entry puts the counter: when it
    // protects nothing it is written there, before program memory (operations/program_tail.h).
    if (catalogue::IsTwelveBit(s.core) && ConfigProtectsNothing(s)) {
        s.fusesWritten = WriteFuses(s);
        if (!*s.fusesWritten) return PassResult::configFailure();
    }
    if (!EnterAt(s, write)) return std::nullopt;
    s.lines.SetData(0);
    // The erase has hidden them.
    w.txtStatus.visible = true;
    w.txtStatus.caption = "Writing data...";
    w.Barra.visible = true;
    w.Barra.percent = 0;
    if (s.core == catalogue::CoreBaseline) return BaselinePass(s);
    return IsErasable(s.core) ? ErasablePass(s) : PulseProgrammedPass(s);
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
    if (s.core == catalogue::CorePic18) {
        ProgramPic18(s);
        return;
    }

    // Production mode tests blankness at VDD min, but programs at the nominal 5.0 V: the
    // program and erase cycles need the documents' supply range. In prototype mode a level the
    // part's cycles may not run at becomes 5.0 V first, the blank test's included; the
    // erasable parts are erased before they are written.
    const bool erasable = IsErasable(s.core);
    const Level write = ProgramLevel(s, erasable);
    bool identified = !catalogue::FindDeviceId(s.name);
    bool erased = false;
    // After a blank test that found the part blank: the program address the counter stands at.
    std::optional<std::uint32_t> counterAt;
    // The calibration word at the last address was read and found kept (or the user went on).
    bool calibrationChecked = !KeepsCalibrationWord(s);
    if (w.chkTestBlank.checked) {
        if (w.chkErase.checked && erasable) {
            // Auto Erase: the Erase command's erase (it powers down at its end), after the
            // calibration word's check in a session of its own and the device-ID check.
            if (!CalibrationWordPresent(s)) {
                CancelledEnd(s);
                return;
            }
            calibrationChecked = true;
            if (!identified && !IdentityChecked(s, write)) return;
            identified = true;
            if (!EraseDevice(s, 0)) {
                EraseFailureEnd(s); // the erase has told what went wrong
                return;
            }
            erased = true;
            s.dataErased = s.device().LastDataAddress > 0;
        }
        if (!EnterAt(s, production ? Level(c.VddMin) : write)) {
            SupplyFailureEnd(s);
            return;
        }
        w.txtStatus.visible = true;
        w.Barra.percent = 0;
        w.Barra.visible = true;
        w.txtStatus.caption = "Testing blank...";
        // On a blank part whose calibration word at the last address is checked after the test
        // (and, erasable, read before the erase), the ID is read after that word, in the same
        // session.
        const bool idAfter = !erased && (erasable ? WritesCalibrationBack(s) : !calibrationChecked);
        const BlankOutcome blank = BlankTest(s, !identified, !idAfter);
        if (blank == BlankOutcome::Cancel || blank == BlankOutcome::Refused) {
            CancelledEnd(s);
            return;
        }
        if (blank == BlankOutcome::Blank) counterAt = static_cast<std::uint32_t>(BlankTestEnd(s) + 1);
        identified = identified || !idAfter || blank != BlankOutcome::Blank;
    }
    if (!erasable && !calibrationChecked) {
        // Before the pass writes anything: in the blank test's session where it left the counter
        // in program memory, else in the ID check's.
        if (!counterAt && !EnterAt(s, write)) {
            SupplyFailureEnd(s);
            return;
        }
        if (!CalibrationChecked(s, counterAt, counterAt)) return;
    }
    if (!erasable && !identified && !IdentityChecked(s, write)) return;
    if (erasable && !erased && !EraseBeforeWriting(s, identified, counterAt)) return;
    // The whole program memory is rewritten from erased cells: program-only cycles where the
    // part has them.
    s.erasedWhole = erasable;
    std::optional<PassResult> written;
    try {
        written = WriteAndVerify(s, write);
    } catch (const OperationStopped&) {
        // Stopped: the calibration words the erase left to the pass go back first.
        const CalibrationLosses lost = WritePendingCalibration(s);
        if (!lost.empty()) c.frontend.message(CalibrationLossMessage(lost), "Vexor 2 error", session::Icon::Critical);
        throw;
    }
    if (!written) {
        SupplyFailureEnd(s);
        return;
    }
    const PassResult result = *written;
    if (result.kind != PassResult::Kind::Success) {
        const CalibrationLosses lost = WritePendingCalibration(s);
        if (!lost.empty()) {
            CalibrationLostEnd(s, lost);
            return;
        }
    }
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
    c.ProgramVerified = false;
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
        c.ProgramVerified = written;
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
    // The calibration word at the last address is checked before anything is written, inside
    // the Program's sessions (RunPowered).
    RunPowered(s);
    c.ProgramVerified = s.verified && c.window.Statusbar.caption == "Operation OK";
}

bool Form_KeyPress(session::Context& c, int& key) {
    if (key != 13) return false;
    key = 0;
    cmdWrite_Click(c);
    return true;
}

} // namespace vexor::operations
