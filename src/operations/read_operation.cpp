// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/read_operation.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "operations/code_protection.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_read_ops.h"
#include "operations/enhanced_read.h"
#include "operations/enhanced_session.h"
#include "operations/no_port.h"
#include "operations/pass_progress.h"
#include "operations/pic18_read.h"
#include "operations/power_up.h"
#include "operations/result_status.h"
#include "protocols/icsp.h"
#include "session/buffer_views.h"
#include "session/error_log.h"
#include "session/fuse_panel_view.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

// Into programming mode in the part's entry order, with the ICSP delay when ticked and
// 150 ms to settle.
void ReadPowerUp(Session& s) {
    s.lines.SetData(0);
    EnterProgramming(s, 150, true);
    s.lines.SetData(0);
}

void ReadMemory(Session& s) {
    auto& lines = s.lines;
    auto& image = s.image();
    if (catalogue::IsTwelveBit(s.core)) {
        // The 12-bit address counter starts at the configuration word.
        image.ConfigWord = p::ReadData(lines, s.icsp);
        p::IncrementAddress(lines);
    }
    const int last =
        static_cast<int>(std::min<std::size_t>(s.device().LastProgramAddress, image::MemoryImage::ProgramSize - 1));
    PassProgress progress(s, ProgressStep(last), last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        image.ProgramWords[static_cast<std::size_t>(i)] = p::ReadData(lines, s.icsp);
        p::IncrementAddress(lines);
    }
    if (s.device().LastDataAddress > 0) {
        // The data address follows on from the program counter; nothing resets it between the
        // loops. The image holds 257 data bytes: a catalogue value beyond that is cut there.
        const int lastData =
            std::min<int>(s.device().LastDataAddress, static_cast<int>(image::MemoryImage::DataSize) - 1);
        for (int j = 0; j <= lastData; ++j) {
            image.DataBytes[static_cast<std::size_t>(j)] = p::ReadDataEE(lines);
            p::IncrementAddress(lines);
            s.pacer.poll();
        }
        session::RefreshDataView(s.context);
    }
}

// The 12-bit core has no Load Configuration: its ID words follow program memory, where a full
// read has left the address counter. A quick read steps there from the reset address (the
// configuration word), one increment to address 0 and one per program word.
void ToIdWords(Session& s, bool quick) {
    if (!catalogue::IsTwelveBit(s.core)) {
        p::LoadConfiguration(s.lines, 0, s.icsp); // address 2000h
        return;
    }
    if (!quick) return;
    const auto last = std::min<std::size_t>(s.device().LastProgramAddress, image::MemoryImage::ProgramSize - 1);
    for (std::size_t a = 0; a <= last + 1; ++a) p::IncrementAddress(s.lines);
}

// Returns the device identification word where the read takes it ("16F62" and "16F87" parts).
std::optional<std::uint16_t> ReadConfigurationArea(Session& s, bool quick) {
    auto& lines = s.lines;
    auto& image = s.image();
    ToIdWords(s, quick);
    for (auto& id : image.IdWords) {
        id = p::ReadData(lines, s.icsp);
        p::IncrementAddress(lines);
    }
    p::IncrementAddress(lines);
    p::IncrementAddress(lines); // 2006h
    std::optional<std::uint16_t> deviceId;
    if (s.starts("16F62") || s.starts("16F87")) {
        deviceId = p::ReadData(lines, s.icsp);
        s.window().txtCal.caption = RevisionText(*deviceId);
    }
    p::IncrementAddress(lines); // 2007h
    if (!catalogue::IsTwelveBit(s.core)) {
        // Every bit the part holds, the factory bits 12-13 of ConfigFamily 21 included: a file
        // saved from the read and programmed back gives the same part.
        image.ConfigWord = p::ReadData(lines, s.icsp);
        if (s.secondConfigWord()) {
            p::IncrementAddress(lines); // 2008h
            image.ConfigWord2 = p::ReadData(lines, s.icsp);
        }
    }
    return deviceId;
}

