#include "session/pic18_config_lists.h"

#include <cstdio>

#include "catalogue/pic18_family.h"

namespace vexor::session {

namespace {

// Byte indices.
constexpr std::size_t Config1H = 1;
constexpr std::size_t Config2L = 2;
constexpr std::size_t Config2H = 3;
constexpr std::size_t Config3H = 5;
constexpr std::size_t Config4L = 6;

std::vector<Pic18ListEntry> TwoWay(const char* zero, const char* one) {
    return {{zero, 0}, {one, 1}};
}

std::vector<Pic18ListEntry> Postscaler(int count) {
    static const char* const texts[] = {"1:1",   "1:2",   "1:4",    "1:8",    "1:16",   "1:32",   "1:64",    "1:128",
                                        "1:256", "1:512", "1:1024", "1:2048", "1:4096", "1:8192", "1:16384", "1:32768"};
    std::vector<Pic18ListEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({texts[i], static_cast<std::uint8_t>(i)});
    return entries;
}

// The settings every family shares, in the frame's order after the oscillator.
void CommonLists(std::vector<Pic18ConfigList>& lists, std::uint8_t postscalerMask, int postscalers) {
    lists.push_back({"Watchdog Timer", Config2H, 0x01, TwoWay("Disabled", "Enabled")});
    lists.push_back({"Watchdog Post", Config2H, postscalerMask, Postscaler(postscalers)});
    lists.push_back({"Power Up Timer", Config2L, 0x01, TwoWay("Enabled", "Disabled")});
}

void DebugLists(std::vector<Pic18ConfigList>& lists) {
    lists.push_back({"Low Voltage Prog", Config4L, 0x04, TwoWay("Disabled", "Enabled")});
    lists.push_back({"Background Debug", Config4L, 0x80, TwoWay("Enabled", "Disabled")});
}

// PIC18FXX2/XX8 (the data sheet's CONFIG1H..CONFIG4L).
std::vector<Pic18ConfigList> Fxx2Lists() {
    std::vector<Pic18ConfigList> lists;
    lists.push_back({"Oscillator",
                     Config1H,
                     0x07,
                     {{"LP", 0},
                      {"XT", 1},
                      {"HS", 2},
                      {"RC", 3},
                      {"EC", 4},
                      {"EC-OSC2 as RA6", 5},
                      {"HS-PLL", 6},
                      {"RC-OSC2 as RA6", 7}}});
    CommonLists(lists, 0x0E, 8);
    lists.push_back({"Brown Out Detect", Config2L, 0x02, TwoWay("Disabled", "Enabled")});
    lists.push_back({"Brown Out Voltage", Config2L, 0x0C, {{"4.5 V", 0}, {"4.2 V", 1}, {"2.7 V", 2}, {"2.0 V", 3}}});
    DebugLists(lists);
    lists.push_back({"Osc. Switch Enable", Config1H, 0x20, TwoWay("Enabled", "Disabled")});
    lists.push_back({"Stack Overf. Reset", Config4L, 0x01, TwoWay("Disabled", "Enabled")});
    lists.push_back({"CCP2 Mux", Config3H, 0x01, TwoWay("RB3", "RC1")});
    return lists;
}

// The oscillators of CONFIG1H FOSC3:0 on the 18F1220/2220 and 18F2420/2525 families.
std::vector<Pic18ListEntry> FourBitOscillators(bool rcAt3) {
    std::vector<Pic18ListEntry> entries = {{"LP", 0}, {"XT", 1}, {"HS", 2}};
    if (rcAt3) entries.push_back({"RC", 3});
    entries.insert(entries.end(), {{"EC", 4},
                                   {"EC-OSC2 as RA6", 5},
                                   {"HS-PLL", 6},
                                   {"RC-OSC2 as RA6", 7},
                                   {"Internal, RA6 RA7 I/O", 8},
                                   {"Internal, CLKO on RA6", 9}});
    if (!rcAt3) entries.push_back({"RC", 12});
    return entries;
}

std::vector<Pic18ConfigList> Ds39592Lists() {
    std::vector<Pic18ConfigList> lists;
    lists.push_back({"Oscillator", Config1H, 0x0F, FourBitOscillators(false)});
    CommonLists(lists, 0x1E, 16);
    lists.push_back({"Brown Out Detect", Config2L, 0x02, TwoWay("Disabled", "Enabled")});
    lists.push_back({"Brown Out Voltage", Config2L, 0x0C, {{"4.5 V", 0}, {"4.2 V", 1}, {"2.7 V", 2}}});
    DebugLists(lists);
    lists.push_back({"Int./Ext. Switchover", Config1H, 0x80, TwoWay("Disabled", "Enabled")});
    lists.push_back({"Stack Overf. Reset", Config4L, 0x01, TwoWay("Disabled", "Enabled")});
    lists.push_back({"CCP2 Mux", Config3H, 0x01, TwoWay("RB3", "RC1")});
    return lists;
}

// 18F2420/2520/4420/4520, 18F2525/2620/4525/4620 and (without the oscillator list, whose
// USB clock choices are set in the file) 18F2455/2550/4455/4550.
std::vector<Pic18ConfigList> Ds39622Lists(bool usb) {
    std::vector<Pic18ConfigList> lists;
    if (!usb) lists.push_back({"Oscillator", Config1H, 0x0F, FourBitOscillators(true)});
    CommonLists(lists, 0x1E, 16);
    lists.push_back({"Brown Out Detect",
                     Config2L,
                     0x06,
                     {{"Disabled", 0}, {"Software", 1}, {"Enabled, not in sleep", 2}, {"Enabled", 3}}});
    lists.push_back(
        {"Brown Out Voltage", Config2L, 0x18, {{"Maximum", 0}, {"Level 1", 1}, {"Level 2", 2}, {"Minimum", 3}}});
    DebugLists(lists);
    lists.push_back({"Int./Ext. Switchover", Config1H, 0x80, TwoWay("Disabled", "Enabled")});
    lists.push_back({"Stack Overf. Reset", Config4L, 0x01, TwoWay("Disabled", "Enabled")});
    lists.push_back({"CCP2 Mux", Config3H, 0x01, TwoWay("RB3", "RC1")});
    return lists;
}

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

std::vector<Pic18ConfigList> Pic18ConfigListsFor(std::string_view device) {
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(device);
    if (part == nullptr) return {};
    std::vector<Pic18ConfigList> lists = part->document == "DS39576"   ? Fxx2Lists()
                                         : part->document == "DS39592" ? Ds39592Lists()
                                                                       : Ds39622Lists(part->configMask[0] != 0);
    // A setting the part does not implement (CCP2MX of the CAN and 18-pin parts) has no list.
    std::erase_if(lists, [part](const Pic18ConfigList& l) { return (part->configMask[l.byte] & l.mask) != l.mask; });
    if (lists.size() > Pic18ListSlots) lists.resize(Pic18ListSlots);
    return lists;
}

void ShowPic18Configuration(Context& c) {
    auto& w = c.window;
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(w.panelDevice.caption);
    const auto lists = Pic18ConfigListsFor(w.panelDevice.caption);
    for (std::size_t slot = 0; slot < w.cmb18.size(); ++slot) {
        ComboBox& box = w.cmb18[slot];
        box.visible = slot < lists.size();
        if (!box.visible) {
            box.caption.clear();
            box.items.clear();
            box.selected = -1;
            box.text.clear();
            continue;
        }
        const Pic18ConfigList& list = lists[slot];
        box.caption = list.caption;
        box.items.clear();
        for (const auto& e : list.entries) box.items.push_back(e.text);
        const auto value = static_cast<std::uint8_t>((Shown(c, *part)[list.byte] & list.mask) >> LowestBit(list.mask));
        box.selected = -1;
        for (std::size_t i = 0; i < list.entries.size(); ++i)
            if (list.entries[i].value == value) box.selected = static_cast<int>(i);
        box.text = box.selected >= 0 ? box.items[static_cast<std::size_t>(box.selected)] : std::string();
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
    const auto lists = Pic18ConfigListsFor(w.panelDevice.caption);
    if (part == nullptr || slot >= lists.size() || slot >= w.cmb18.size()) return;
    const int selected = w.cmb18[slot].selected;
    const Pic18ConfigList& list = lists[slot];
    if (selected < 0 || static_cast<std::size_t>(selected) >= list.entries.size()) return;
    auto& pic18 = c.MemoryImage.Pic18;
    if (!pic18.ConfigKnown) {
        pic18.Config = part->configFactory;
        pic18.ConfigKnown = true;
    }
    const auto field =
        static_cast<std::uint8_t>(list.entries[static_cast<std::size_t>(selected)].value << LowestBit(list.mask));
    auto& byte = pic18.Config[list.byte];
    byte = static_cast<std::uint8_t>((byte & ~list.mask) | (field & list.mask));
    ShowPic18Configuration(c);
}

} // namespace vexor::session
