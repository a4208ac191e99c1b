// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/erase_operation.h"

#include <cmath>

#include "catalogue/config_word.h"
#include "operations/baseline_erase.h"
#include "operations/cycle_wait.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_page_ops.h"
#include "operations/enhanced_erase.h"
#include "operations/enhanced_session.h"
#include "operations/mid_range_erase.h"
#include "operations/no_port.h"
#include "operations/pic18_erase.h"
#include "operations/power_up.h"
#include "operations/program_ends.h"
#include "operations/program_word.h"
#include "operations/result_status.h"
#include "operations/write_fuses.h"
#include "protocols/icsp.h"
#include "session/board_vpp_note.h"
#include "session/error_log.h"
#include "session/fuse_panel_view.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

constexpr std::uint16_t CmdChipErase = 31; // 011111, families 8 and 9
constexpr float ChipEraseMs = 8.0f;
constexpr std::int32_t BandGapBits = 0x3000;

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

// The configuration word as the part holds it turns no protection on: every protection bit of
// the part's configuration names reads erased (a part without those names counts as
// protected). The counter is left at 2007h.
bool ReadsUnprotected(Session& s) {
    p::LoadConfiguration(s.lines, 0x3FFF, s.icsp);
    Increments(s, 7);
    const std::uint16_t config = p::ReadData(s.lines, s.icsp);
    bool named = false;
    for (const char* name : {"CP", "CP0", "CP1", "CPC", "CPD"}) {
        const std::int16_t mask = catalogue::FuseMask(s.context.FuseNameTable, name);
        named = named || mask != 0;
        if (catalogue::OptionHoldsOn(config, mask, 0)) return false;
    }
    return named;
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

// The calibration words that were not written back, on the families that keep them.
CalibrationLosses EraseByFamily(Session& s, int n, int shift, bool onlyWhereProtected) {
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
    } else if (s.core == catalogue::CoreFlashMid || s.core == catalogue::CoreFlashRows) {
        return EraseMidRange(s, s.device().LastDataAddress > 0);
    } else if (s.core == catalogue::CoreFlash6) {
        // With the counter in configuration memory the Chip Erase takes the configuration word
        // and the ID words too, code protection included (DS30324B 2.3.1.6, 4.1: program memory
        // is erased, then the configuration memory); TERA is 30 ms (Table 5-1).
        p::LoadConfiguration(lines, 0x3FFF, s.icsp);
        p::SendCommand(lines, p::CmdBulkEraseProgram);
        lines.Delay(40);
    } else {
        // A protected part takes no bulk erase (DS30262E 2.3.1.9, DS30034D 3.1): on the parts
        // that have it, the code-protect-disable sequence comes first, which erases program and
        // data memory as it turns protection off (DS30262E 4.1, DS30034D 3.3; on the 16F87X,
        // which has no Bulk Erase commands, the IDs and the configuration word too: DS39025F
        // 2.5.2). An unprotected part inside the Program needs none of it.
        if (s.part.cpDisableSequence && !(onlyWhereProtected && s.part.bulkEraseCommands && ReadsUnprotected(s))) {
            p::DisableCodeProtect(lines, s.icsp, UnitsFor(s.part.cpDisableWaitMs));
            Reenter(s);
        }
        if (s.part.bulkEraseCommands) {
            // With the counter in configuration memory a bulk erase takes the IDs too.
            p::LoadConfiguration(lines, 0x3FFF, s.icsp);
            BulkEraseCommand(s, p::CmdBulkEraseProgram);
            if (s.device().LastDataAddress > 0) BulkEraseCommand(s, p::CmdBulkEraseData);
            if (s.part.cpDisableSequence) {
                // Their bulk erase keeps the configuration word (DS30262E 2.3.1.9, DS30034D
                // 3.1): it is written erased by an erase-and-program cycle.
                Increments(s, 7);
                ProgramWord(s, 0x3FFF, TimedMode);
            }
        }
    }
    return {};
}