void HideReadProgress(session::WindowModel& w) {
    w.Barra.percent = 0;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.txtStatus.caption.clear();
}

struct ReadOutcome {
    bool refused = false;                  // not the selected part, and the user did not go on
    bool answered = false;                 // the part answered with its ID, or the EEPROM acknowledged
    bool codeProtected = false;            // a full read found code protection on in the configuration
    std::optional<std::uint16_t> deviceId; // the identification word, where the read takes it
};

// The configuration as the full read left it in the image has code protection on.
bool ReadProtected(const Session& s) {
    const auto& image = s.image();
    if (s.core == catalogue::CorePic18)
        return Pic18ConfigProtectsProgram(s, image.Pic18.Config[8], image.Pic18.Config[9]);
    return ConfigProtectsProgram(s, image.ConfigWord);
}

// The read itself, into the image.
void ReadDevice(session::Context& c, bool quick, ReadOutcome& outcome) {
    DeviceOperation operation(c);
    Session s(c);
    const SupplyRestore restore(s);
    auto& w = c.window;
    w.Barra.percent = 0;
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "reading...";
    c.frontend.processEvents();

    if (s.core == catalogue::CoreEeprom) {
        s.lines.SetData(1);
        s.lines.SetClock(true);
        outcome.answered = ReadEEP(c); // hides the progress and the status panel itself
        return;
    }
    const IdentityCheck identity = CheckDeviceIdentity(s);
    if (!identity.goOn) {
        HideReadProgress(w);
        outcome.refused = true;
        return;
    }
    outcome.answered = identity.answered;
    ReadPowerUp(s);
    if (s.core == catalogue::CorePic18) {
        // All four memories; a quick read leaves program memory out.
        if (quick)
            Pic18ReadAreas(s);
        else
            le18F(s);
        s.lines.PowerDown();
        session::ShowConfigWord(c);
        session::RefreshProgramView(c);
        HideReadProgress(w);
        outcome.codeProtected = !quick && ReadProtected(s);
        return;
    }
    if (s.keyEntry()) {
        outcome.deviceId = EnhancedReadMemories(s, quick);
    } else {
        if (!quick) ReadMemory(s);
        outcome.deviceId = ReadConfigurationArea(s, quick);
    }
    s.lines.SetData(0);
    s.lines.PowerDown();
    session::ShowConfigWord(c);
    session::RefreshProgramView(c);

    const auto& d = c.DeviceRecord;
    const auto calibration = CalibrationWordAddress(s);
    if (d.OscCalMode == 2 || d.OscCalMode == 3 || d.ConfigFamily == 21 ||
        (d.CoreType == catalogue::CoreBaseline && calibration)) {
        const auto at =
            std::min<std::size_t>(calibration.value_or(d.LastProgramAddress), image::MemoryImage::ProgramSize - 1);
        w.txtCal.caption = CalibrationText(c.MemoryImage.ProgramWords[at]);
    }
    HideReadProgress(w);
    outcome.codeProtected = !quick && ReadProtected(s);
}

// An empty socket reads ones in every bit: the data line's pull-up answers for the chip. A full
// read of a part that gives no answer of its own (no device ID, no acknowledge) that found
// nothing else, in every program word, the ID words and the identification word where it is
// read, met no chip (or one that holds nothing, which reads the same).
bool NothingAnswered(const session::Context& c, std::optional<std::uint16_t> deviceId) {
    const auto& d = c.DeviceRecord;
    const auto& image = c.MemoryImage;
    // The 12-bit parts that send bits 13-12 as ones are read as twelve bits.
    const bool twelveRead = catalogue::FindPartProgramming(c.window.panelDevice.caption)
                                .value_or(catalogue::PartProgramming{})
                                .highBitsReadOne;
    const std::int32_t ones = d.CoreType == catalogue::CoreEeprom  ? 0xFF
                              : d.CoreType == catalogue::CorePic18 ? 0xFFFF
                              : twelveRead                         ? 0xFFF
                                                                   : 0x3FFF;
    const auto last = std::min<std::size_t>(d.LastProgramAddress, image::MemoryImage::ProgramSize - 1);
    const auto words = image.ProgramWords.begin();
    if (!std::all_of(words, words + static_cast<std::ptrdiff_t>(last) + 1,
                     [ones](std::int32_t w) { return w == ones; }))
        return false;
    if (d.CoreType == catalogue::CoreEeprom || d.CoreType == catalogue::CorePic18) return true;
    if (deviceId && *deviceId != 0x3FFF) return false;
    return std::all_of(image.IdWords.begin(), image.IdWords.end(), [ones](std::int32_t w) { return w == ones; });
}

} // namespace

