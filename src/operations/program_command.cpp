#include "operations/program_command.h"

#include <optional>

#include "catalogue/device_ids.h"
#include "image/file_paths.h"
#include "operations/baseline_erase.h"
#include "operations/baseline_pass.h"
#include "operations/blank_test.h"
#include "operations/compare.h"
#include "operations/compare18f.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_page_ops.h"
#include "operations/erasable_pass.h"
#include "operations/erase_operation.h"
#include "operations/insert_serial.h"
#include "operations/pic18_program_erase.h"
#include "operations/pic18_write.h"
#include "operations/power_up.h"
#include "operations/program_ends.h"
#include "operations/program_erase.h"
#include "operations/program_tail.h"
#include "operations/pulse_pass.h"
#include "operations/write_fuses.h"
#include "session/program_file_load.h"
#include "session/serial_file_hold.h"
#include "session/serialization.h"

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

// The Erase command's erase of the whole part inside the Program (it powers down at its end).
// False when the Program ended here.
bool EraseWholePart(Session& s) {
    if (!EraseDevice(s, 0)) {
        EraseFailureEnd(s); // the erase has told what went wrong
        return false;
    }
    s.dataErased = s.device().LastDataAddress > 0;
    return true;
}

// The parts whose factory calibration word at the last address is read from program memory
// before the erase and written back by the program pass: the 12F629/675 family, and the
// 12-bit parts whose calibration rows hold one word (the others write theirs back in the
// erase's own session).
bool WritesCalibrationBack(const Session& s) {
    if (!CalibrationAtLastAddress(s.device().OscCalMode)) return false;
    if (s.core == catalogue::CoreFlash1) return s.device().ConfigFamily == 21;
    return s.core == catalogue::CoreBaseline && s.part.latchWords <= 1;
}

// Every erasable part is erased before it is written (operations/program_erase.h), at the
// level programming runs at, with the device-ID check before it where no blank test made it.
// The erase runs in the session of the blank test or of the ID check where it finds its place
// by Load Configuration; where it walks program memory (the 12-bit parts, the calibration word
// of the 12F629/675 family) it continues the blank test's session when that left
// the counter in program memory (counterAt), or starts from a fresh entry. False when the
// Program ended here.
bool EraseBeforeWriting(Session& s, bool identified, std::optional<std::uint32_t> counterAt) {
    const Level write = ProgramLevel(s);
    const bool baseline = s.core == catalogue::CoreBaseline;
    const bool family21 = !baseline && WritesCalibrationBack(s);
    const bool walks = baseline || family21;
    if (!s.lines.VddOn()) counterAt.reset();
    if (walks && !counterAt) {
        if (!EnterAt(s, write)) {
            SupplyFailureEnd(s);
            return false;
        }
        counterAt = 0;
    }
    // Production mode: up to 5.0 V inside the session, the counter where it is.
    if (!PoweredAt(s, write)) {
        SupplyFailureEnd(s);
        return false;
    }
    s.window().txtStatus.visible = true;
    s.window().txtStatus.caption = "erasing...";
    if (baseline) {
        // The 12-bit counter starts at the configuration word, one before address 0.
        const auto lost = EraseBaseline(s, true, *counterAt == 0 ? std::nullopt : counterAt, WritesCalibrationBack(s));
        if (!lost) return true;
        s.context.frontend.message("Calibration word not written back at " + HexAddress(*lost), "Vexor 2 error",
                                   session::Icon::Critical);
        EraseFailureEnd(s);
        return false;
    }
    if (family21) ReadCalibrationWord(s, *counterAt);
    if (!identified && !IdentityChecked(s, write)) return false;
    if (ErasesWholePart(s)) return EraseWholePart(s);
    const ProgramMemoryErase erase = EraseProgramMemory(s);
    switch (erase.kind) {
    case ProgramMemoryErase::Kind::Erased:
        return true;
    case ProgramMemoryErase::Kind::CalibrationLost:
        s.context.frontend.message("Calibration word not written back at " + HexAddress(erase.address), "Vexor 2 error",
                                   session::Icon::Critical);
        EraseFailureEnd(s);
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
    const Level write = ProgramLevel(s);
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
    // program and erase cycles need the documents' supply range.
    const Level write = ProgramLevel(s);
    const bool erasable = IsErasable(s.core);
    bool identified = !catalogue::FindDeviceId(s.name);
    bool erased = false;
    // After a blank test that found the part blank: the program address the counter stands at.
    std::optional<std::uint32_t> counterAt;
    if (w.chkTestBlank.checked) {
        if (w.chkErase.checked && erasable) {
            // Auto Erase: the Erase command's erase (it powers down at its end), after the
            // device-ID check and from a fresh entry.
            if (!identified && !IdentityChecked(s, write)) return;
            identified = true;
            if (!EnterAt(s, write)) {
                SupplyFailureEnd(s);
                return;
            }
            if (!EraseDevice(s, 0)) {
                EraseFailureEnd(s); // the erase has told what went wrong
                return;
            }
            erased = true;
            s.dataErased = s.device().LastDataAddress > 0;
        }
        if (!EnterAt(s, production ? Level(c.VddMin) : std::nullopt)) {
            SupplyFailureEnd(s);
            return;
        }
        w.txtStatus.visible = true;
        w.Barra.percent = 0;
        w.Barra.visible = true;
        w.txtStatus.caption = "Testing blank...";
        // On a blank part whose erase reads its calibration word from program memory first, the
        // ID is read after that word, in the same session.
        const bool idAfter = erasable && !erased && WritesCalibrationBack(s);
        const BlankOutcome blank = BlankTest(s, !identified, !idAfter);
        if (blank == BlankOutcome::Cancel || blank == BlankOutcome::Refused) {
            CancelledEnd(s);
            return;
        }
        if (blank == BlankOutcome::Blank) counterAt = static_cast<std::uint32_t>(BlankTestEnd(s) + 1);
        identified = identified || !idAfter || blank != BlankOutcome::Blank;
    }
    if (!erasable && !identified && !IdentityChecked(s, write)) return;
    if (erasable && !erased && !EraseBeforeWriting(s, identified, counterAt)) return;
    // The whole program memory is rewritten from erased cells: program-only cycles where the
    // part has them.
    s.erasedWhole = erasable;
    // The 12-bit configuration word is reached only where an entry puts the counter: when it
    // protects nothing it is written there, before program memory (operations/program_tail.h).
    if (catalogue::IsTwelveBit(s.core) && ConfigProtectsNothing(s)) {
        s.fusesWritten = WriteFuses(s);
        if (!*s.fusesWritten) {
            ConfigFailureEnd(s);
            return;
        }
    }
    if (!EnterAt(s, write)) {
        SupplyFailureEnd(s);
        return;
    }
    lines.SetData(0);
    // The erase has hidden them.
    w.txtStatus.visible = true;
    w.txtStatus.caption = "Writing data...";
    w.Barra.visible = true;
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
    c.ProgramVerified = false;
    if (c.DeviceRecord.LastProgramAddress == 0) {
        c.frontend.message("Select Processor first", "Vexor error", session::Icon::Exclamation);
        return;
    }
    if (!ReloadChangedFile(c)) return;
    // The serial file stays locked until the number that follows this part is written.
    files::FileLock serialFile;
    if (session::SerializationActive(c) &&
        !session::TakeSerialFile(c, serialFile, session::SerialLockPatienceOf(c.QuietMode)))
        return;
    // A number that cannot be given to this device stops the command before the device is touched.
    if (session::SerializationActive(c) && !InsertSerialBeforeProgramming(c)) return;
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
