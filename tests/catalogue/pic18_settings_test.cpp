// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 configuration settings of the catalogue: the reader of its G18 and C18 lines, and
// every PIC18 part's settings checked against gputils' processor data. gputils' header names
// each choice of each setting by the byte it leaves ("_FOSC_HS_1H EQU H'FC'"); the bits a
// choice clears belong to its setting, choices whose bits overlap are one setting, and the
// choice that clears nothing joins the setting whose name it shares. Every part must have
// exactly those settings (byte and mask) and list every value gputils gives.

#include "catalogue/pic18_family.h"
#include "catalogue/pic18_settings.h"
#include "gputils_data.h"
#include "shipped_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace vexor::catalogue {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

int LowestBit(unsigned mask) {
    int shift = 0;
    while (shift < 8 && ((mask >> shift) & 1) == 0) ++shift;
    return shift;
}

struct GputilsSetting {
    std::size_t byte = 0;
    unsigned mask = 0;
    std::set<unsigned> values;
    std::vector<std::string> names;
};

// The words of a symbol name that name its setting, not a choice ("ON", "OFF", numbers).
std::set<std::string> NameWords(const std::string& name) {
    std::set<std::string> words;
    std::istringstream in(name);
    std::string word;
    while (std::getline(in, word, '_')) {
        const bool number = !word.empty() && std::all_of(word.begin(), word.end(), ::isdigit);
        if (!word.empty() && word != "ON" && word != "OFF" && !number) words.insert(word);
    }
    return words;
}

std::vector<GputilsSetting> HeaderSettings(const std::filesystem::path& inc) {
    struct Symbol {
        std::string name;
        std::size_t byte;
        unsigned value;
    };
    std::vector<Symbol> symbols;
    std::ifstream in(inc);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, equ, value;
        if (!(words >> name >> equ >> value) || equ != "EQU" || value.size() != 5 || value.rfind("H'", 0) != 0)
            continue;
        if (name.size() < 5 || name[0] != '_' || name[name.size() - 3] != '_') continue;
        const auto byte = Pic18ConfigByteIndex(name.substr(name.size() - 2));
        if (!byte) continue;
        symbols.push_back({name.substr(1, name.size() - 4), *byte,
                           static_cast<unsigned>(std::stoul(value.substr(2, 2), nullptr, 16))});
    }
    std::vector<GputilsSetting> settings;
    for (const Symbol& s : symbols) {
        const unsigned cleared = ~s.value & 0xFF;
        if (cleared == 0) continue;
        GputilsSetting merged{s.byte, cleared, {}, {s.name}};
        // Every setting of the byte that shares a bit with this choice is the same setting.
        for (auto it = settings.begin(); it != settings.end();) {
            if (it->byte == s.byte && (it->mask & merged.mask) != 0) {
                merged.mask |= it->mask;
                merged.names.insert(merged.names.end(), it->names.begin(), it->names.end());
                it = settings.erase(it);
            } else {
                ++it;
            }
        }
        settings.push_back(std::move(merged));
    }
    for (const Symbol& s : symbols) {
        const unsigned cleared = ~s.value & 0xFF;
        GputilsSetting* owner = nullptr;
        for (GputilsSetting& g : settings) {
            if (g.byte != s.byte) continue;
            if (cleared != 0 && (g.mask & cleared) != 0) owner = &g;
            if (cleared == 0)
                for (const std::string& n : g.names) {
                    const auto a = NameWords(n), b = NameWords(s.name);
                    if (std::any_of(a.begin(), a.end(), [&b](const std::string& w) { return b.count(w) != 0; }))
                        owner = &g;
                }
        }
        EXPECT_NE(owner, nullptr) << inc << ": " << s.name << " belongs to no setting";
        if (owner != nullptr) owner->values.insert((s.value & owner->mask) >> LowestBit(owner->mask));
    }
    return settings;
}