std::string RevisionText(std::uint16_t deviceId) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(deviceId & 31u));
    return std::string(" R=") + text;
}

std::string CalibrationText(std::int32_t calibrationWord) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(calibrationWord & 0xFF));
    return std::string(" C=") + text;
}

bool cmdRead_MouseUp(session::Context& c, int shift) {
    if (c.window.operationRunning) return false;
    auto& w = c.window;
    w.Statusbar.caption.clear();
    if (RefusedWithoutPort(c)) return false;
    if (c.DeviceRecord.LastProgramAddress == 0) {
        c.frontend.message("Select Processor first", "Vexor error", session::Icon::Exclamation);
        return false;
    }
    if (!session::DiscardEditsAllowed(c)) return false;
    const bool quick = shift == 1;
    // A read that meets no chip gives the buffer back as it was.
    const image::MemoryImage before = c.MemoryImage;
    const std::string calibrationBefore = w.txtCal.caption;
    const auto putBack = [&] {
        c.MemoryImage = before;
        w.txtCal.caption = calibrationBefore;
        session::ShowConfigWord(c);
        session::RefreshProgramView(c);
        session::RefreshDataView(c);
    };
    const std::uint32_t failures = c.lines.PortFailures();
    ReadOutcome outcome;
    ReadDevice(c, quick, outcome);
    if (outcome.refused) return false;
    if (c.lines.PortFailures() != failures) {
        // What a failing port read is no data; the operation's end has told it.
        putBack();
        return false;
    }

    const bool eeprom = c.DeviceRecord.CoreType == catalogue::CoreEeprom;
    if (eeprom && !outcome.answered) {
        // No acknowledge: no chip answered, whatever the bus gave.
        putBack();
        w.Statusbar.caption = NoChipAnswersStatus;
        c.frontend.message(NoChipMessage, "Vexor 2 error", session::Icon::Exclamation);
        if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::NoChip);
        return false;
    }
    if (!quick && !outcome.answered && NothingAnswered(c, outcome.deviceId)) {
        putBack();
        w.Statusbar.caption = NoChipStatus;
        c.frontend.failure(NothingReadMessage, "Check that a " + c.settings.DeviceName + " sits in the socket",
                           "Vexor 2 error", session::Icon::Exclamation);
        return false;
    }
    if (quick) {
        w.Statusbar.caption = QuickReadOkStatus;
        return true;
    }
    if (outcome.codeProtected) {
        // Its program memory read 0000h: the buffer keeps what it held unless the user wants
        // what was read (the configuration and the ID words are true). A quiet run ends here
        // (unless --yes).
        if (c.QuietMode && !c.options.yes) TellCodeProtected(c);
        const bool keep =
            c.frontend.message(std::string(CodeProtectedMessage) + ". Put what was read into the buffer all the same?",
                               "Vexor 2 Alert", session::Icon::Question,
                               session::Buttons::YesNo) == session::Answer::Yes;
        if (!keep) {
            putBack();
            w.Statusbar.caption = CodeProtectedStatus;
            return false;
        }
    }
    const auto words =
        std::min<std::size_t>(c.DeviceRecord.LastProgramAddress, image::MemoryImage::ProgramSize - 1) + 1;
    w.Statusbar.caption = ReadOkStatus(static_cast<std::uint32_t>(words), eeprom);
    session::ShowBufferSource(c, "(read from " + c.settings.DeviceName + ")");
    return true;
}

} // namespace vexor::operations
