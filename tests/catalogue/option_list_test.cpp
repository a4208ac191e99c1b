// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"
#include "catalogue/option_list.h"
#include "temp_catalogue.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

using Texts = std::vector<std::string>;

const char* const kOptions = "PIC16X99        03FF\r\n"
                             "OSC1 LP\r\n"
                             "osc1 XT\r\n" // the line is upper-cased for the comparison
                             "OSC1 HS\r\n"
                             "OSC1 RC\r\n"
                             ";\r\n"
                             "OSC10LP\r\n"
                             "OSC10INTRC IO\r\n"
                             "WRT1 0000-0FFF\r\n"
                             "WRT1 OFF\r\n"
                             "OSC1 LATE\r\n"
                             "OSC2\r\n";

TEST(LoadOptionList, TextsOfTheFirstRunOfTheKey) {
    const test::TempCatalogue file(kOptions);
    struct Case {
        std::string key;
        Texts texts;
    };
    for (const Case& c :
         {Case{OptionKey("OSC", 1), {"LP", "XT", "HS", "RC"}}, Case{OptionKey("OSC", 10), {"LP", "INTRC IO"}},
          Case{OptionKey("WRT", 1), {"0000-0FFF", "OFF"}}, Case{"OSC2", {""}}, Case{OptionKey("OSC", 7), {}}}) {
        const auto texts = LoadOptionList(file.path(), c.key);
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(*texts, c.texts) << c.key;
    }
}

TEST(LoadOptionList, OneDigitKeysAlsoMatchTwoDigitLinesThatFollow) {
    // Without the separating comment the OSC10 lines continue the OSC1 list.
    const Texts texts = OptionListFromLines({"OSC1 LP", "OSC10XT", "OSC2 HS"}, "OSC1");
    EXPECT_EQ(texts, (Texts{"LP", "XT"}));
}

TEST(LoadOptionList, MissingCatalogueGivesNoList) {
    EXPECT_FALSE(LoadOptionList(test::MissingCatalogue(), "OSC1"));
}

TEST(CatalogueLines, CrLfLfAndLoneCrEndLines) {
    EXPECT_EQ(SplitCatalogueLines("A\r\nB\nC\r\rD"), (Texts{"A", "B", "C", "", "D"}));
    EXPECT_EQ(SplitCatalogueLines("X\r\n"), (Texts{"X"}));
    EXPECT_EQ(SplitCatalogueLines("\r\n"), (Texts{""}));
    EXPECT_TRUE(SplitCatalogueLines("").empty());
}

} // namespace
} // namespace vexor::catalogue
