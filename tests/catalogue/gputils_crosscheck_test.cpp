// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the shipped catalogue against gputils' processor data: for every PIC the program and
// data-EEPROM sizes come from gputils' linker scripts, and the position and polarity of every
// named configuration bit and the order of the oscillator list from its configuration symbols.

#include "catalogue/config_word.h"
#include "catalogue/enhanced_programming.h"
#include "catalogue/fuse_names.h"
#include "catalogue/option_list.h"
#include "gputils_config_names.h"
#include "gputils_data.h"
#include "shipped_catalogue.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vexor::catalogue {
namespace {

using test::ShippedCatalogue;
using test::ShippedDevices;

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Parts gputils does not describe, each checked against the gputils part whose configuration
// word it shares (data sheet); its sizes are then not checked.
const std::map<std::string, std::string> kStandIns{
    {"16C556", "16c558"}, // PIC16C55X data sheet: same configuration word as 16C558, 1K words
};

class GputilsCrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const auto found = test::FindGputilsData();
        ASSERT_TRUE(found.has_value()) << "gputils is not installed: its processor data (header/*.inc and "
                                          "lkr/*.lkr) is needed to check the catalogue (install the gputils package)";
        data_ = *found;
    }
    std::filesystem::path data_;
};

TEST_F(GputilsCrossCheck, MemorySizesAgree) {
    int checked = 0;
    for (const auto& d : ShippedDevices()) {
        if (d.eeprom) continue;
        SCOPED_TRACE(d.name);
        if (kStandIns.count(d.name)) continue;
        const auto part = test::LoadGputilsPart(data_, Lower(d.name));
        ASSERT_TRUE(part.has_value()) << "gputils has no part " << d.name;
        const auto last = test::LastProgramAddress(*part);
        ASSERT_TRUE(last.has_value());
        const bool pic18 = d.record.CoreType == 7;
        // PIC18 linker scripts count bytes; the catalogue counts words there too.
        const std::uint32_t lastWord = pic18 ? (*last + 1) / 2 - 1 : *last;
        EXPECT_EQ(d.record.LastProgramAddress, lastWord);
        const std::uint32_t eeBytes = test::DataEepromBytes(*part);
        EXPECT_EQ(d.record.LastDataAddress, eeBytes == 0 ? 0u : eeBytes - 1);
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST_F(GputilsCrossCheck, ConfigurationBitNamesAgree) {
    for (const auto& d : ShippedDevices()) {
        if (d.eeprom || d.record.ConfigFamily == 0) continue;
        SCOPED_TRACE(d.name);
        const auto it = kStandIns.find(d.name);
        const auto part = test::LoadGputilsPart(data_, it != kStandIns.end() ? it->second : Lower(d.name));
        ASSERT_TRUE(part.has_value());
        ASSERT_FALSE(part->configSymbols.empty()) << "no configuration symbols found";

        FuseNameTable table{};
        std::int16_t parity = 0;
        ASSERT_TRUE(LoadFuseNames(ShippedCatalogue(), d.record.ConfigFamily, table, parity));
        const test::ExpectedNames expected =
            test::ExpectedConfigNames(part->configSymbols, d.record.ConfigFamily == 21);
        for (const std::string& problem : expected.problems) ADD_FAILURE() << problem;

        std::uint32_t namedCp = 0;
        for (std::size_t bit = 0; bit <= 13; ++bit) {
            const auto& allowed = expected.allowed[bit];
            std::ostringstream want;
            for (const auto& name : allowed) want << name << ' ';
            EXPECT_TRUE(allowed.count(table[bit]))
                << "bit " << bit << " is " << table[bit] << ", gputils says " << want.str();
            if (table[bit] == "CP0" || table[bit] == "CP1") namedCp |= 1u << bit;
        }
        EXPECT_EQ(namedCp, expected.codeProtectBits);
        // A part with the internal oscillator alone (the 10F2XX) has no oscillator bits; its list
        // has its one entry.
        const auto list = LoadOptionList(ShippedCatalogue(), OptionKey("OSC", d.record.OscCalMode));
        EXPECT_EQ(expected.oscillatorBits == 0, list && list->size() == 1);
    }
}

// The enhanced mid-range parts name the bits of their second configuration word (8008h) in a
// configuration-name line of their own, given by the enhanced programming table; the masks of
// both words (the documents' Table 7-1) cover every bit gputils' symbols set.
TEST_F(GputilsCrossCheck, SecondConfigurationWordAndMasksAgree) {
    int checked = 0;
    for (const auto& d : ShippedDevices()) {
        if (d.record.CoreType != CoreEnhanced) continue;
        SCOPED_TRACE(d.name);
        const auto row = FindEnhancedPart(d.name);
        ASSERT_TRUE(row.has_value()) << "every CoreType 13 line has its row";
        const auto part = test::LoadGputilsPart(data_, Lower(d.name));
        ASSERT_TRUE(part.has_value());
        ASSERT_FALSE(part->config2Symbols.empty()) << "no symbols of the second configuration word";

        FuseNameTable table{};
        std::int16_t parity = 0;
        ASSERT_NE(row->config2Family, 0);
        ASSERT_TRUE(LoadFuseNames(ShippedCatalogue(), row->config2Family, table, parity));
        ASSERT_EQ(LeadingNumber(table[14]), row->config2Family) << "the search stops on its own line";
        const test::ExpectedNames expected = test::ExpectedConfigNames(part->config2Symbols, false);
        for (const std::string& problem : expected.problems) ADD_FAILURE() << problem;
        for (std::size_t bit = 0; bit <= 13; ++bit) {
            std::ostringstream want;
            for (const auto& name : expected.allowed[bit]) want << name << ' ';
            EXPECT_TRUE(expected.allowed[bit].count(table[bit]))
                << "word 2 bit " << bit << " is " << table[bit] << ", gputils says " << want.str();
        }
        EXPECT_NE(FuseMask(table, "LVP"), 0) << "the fuse panel shows LVP";

        const auto named = [](const std::map<std::string, std::uint32_t>& symbols) {
            std::uint32_t bits = 0;
            for (const auto& symbol : symbols) bits |= ~symbol.second & 0x3FFF;
            return bits;
        };
        EXPECT_EQ(named(part->configSymbols) & ~std::uint32_t{row->config1Mask}, 0u) << "word 1 mask";
        EXPECT_EQ(named(part->config2Symbols) & ~std::uint32_t{row->config2Mask}, 0u) << "word 2 mask";
        ++checked;
    }
    EXPECT_EQ(checked, 16);
}

TEST_F(GputilsCrossCheck, OscillatorListsAreInBitValueOrder) {
    for (const auto& d : ShippedDevices()) {
        if (d.eeprom || d.record.OscCalMode == 0) continue;
        SCOPED_TRACE(d.name);
        const auto it = kStandIns.find(d.name);
        const auto part = test::LoadGputilsPart(data_, it != kStandIns.end() ? it->second : Lower(d.name));
        ASSERT_TRUE(part.has_value());
        const auto settings = test::OscillatorSettings(part->configSymbols);
        const auto list = LoadOptionList(ShippedCatalogue(), OptionKey("OSC", d.record.OscCalMode));
        ASSERT_TRUE(list.has_value());
        // The 10F22X name no oscillator setting at all: their one entry is the internal one.
        if (settings.empty() && *list == std::vector<std::string>{"INTRC"}) continue;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string& text = (*list)[i];
            const auto found = settings.find(static_cast<int>(i));
            if (!text.empty() && text.front() == '(') {
                EXPECT_EQ(found, settings.end()) << "entry " << i << " " << text << " is a real setting";
                continue;
            }
            ASSERT_NE(found, settings.end()) << "entry " << i << " " << text << ": gputils has no such setting";
            std::istringstream words(text);
            std::string kind, qualifier;
            words >> kind >> qualifier;
            if (kind == "RC") kind = "EXTRC"; // the only RC mode of these parts is the external one
            const std::string wanted = qualifier.empty() ? kind : kind + " " + qualifier;
            bool match = found->second.count(wanted) > 0;
            for (const auto& s : found->second)
                if (qualifier.empty() && s.rfind(kind, 0) == 0) match = true;
            std::ostringstream have;
            for (const auto& s : found->second) have << '[' << s << ']';
            EXPECT_TRUE(match) << "entry " << i << " " << text << ", gputils: " << have.str();
        }
    }
}

} // namespace
} // namespace vexor::catalogue
