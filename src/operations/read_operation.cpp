#include "operations/read_operation.h"

#include <algorithm>
#include <cstdio>

#include "operations/device_operation.h"
#include "operations/eeprom_read_ops.h"
#include "operations/pass_progress.h"
#include "operations/pic18_read.h"
#include "operations/power_up.h"
#include "protocols/icsp.h"
#include "session/buffer_views.h"
#include "session/fuse_panel_view.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

// Supply first, the 18-pin wait (not for "16F81" and "16C55"), the ICSP delay when ticked,
// then the programming voltage and 150 ms to settle.
void ReadPowerUp(Session& s) {
    auto& lines = s.lines;
    lines.SetData(0);
    lines.Vdd(true);
    if (s.device().PinCount == 18 && !s.starts("16F81") && !s.starts("16C55")) lines.Delay(100);
    if (s.window().chkICSP.checked) lines.Delay(IcspDelayMs(s.window().cmbICSP.text));
    lines.VppOn(true);
    lines.Delay(150);
    lines.SetData(0);
}

void ReadMemory(Session& s) {
    auto& lines = s.lines;
    auto& image = s.image();
    if (s.core == catalogue::CoreOtp12) {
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
    if (s.core != catalogue::CoreOtp12) {
        p::LoadConfiguration(s.lines, 0, s.icsp); // address 2000h
        return;
    }
    if (!quick) return;
    const auto last = std::min<std::size_t>(s.device().LastProgramAddress, image::MemoryImage::ProgramSize - 1);
    for (std::size_t a = 0; a <= last + 1; ++a) p::IncrementAddress(s.lines);
}

void ReadConfigurationArea(Session& s, bool quick) {
    auto& lines = s.lines;
    auto& image = s.image();
    ToIdWords(s, quick);
    for (auto& id : image.IdWords) {
        id = p::ReadData(lines, s.icsp);
        p::IncrementAddress(lines);
    }
    p::IncrementAddress(lines);
    p::IncrementAddress(lines); // 2006h
    if (s.starts("16F62") || s.starts("16F87")) s.window().txtCal.caption = RevisionText(p::ReadData(lines, s.icsp));
    p::IncrementAddress(lines); // 2007h
    if (s.core != catalogue::CoreOtp12) {
        image.ConfigWord = p::ReadData(lines, s.icsp);
        // Bits 12-13 of these parts hold factory calibration, which a full read hides.
        if (!quick && s.device().ConfigFamily == 21) image.ConfigWord &= 0x1FF;
    }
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
    if (c.DeviceRecord.LastProgramAddress == 0) {
        c.frontend.message("Select Processor first", "Vexor error", session::Icon::Exclamation);
        return false;
    }
    DeviceOperation operation(c);
    Session s(c);
    auto& w = c.window;
    const bool quick = shift == 1;
    w.Barra.percent = 0;
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "reading...";
    w.Statusbar.caption.clear();
    c.frontend.processEvents();

    if (s.core == catalogue::CoreEeprom) {
        s.lines.SetData(1);
        s.lines.SetClock(true);
        ReadEEP(c); // hides the progress and the status panel itself
        return true;
    }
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
        w.Barra.percent = 0;
        w.Barra.visible = false;
        w.txtStatus.visible = false;
        w.txtStatus.caption.clear();
        return true;
    }
    if (!quick) ReadMemory(s);
    ReadConfigurationArea(s, quick);
    s.lines.SetData(0);
    s.lines.PowerDown();
    session::ShowConfigWord(c);
    session::RefreshProgramView(c);

    const auto& d = c.DeviceRecord;
    if (d.OscCalMode == 2 || d.OscCalMode == 3 || d.ConfigFamily == 21) {
        const auto last = std::min<std::size_t>(d.LastProgramAddress, image::MemoryImage::ProgramSize - 1);
        w.txtCal.caption = CalibrationText(c.MemoryImage.ProgramWords[last]);
    }

    w.Barra.percent = 0;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.txtStatus.caption.clear();
    return true;
}

} // namespace vexor::operations
