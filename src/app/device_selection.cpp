// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/device_selection.h"

#include <algorithm>
#include <array>

#include "app/device_record_load.h"
#include "app/fuse_panel.h"
#include "catalogue/config_word.h"
#include "catalogue/enhanced_programming.h"
#include "catalogue/fuse_names.h"
#include "catalogue/icsp_connector.h"
#include "catalogue/option_list.h"
#include "image/blank_values.h"
#include "session/board_vpp_note.h"
#include "session/buffer_views.h"
#include "session/fuse_panel_view.h"
#include "session/settings_file.h"

namespace vexor::app {

namespace {

using catalogue::DeviceRecord;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The one-time-programmable families: pulses with read-back, over-programming and cycle counts.
bool IsPulseProgrammed(std::int16_t core) {
    return core == catalogue::CoreOtp14a || core == catalogue::CoreOtp14b || core == catalogue::CoreOtp12;
}

bool IsErasable(std::int16_t core) {
    if (core == catalogue::CoreFlashMid || core == catalogue::CoreEnhanced || core == catalogue::CoreFlashRows)
        return true;
    return core == catalogue::CoreFlash1 || core == catalogue::CoreFlash6 || core == catalogue::CoreFlash8 ||
           core == catalogue::CoreFlash9 || core == catalogue::CoreFlash87xA || core == catalogue::CoreBaseline;
}

std::vector<std::string> OptionList(const session::Context& c, std::string_view prefix, int number) {
    return catalogue::LoadOptionList(c.CatalogueFile, catalogue::OptionKey(prefix, number))
        .value_or(std::vector<std::string>{});
}

// The oscillator and ID frames at the top of the option column, and the oscillator list.
int OscillatorAndIdFrames(session::Context& c) {
    auto& w = c.window;
    const DeviceRecord& d = c.DeviceRecord;
    const bool shown = d.OscCalMode >= 1;
    w.frameOSC1.visible = shown;
    w.frameID.visible = shown;
    w.frameOSC1.top = 0;
    w.frameID.top = OscIdFramesHeight / 2;
    if (d.CoreType != catalogue::CoreEeprom && d.LastProgramAddress != 0) {
        w.cmbOSC.items = OptionList(c, "OSC", d.OscCalMode);
        w.cmbOSC.selected = static_cast<int>(w.cmbOSC.items.size()) - 1;
        w.cmbOSC.text.clear();
        cmbOSC_Click(c); // its change of the word is overwritten when the word is reset
    }
    return shown ? OscIdFramesHeight : 0;
}

// The write-protection frame's list; false when the device has no such option.
bool WriteProtection(session::Context& c) {
    auto& w = c.window;
    if (catalogue::FuseMask(c.FuseNameTable, "WRT") != 0) {
        w.cmbWRT.items = {"ON", "OFF"};
        w.cmbWRT.selected = -1;
        w.cmbWRT.text.clear();
        return true;
    }
    if (catalogue::FuseMask(c.FuseNameTable, "WRT1") != 0) {
        w.cmbWRT.items = OptionList(c, "WRT", c.DeviceRecord.WrtListNumber);
        w.cmbWRT.selected = static_cast<int>(w.cmbWRT.items.size()) - 1;
        w.cmbWRT.text = w.cmbWRT.items.empty() ? std::string() : w.cmbWRT.items.back();
        return true;
    }
    return false;
}

// Every option frame the device has, stacked downwards from y in a fixed order.
void StackOptionFrames(session::Context& c, int y) {
    auto& w = c.window;
    struct Row {
        session::Frame& frame;
        const char* testName;
        int step;
    };
    const std::array<Row, 12> rows{{
        {w.WDTE.frame, "WDTE", 320},
        {w.PWRTE.frame, "PWRTE", 320},
        {w.MCLRE.frame, "MCLRE", 320},
        {w.CP0.frame, "CP0", 320},
        {w.CP1.frame, "CP1", 320},
        {w.BODEN.frame, "BODEN", 320},
        {w.frameBodenV, "BORV0", 320},
        {w.MPEEN.frame, "MPEEN", 320},
        {w.DEBUG.frame, "BKB", 330},
        {w.frameWRT, "WRT", 340},
        {w.CPD.frame, "CPD", 320},
        {w.LVP.frame, "LVP", 320},
    }};
    for (const Row& row : rows) {
        const bool shown = &row.frame == &w.frameWRT ? WriteProtection(c)
                                                     : catalogue::FuseMask(c.FuseNameTable, row.testName) != 0 ||
                                                           catalogue::FuseMask(c.FuseNameTable2, row.testName) != 0;
        row.frame.visible = shown;
        if (!shown) continue;
        row.frame.top = y;
        y += row.step;
    }
}

// A new device starts from a blank image of its own width.
void BlankImage(session::Context& c) {
    auto& image = c.MemoryImage;
    const DeviceRecord& d = c.DeviceRecord;
    const std::int32_t blank = image::SelectionBlankWord(d);
    const std::size_t last = std::min<std::size_t>(d.LastProgramAddress, image::MemoryImage::ProgramSize - 1);
    std::fill_n(image.ProgramWords.begin(), last + 1, blank);
    image.IdWords.fill(image::SelectionBlankId(d));
    image.ConfigWord2 = 0x3FFF;
    image.DataBytes.fill(0xFF);
    // A PIC18 part starts from its own erased IDs, data and configuration, not the last part's.
    image.Pic18.Clear();
}

} // namespace

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void panelDevice_Click(session::Context& c) {
    auto& list = c.window.MList3;
    if (!list.visible) {
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (TrimBlanks(list.items[i]) == c.settings.DeviceName) list.selected = static_cast<int>(i);
        list.visible = true;
        return;
    }
    if (!session::DiscardEditsAllowed(c)) {
        list.visible = false;
        return;
    }
    c.window.Statusbar.caption.clear(); // a result of the last device is no news about this one
    ApplyDevice(c);
}

void MList3_Click(session::Context& c) {
    auto& list = c.window.MList3;
    if (!session::DiscardEditsAllowed(c)) {
        // The device and its edited image stay as they were.
        list.visible = false;
        return;
    }
    if (list.selected >= 0 && list.selected < static_cast<int>(list.items.size()))
        c.window.panelDevice.caption = list.items[static_cast<std::size_t>(list.selected)];
    c.window.Statusbar.caption.clear();
    ApplyDevice(c);
}

DeviceLoad ApplyDevice(session::Context& c, bool tellMissingCatalogue, bool saveSettings) {
    auto& w = c.window;
    DeviceRecord& d = c.DeviceRecord;

    // 1-2. The device on the panel and its catalogue line.
    w.MList3.visible = false;
    const std::string name = TrimBlanks(w.panelDevice.caption);
    const DeviceLoad load = LoadSelectedDevice(c, name, false);
    if (load == DeviceLoad::NotFound)
        c.frontend.message(DeviceNotFoundText(name), DeviceLoadTitle, session::Icon::Exclamation);
    if (load == DeviceLoad::CatalogueMissing && tellMissingCatalogue)
        c.frontend.message(CatalogueMissingText(c), DeviceLoadTitle, session::Icon::Critical);
    // 3. The PIC18 frame.
    w.frame18.visible = StartsWith(name, "18F");
    // 4. Serial EEPROMs have no fuses and no serialization.
    const bool eeprom = d.CoreType == catalogue::CoreEeprom;
    if (eeprom) {
        w.mnuSQTP.checked = false;
        w.mnuSQTP.enabled = false;
    } else {
        w.mnuSQTP.enabled = true;
    }
    w.txtFuses.visible = !eeprom;
    // Serial EEPROMs are not serialized: no serial-number indicator either.
    w.ledSQTP.visible = !eeprom;
    w.Label4.visible = !eeprom;
    w.cmdHex16to8.visible = eeprom;
    // 5-7.
    c.ConfigMask = static_cast<std::int16_t>(catalogue::ConfigMaskFor(d.CoreType));
    w.mnuLoadCal.enabled = name == "14000";
    w.mnuSaveCal.enabled = name == "14000";
    w.chkErase.visible = IsErasable(d.CoreType);
    // Turbo Mode leaves out the over-programming and verify of the pulse-programmed pass, and
    // only the pulse-programmed parts count their cycles: neither applies to any other family.
    w.chkTurbo.visible = IsPulseProgrammed(d.CoreType);
    w.cmdStat.visible = IsPulseProgrammed(d.CoreType);
    // The program-memory read of its own is the PIC18 read's.
    w.Command1.visible = d.CoreType == catalogue::CorePic18;
    // 8. A part the program cannot drive yet (a name the catalogue lacks was told already).
    if (d.CoreType == catalogue::CoreUnsupported) {
        if (load == DeviceLoad::Found)
            c.frontend.message(FutureProductText, "Vexor 2", session::Icon::Information, session::Buttons::Ok);
        w.Image1 = session::Socket::Generic;
        d.LastProgramAddress = 0;
    }
    // 9. The configuration-bit names.
    catalogue::LoadFuseNames(c.CatalogueFile, d.ConfigFamily, c.FuseNameTable, d.ParityMode);
    // The enhanced mid-range names its second configuration word on a line of its own.
    c.FuseNameTable2 = {};
    if (const auto row = catalogue::FindEnhancedPart(name); row && row->config2Family != 0) {
        std::int16_t parity = 0;
        catalogue::LoadFuseNames(c.CatalogueFile, row->config2Family, c.FuseNameTable2, parity);
    }
    // 10-11.
    const int y = OscillatorAndIdFrames(c);
    // 12. The calibration value panel, for the parts whose Read fills it in; no other part
    // keeps the panel of the one before.
    w.txtCal.visible = StartsWith(name, "16F87") || d.ConfigFamily == 21 || d.CoreType == catalogue::CoreEnhanced;
    if (w.txtCal.visible) w.txtCal.caption = " R=";
    // 13-14.
    const std::int16_t core = d.CoreType;
    w.cmdFill.visible = eeprom || IsErasable(core) || core == catalogue::CorePic18;
    const bool dataList = core == catalogue::CoreFlash1 || core == catalogue::CoreFlash8 ||
                          core == catalogue::CoreFlash9 || core == catalogue::CoreFlash87xA ||
                          core == catalogue::CoreFlashMid || core == catalogue::CoreEnhanced;
    // A PIC18 part shows its own data EEPROM, written with the tick too.
    const bool pic18Data = core == catalogue::CorePic18 && d.LastDataAddress > 0;
    w.MList2.visible = dataList || pic18Data;
    w.opEEdata.visible = dataList || pic18Data;
    if (dataList) session::RefreshDataView(c);
    // 15. The option frames.
    StackOptionFrames(c, y);
    // A PIC18 part's four ID words stand above its configuration lists.
    if (core == catalogue::CorePic18) {
        w.frameID.visible = true;
        w.frameID.top = 0;
        w.frame18.top = OscIdFramesHeight / 2;
    }
    // 16-17.
    c.settings.DeviceName = name;
    w.cmdWriteFuse.visible = !eeprom;
    w.chkTestBlank.visible = !eeprom;
    // 18-20. Blank image, reset word, and the panel showing it.
    BlankImage(c);
    session::ShowBufferSource(c, {});
    c.MemoryImage.ConfigWord = catalogue::InitialConfigWord(static_cast<std::uint16_t>(c.ConfigMask), d.ConfigFamily);
    session::ShowConfigWord(c);
    // 21-23.
    ShowSocket(c);
    session::RefreshDataView(c);
    session::RefreshProgramView(c);
    if (saveSettings) session::WriteSettingsWithoutFolder(c);
    // The programming-voltage routing follows the device, and so does the note of a part whose
    // document allows less than the programmer's 13 V on VPP.
    c.lines.setDevice(w.panelDevice.caption, d.PinCount);
    session::ShowBoardVppNote(c);
    return load;
}

void ShowSocket(session::Context& c) {
    auto& w = c.window;
    const DeviceRecord& d = c.DeviceRecord;
    // A part no socket fits is wired to the ICSP connector: its picture and the note under the
    // device panel say so.
    const auto icsp = d.CoreType == catalogue::CoreEeprom
                          ? std::nullopt
                          : catalogue::IcspConnectorNote(TrimBlanks(w.panelDevice.caption), d.PinCount);
    w.lblIcspNote.caption = icsp.value_or(std::string());
    w.lblIcspNote.visible = icsp.has_value();
    if (icsp) {
        w.Image1 = session::Socket::Icsp;
        return;
    }
    if (d.CoreType == catalogue::CoreEeprom) {
        w.Image1 = session::Socket::Eeprom;
        return;
    }
    if (TrimBlanks(w.panelDevice.caption) == "14000") {
        w.Image1 = session::Socket::Pic14000;
        return;
    }
    switch (d.PinCount) {
    case 8:
        w.Image1 = session::Socket::Pin8;
        break;
    case 14:
        w.Image1 = session::Socket::Pin14;
        break;
    case 18:
        w.Image1 = session::Socket::Pin18;
        break;
    case 28:
        w.Image1 = session::Socket::Pin28;
        break;
    case 40:
        w.Image1 = session::Socket::Pin40;
        break;
    default:
        break;
    }
}

} // namespace vexor::app
