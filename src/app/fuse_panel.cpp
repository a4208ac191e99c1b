#include "app/fuse_panel.h"

#include "catalogue/id_box.h"
#include "catalogue/oscillator.h"
#include "session/fuse_panel_view.h"
#include "session/pic18_config_lists.h"

namespace vexor::app {

namespace {
std::uint16_t Mask(const session::Context& c) {
    return static_cast<std::uint16_t>(c.ConfigMask);
}
} // namespace

void option_Click(session::Context& c, std::string_view name, bool on) {
    // An option of the second configuration word (the enhanced mid-range's LVP and DEBUG).
    if (catalogue::FuseMask(c.FuseNameTable, name) == 0 && catalogue::FuseMask(c.FuseNameTable2, name) != 0)
        catalogue::SetOption(c.MemoryImage.ConfigWord2, 0x3FFF, c.FuseNameTable2, name, on);
    else
        catalogue::SetOption(c.MemoryImage.ConfigWord, Mask(c), c.FuseNameTable, name, on);
    session::ShowFuses(c);
}

void brownOut_Click(session::Context& c, catalogue::BrownOutLevel level) {
    catalogue::SetBrownOut(c.MemoryImage.ConfigWord, Mask(c), c.FuseNameTable, level);
    session::ShowFuses(c);
}

void cmbOSC_Click(session::Context& c) {
    auto& list = c.window.cmbOSC;
    if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) return;
    list.text = list.items[static_cast<std::size_t>(list.selected)];
    catalogue::SelectOscillator(c.MemoryImage.ConfigWord, Mask(c), c.DeviceRecord.OscCalMode, list.selected,
                                static_cast<int>(list.items.size()));
    session::ShowFuses(c);
}

void txtID_LostFocus(session::Context& c, int box) {
    if (box < 0 || box > 3) return;
    session::TextBox* boxes[4] = {&c.window.txtID0, &c.window.txtID1, &c.window.txtID2, &c.window.txtID3};
    const catalogue::IdBoxValue v = catalogue::IdBoxLostFocus(boxes[box]->text);
    boxes[box]->text = v.text;
    c.MemoryImage.IdWords[static_cast<std::size_t>(box)] = v.value;
}

void cmb18_Click(session::Context& c, int slot) {
    if (slot < 0) return;
    session::Pic18ListChosen(c, static_cast<std::size_t>(slot));
}

} // namespace vexor::app
