// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/pic18_config_lists.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/pic18_family.h"
#include "session/checksum_view.h"

namespace vexor::session {

namespace {

int LowestBit(std::uint8_t mask) {
    int shift = 0;
    while (shift < 8 && ((mask >> shift) & 1) == 0) ++shift;
    return shift;
}

// The configuration the lists show and change: the image's, or the part's factory bytes.
const std::array<std::uint8_t, catalogue::Pic18ConfigBytes>& Shown(const Context& c, const catalogue::Pic18Part& part) {
    return c.MemoryImage.Pic18.ConfigKnown ? c.MemoryImage.Pic18.Config : part.configFactory;
}

} // namespace

std::vector<catalogue::Pic18Setting> Pic18ConfigListsFor(const Context& c) {
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(c.window.panelDevice.caption);
    if (part == nullptr) return {};
    auto lists =
        catalogue::LoadPic18Settings(c.CatalogueFile, part->name).value_or(std::vector<catalogue::Pic18Setting>{});
    // A setting on bits the part does not implement would write bits it does not have.
    std::erase_if(lists, [part](const catalogue::Pic18Setting& s) {
        return s.byte >= part->configMask.size() || (part->configMask[s.byte] & s.mask) != s.mask;
    });
    return lists;
}

void ShowPic18Configuration(Context& c) {
    auto& w = c.window;
    ShowChecksum(c);
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(w.panelDevice.caption);
    const auto lists = Pic18ConfigListsFor(c);
    w.cmb18.resize(lists.size());
    for (std::size_t slot = 0; slot < lists.size(); ++slot) {
        ComboBox& box = w.cmb18[slot];
        const catalogue::Pic18Setting& list = lists[slot];
        box.caption = list.caption;
        box.items.clear();
        for (const auto& choice : list.choices) box.items.push_back(choice.text);
        const auto value = static_cast<std::uint8_t>((Shown(c, *part)[list.byte] & list.mask) >> LowestBit(list.mask));
        box.selected = -1;
        for (std::size_t i = 0; i < list.choices.size() && box.selected < 0; ++i) {
            const auto& values = list.choices[i].values;
            if (std::find(values.begin(), values.end(), value) != values.end()) box.selected = static_cast<int>(i);
        }
        box.text = box.selected >= 0 ? box.items[static_cast<std::size_t>(box.selected)] : std::string();
        box.toolTip = box.text; // the whole text, however narrow the list
    }
    if (part == nullptr) return;
    std::string caption = " Fuse=";
    const auto& bytes = Shown(c, *part);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (part->configMask[i] == 0) continue;
        char text[4];
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(bytes[i] & part->configMask[i]));
        if (caption.size() > 6) caption += ' ';
        caption += text;
    }
    w.txtFuses.caption = caption;
}

void Pic18ListChosen(Context& c, std::size_t slot) {
    auto& w = c.window;
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(w.panelDevice.caption);
    const auto lists = Pic18ConfigListsFor(c);
    if (part == nullptr || slot >= lists.size() || slot >= w.cmb18.size()) return;
    const int selected = w.cmb18[slot].selected;
    const catalogue::Pic18Setting& list = lists[slot];
    if (selected < 0 || static_cast<std::size_t>(selected) >= list.choices.size()) return;
    auto& pic18 = c.MemoryImage.Pic18;
    if (!pic18.ConfigKnown) {
        pic18.Config = part->configFactory;
        pic18.ConfigKnown = true;
    }
    const auto field = static_cast<std::uint8_t>(list.choices[static_cast<std::size_t>(selected)].values.front()
                                                 << LowestBit(list.mask));
    auto& byte = pic18.Config[list.byte];
    byte = static_cast<std::uint8_t>((byte & ~list.mask) | (field & list.mask));
    ShowPic18Configuration(c);
}

} // namespace vexor::session
