// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fuse_panel.h"

#include "catalogue/id_box.h"
#include "catalogue/oscillator.h"
#include "image/blank_values.h"
#include "image/memory_editor.h"
#include "session/buffer_views.h"
#include "session/checksum_view.h"
#include "session/fuse_panel_view.h"
#include "session/pic18_config_lists.h"

namespace vexor::app {

namespace {

std::uint16_t Mask(const session::Context& c) {
    return static_cast<std::uint16_t>(c.ConfigMask);
}

bool IsPic18(const session::Context& c) {
    return c.DeviceRecord.CoreType == catalogue::CorePic18;
}

// A change of the configuration word by hand marks the buffer changed.
void MarkWhenChanged(session::Context& c, std::int32_t before) {
    if (c.MemoryImage.ConfigWord != before) session::MarkBufferEdited(c);
}

} // namespace

void option_Click(session::Context& c, std::string_view name, bool on) {
    const std::int32_t before = c.MemoryImage.ConfigWord;
    const std::int32_t before2 = c.MemoryImage.ConfigWord2;
    // An option of the second configuration word (the enhanced mid-range's LVP and DEBUG).
    if (catalogue::FuseMask(c.FuseNameTable, name) == 0 && catalogue::FuseMask(c.FuseNameTable2, name) != 0)
        catalogue::SetOption(c.MemoryImage.ConfigWord2, 0x3FFF, c.FuseNameTable2, name, on);
    else
        catalogue::SetOption(c.MemoryImage.ConfigWord, Mask(c), c.FuseNameTable, name, on);
    if (c.MemoryImage.ConfigWord2 != before2) session::MarkBufferEdited(c);
    session::ShowFuses(c);
    MarkWhenChanged(c, before);
}

void brownOut_Click(session::Context& c, catalogue::BrownOutLevel level) {
    const std::int32_t before = c.MemoryImage.ConfigWord;
    catalogue::SetBrownOut(c.MemoryImage.ConfigWord, Mask(c), c.FuseNameTable, level);
    session::ShowFuses(c);
    MarkWhenChanged(c, before);
}

void cmbOSC_Click(session::Context& c) {
    auto& list = c.window.cmbOSC;
    if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) return;
    const std::int32_t before = c.MemoryImage.ConfigWord;
    list.text = list.items[static_cast<std::size_t>(list.selected)];
    catalogue::SelectOscillator(c.MemoryImage.ConfigWord, Mask(c), c.DeviceRecord.OscCalMode, list.selected,
                                static_cast<int>(list.items.size()));
    session::ShowFuses(c);
    MarkWhenChanged(c, before);
}

std::uint32_t IdWidth(const session::Context& c) {
    // A PIC18 ID word is two ID bytes; the others are as wide as the core's words.
    return IsPic18(c) ? 0xFFFF : static_cast<std::uint32_t>(image::SelectionBlankWord(c.DeviceRecord));
}

void txtID_LostFocus(session::Context& c, int box) {
    if (box < 0 || box > 3) return;
    const auto k = static_cast<std::size_t>(box);
    session::TextBox* boxes[4] = {&c.window.txtID0, &c.window.txtID1, &c.window.txtID2, &c.window.txtID3};
    auto& ids = c.MemoryImage.Pic18.Ids;
    const std::uint32_t stored = IsPic18(c) ? static_cast<std::uint32_t>(ids[2 * k] | ids[2 * k + 1] << 8)
                                            : static_cast<std::uint32_t>(c.MemoryImage.IdWords[k]);
    const std::string& text = boxes[box]->text;
    const std::uint32_t largest = IdWidth(c);
    std::string refusal;
    if (!image::IsHexBox(text))
        refusal = image::NotHexText;
    else if (image::ReadHexBox(text) > static_cast<std::int64_t>(largest))
        refusal = image::ValueRefusedText(largest);
    if (!refusal.empty()) {
        c.frontend.message(refusal, "Vexor 2 error", session::Icon::Exclamation);
        boxes[box]->text = catalogue::HexNoLeadingZeros(stored);
        return;
    }
    const auto value = static_cast<std::uint32_t>(image::ReadHexBox(text));
    boxes[box]->text = catalogue::HexNoLeadingZeros(value);
    if (value == stored) return;
    if (IsPic18(c)) {
        ids[2 * k] = static_cast<std::uint8_t>(value & 0xFF);
        ids[2 * k + 1] = static_cast<std::uint8_t>(value >> 8);
    } else {
        c.MemoryImage.IdWords[k] = static_cast<std::int32_t>(value);
    }
    session::MarkBufferEdited(c);
    session::ShowChecksum(c); // the ID words count when code protection is on
}

void cmb18_Click(session::Context& c, int slot) {
    if (slot < 0) return;
    const auto before = c.MemoryImage.Pic18.Config;
    const bool known = c.MemoryImage.Pic18.ConfigKnown;
    session::Pic18ListChosen(c, static_cast<std::size_t>(slot));
    if (c.MemoryImage.Pic18.Config != before || c.MemoryImage.Pic18.ConfigKnown != known) session::MarkBufferEdited(c);
}

} // namespace vexor::app