TEST(Pic18Settings, ReadFromTheirLines) {
    const std::vector<std::string> lines = {
        "G18 Small 18F1 18F2",
        "G18 SMALL 18F3",
        "G18 Other 18F9",
        "C18 SMALL/OTHER 2H 1E Watchdog Post|0 1:1|1/14/15 1:2",
        "C18 OTHER 1L 01 Only Other|0 Off|1 On",
        // Not read: a bad byte, a zero mask, a value wider than the mask, a choice without a text.
        "C18 SMALL 8L 01 Bad Byte|0 A|1 B",
        "C18 SMALL 1L 00 No Bits|0 A",
        "C18 SMALL 1L 03 Too Wide|0 A|4 B",
        "C18 SMALL 1L 01 No Text|0",
        "C18 SMALL 1L 01",
        "; C18 SMALL 1H 01 A comment|0 A",
    };
    const auto settings = Pic18SettingsFromLines(lines, "18f3");
    ASSERT_EQ(settings.size(), 1u);
    const Pic18Setting& s = settings[0];
    EXPECT_EQ(s.caption, "Watchdog Post");
    EXPECT_EQ(s.byte, 3u);
    EXPECT_EQ(s.mask, 0x1E);
    ASSERT_EQ(s.choices.size(), 2u);
    EXPECT_EQ(s.choices[1].text, "1:2");
    EXPECT_EQ(s.choices[1].values, (std::vector<std::uint8_t>{1, 14, 15}));
    EXPECT_EQ(Pic18SettingsFromLines(lines, "18F9").size(), 2u);
    EXPECT_TRUE(Pic18SettingsFromLines(lines, "18F4").empty());
    EXPECT_TRUE(Pic18SettingsFromLines({"G18", "G18 ", "C18 |", "C18 A 1L 01 |||"}, "18F1").empty());
}

TEST(Pic18Settings, EveryPartHasEverySettingGputilsGivesIt) {
    const auto data = test::FindGputilsData();
    ASSERT_TRUE(data.has_value()) << "gputils is needed to check the PIC18 settings";
    for (const Pic18Part& part : Pic18Parts()) {
        SCOPED_TRACE(std::string(part.name));
        const auto ours = LoadPic18Settings(test::ShippedCatalogue(), part.name);
        ASSERT_TRUE(ours.has_value());
        const auto theirs = HeaderSettings(*data / "header" / ("p" + Lower(part.name) + ".inc"));
        ASSERT_FALSE(theirs.empty());
        EXPECT_EQ(ours->size(), theirs.size());
        for (const GputilsSetting& g : theirs) {
            const auto it = std::find_if(ours->begin(), ours->end(),
                                         [&g](const Pic18Setting& s) { return s.byte == g.byte && s.mask == g.mask; });
            ASSERT_NE(it, ours->end()) << "no list for byte " << g.byte << " mask " << std::hex << g.mask << " ("
                                       << g.names.front() << ")";
            std::set<unsigned> listed;
            for (const auto& choice : it->choices) listed.insert(choice.values.begin(), choice.values.end());
            for (const unsigned v : g.values)
                EXPECT_TRUE(listed.count(v)) << it->caption << ": value " << v << " missing";
            // The part's own configuration bits, and each value listed once.
            EXPECT_EQ(part.configMask[g.byte] & g.mask, g.mask) << it->caption;
            std::size_t count = 0;
            for (const auto& choice : it->choices) count += choice.values.size();
            EXPECT_EQ(count, listed.size()) << it->caption << ": a value listed twice";
        }
        // The factory configuration shows a choice in every list.
        for (const Pic18Setting& s : *ours) {
            const unsigned factory = (part.configFactory[s.byte] & s.mask) >> LowestBit(s.mask);
            const bool shown = std::any_of(s.choices.begin(), s.choices.end(), [factory](const Pic18Choice& c) {
                return std::find(c.values.begin(), c.values.end(), factory) != c.values.end();
            });
            EXPECT_TRUE(shown) << s.caption << ": the factory value " << factory << " has no entry";
        }
    }
}

} // namespace
} // namespace vexor::catalogue
