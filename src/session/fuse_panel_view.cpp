// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/fuse_panel_view.h"

#include "catalogue/config_view.h"
#include "catalogue/config_word.h"
#include "catalogue/enhanced_programming.h"
#include "catalogue/id_box.h"
#include "catalogue/part_programming.h"
#include "session/checksum_view.h"
#include "session/pic18_config_lists.h"

namespace vexor::session {

namespace {

// The 16F87/88 and 16F88X show their second configuration word (2008h) after the first, the
// enhanced mid-range theirs (8008h).
bool Enhanced(const Context& c) {
    return c.DeviceRecord.CoreType == catalogue::CoreEnhanced;
}

bool SecondConfigWordShown(const Context& c) {
    if (Enhanced(c)) return true;
    const auto row = catalogue::FindPartProgramming(c.window.panelDevice.caption);
    return row && row->configWords > 1;
}

std::string SecondCaption(const Context& c) {
    return catalogue::SecondFuseCaption(c.MemoryImage.ConfigWord2,
                                        Enhanced(c) ? catalogue::EnhancedConfig2Address : 0x2008u);
}

// An option the first word's names lack is shown from the second word's.
catalogue::OptionChoice Either(catalogue::OptionChoice first, catalogue::OptionChoice second) {
    return first != catalogue::OptionChoice::Absent ? first : second;
}

void Show(OnOffOption& option, catalogue::OptionChoice choice) {
    if (choice == catalogue::OptionChoice::Absent) return;
    option.on.checked = choice == catalogue::OptionChoice::On;
    option.off.checked = !option.on.checked;
}

} // namespace

void ShowFuses(Context& c) {
    c.window.txtFuses.caption = catalogue::FuseCaption(c.MemoryImage.ConfigWord);
    if (SecondConfigWordShown(c)) c.window.txtFuses.caption += SecondCaption(c);
    ShowChecksum(c);
}

void ShowConfigWord(Context& c) {
    if (c.DeviceRecord.CoreType == catalogue::CorePic18) {
        ShowPic18Configuration(c);
        // The ID boxes show the eight ID bytes as four words, low byte first.
        const auto& ids = c.MemoryImage.Pic18.Ids;
        TextBox* boxes[4] = {&c.window.txtID0, &c.window.txtID1, &c.window.txtID2, &c.window.txtID3};
        for (std::size_t k = 0; k < 4; ++k)
            boxes[k]->text = catalogue::HexNoLeadingZeros(static_cast<std::uint32_t>(ids[2 * k] | ids[2 * k + 1] << 8));
        return;
    }
    auto& w = c.window;
    catalogue::ConfigInputs in;
    in.configWord = c.MemoryImage.ConfigWord;
    in.configMask = static_cast<std::uint16_t>(c.ConfigMask);
    in.oscCalMode = c.DeviceRecord.OscCalMode;
    in.oscEntryCount = static_cast<int>(w.cmbOSC.items.size());
    in.idWords = c.MemoryImage.IdWords;
    catalogue::ConfigView view = catalogue::ShowConfigWord(in, c.FuseNameTable);
    catalogue::ConfigInputs in2;
    in2.configWord = c.MemoryImage.ConfigWord2;
    const catalogue::ConfigView view2 = catalogue::ShowConfigWord(in2, c.FuseNameTable2);
    view.wdte = Either(view.wdte, view2.wdte);
    view.pwrte = Either(view.pwrte, view2.pwrte);
    view.boden = Either(view.boden, view2.boden);
    view.mclre = Either(view.mclre, view2.mclre);
    view.bkb = Either(view.bkb, view2.bkb);
    view.cpd = Either(view.cpd, view2.cpd);
    view.lvp = Either(view.lvp, view2.lvp);

    c.MemoryImage.ConfigWord = view.configWord;
    ShowChecksum(c);
    w.txtFuses.caption = view.fusesCaption;
    if (SecondConfigWordShown(c)) w.txtFuses.caption += SecondCaption(c);
    if (view.oscIndex) {
        w.cmbOSC.selected = *view.oscIndex;
        w.cmbOSC.text = w.cmbOSC.items[static_cast<std::size_t>(*view.oscIndex)];
    }
    Show(w.WDTE, view.wdte);
    Show(w.PWRTE, view.pwrte);
    Show(w.CP0, view.cp0);
    Show(w.CP1, view.cp1);
    Show(w.BODEN, view.boden);
    if (view.brownOut) {
        using catalogue::BrownOutLevel;
        w.op25.checked = *view.brownOut == BrownOutLevel::V25;
        w.op27.checked = *view.brownOut == BrownOutLevel::V27;
        w.op42.checked = *view.brownOut == BrownOutLevel::V42;
        w.op45.checked = *view.brownOut == BrownOutLevel::V45;
    }
    Show(w.MPEEN, view.mpeen);
    Show(w.MCLRE, view.mclre);
    Show(w.DEBUG, view.bkb);
    if (view.wrtText) {
        w.cmbWRT.text = *view.wrtText;
        w.cmbWRT.selected = -1;
        for (std::size_t i = 0; i < w.cmbWRT.items.size(); ++i)
            if (w.cmbWRT.items[i] == *view.wrtText) w.cmbWRT.selected = static_cast<int>(i);
    }
    Show(w.CPD, view.cpd);
    Show(w.LVP, view.lvp);
    TextBox* ids[4] = {&w.txtID0, &w.txtID1, &w.txtID2, &w.txtID3};
    for (std::size_t k = 0; k < 4; ++k) ids[k]->text = view.idTexts[k];
}

} // namespace vexor::session