// Writes the saved calibration word (3FFFh with shift) and the configuration word 1FFh with
// the saved bandgap bits back into the erased part, then reads both back: what did not take.
CalibrationLosses RestoreCalibration(Session& s, int n, int shift) {
    auto& c = s.context;
    auto& lines = s.lines;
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

    // Both read back in a session of their own: the word (unless it was to be left erased)
    // and the bandgap bits.
    CalibrationLosses lost;
    lines.SetData(0);
    Reenter(s);
    Increments(s, n);
    const auto calWord = static_cast<std::uint16_t>(c.SavedCalWord & 0x3FFF);
    if (shift == 0 && p::ReadData(lines, s.icsp) != calWord) lost.push_back({static_cast<std::uint32_t>(n), calWord});
    p::LoadConfiguration(lines, 0x3FFF, s.icsp);
    Increments(s, 7); // 2007h
    const auto bandGap = static_cast<std::uint16_t>(c.SavedBandGap & BandGapBits);
    if ((p::ReadData(lines, s.icsp) & BandGapBits) != bandGap) lost.push_back({0x2007, bandGap, true});
    return lost;
}

// The erase is over and the part off: a calibration that was not kept is told with what it
// held, so that it can be written back by hand; a quiet run ends with "Erro na palavra de
// calibração".
bool TellCalibrationKept(Session& s, const CalibrationLosses& lost) {
    if (lost.empty()) return true;
    auto& c = s.context;
    c.window.Statusbar.caption = CalibrationLostStatus;
    session::NoteFailure(c, session::ErrorLine::CalibrationError, lost.front().address);
    c.frontend.message(CalibrationLossMessage(lost), "Vexor 2 error", session::Icon::Critical);
    if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::CalibrationError);
    return false;
}

} // namespace

bool EraseDevice(Session& s, int shift, bool onlyWhereProtected) {
    // A Stop waits for the end of the erase: its calibration words are written back first.
    const StopHold held(s.pacer);
    auto& lines = s.lines;
    auto& w = s.window();
    const int n = static_cast<std::int16_t>(s.device().LastProgramAddress);
    w.txtStatus.visible = true;
    w.txtStatus.caption = "erasing...";
    w.Statusbar.caption.clear();

    lines.SetData(0);
    if (s.keyEntry()) {
        // Entered by the key, at the part's own cycle level, in every mode.
        const CalibrationLosses lost = EnhancedErase(s, true);
        w.txtStatus.visible = false;
        session::ShowConfigWord(s.context);
        return TellCalibrationKept(s, lost);
    }
    // Erase runs at the nominal 5.0 V (the reset pulse, always in range) in production mode, and
    // in prototype mode when the level the programmer holds is outside the erase range. A part
    // the Program has powered already goes on in its session, from a new entry where the erase
    // walks program memory from its start (the 12-bit parts, the 12F629/675 calibration word).
    const Level level = ProgramLevel(s, true);
    const bool walks = s.core == catalogue::CoreBaseline || s.device().ConfigFamily == 21;
    (void)(walks ? EnterAt(s, level) : PoweredAt(s, level));

    CalibrationLosses lost = EraseByFamily(s, n, shift, onlyWhereProtected);
    if (s.device().ConfigFamily == 21) lost = RestoreCalibration(s, n, shift);

    lines.PowerDown();
    w.txtStatus.visible = false;
    session::ShowConfigWord(s.context);
    return TellCalibrationKept(s, lost);
}

bool cmdFill_MouseUp(session::Context& c, int shift) {
    if (c.window.operationRunning) return false;
    c.window.Statusbar.caption.clear();
    if (RefusedWithoutPort(c)) return false;
    const std::uint32_t failures = c.lines.PortFailures();
    bool erased = true;
    if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
        erased = EraseEEP(c);
    } else {
        if (!session::ConfirmBoardVpp(c)) {
            c.window.Statusbar.caption = CancelledStatus;
            return false;
        }
        DeviceOperation operation(c);
        Session s(c);
        const SupplyRestore restore(s);
        // An empty socket erases without a word, and another part must not be erased for
        // this one: the part's ID first, where it has one, at the supply the erase runs at.
        if (s.production()) (void)s.lines.SetVddLevel(s.part.cycleVolts()); // the reset pulse, or the part's own level
        if (!ConfirmDeviceIdentity(s)) return false;
        erased = EraseDevice(s, shift);
    }
    // Through a failing port nothing was erased (the operation's end has told it).
    if (c.lines.PortFailures() != failures) return false;
    if (erased) c.window.Statusbar.caption = ErasedStatus;
    return erased;
}

} // namespace vexor::operations
