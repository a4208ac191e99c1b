// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"
#include "catalogue/fuse_names.h"
#include "temp_catalogue.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

constexpr const char* kSixteenWords = "CFG 7 CP1 CP0 BKB - WRT /CPD LVP BODEN CP1 CP0 /PWRTE WDTE FOSC1 FOSC0";

FuseNameTable Load(const std::string& text, std::int16_t family, std::int16_t* parity = nullptr) {
    FuseNameTable table{};
    table[16] = "kept"; // entries 16-20 are never touched
    std::int16_t p = -1;
    LoadFuseNamesFromLines(SplitCatalogueLines(text), family, table, p);
    if (parity) *parity = p;
    EXPECT_EQ(table[16], "kept");
    return table;
}

TEST(LoadFuseNames, WordsFillTheTableFromEntry15Down) {
    std::int16_t parity = -1;
    const FuseNameTable t = Load(std::string(kSixteenWords) + " P P\r\n", 7, &parity);
    EXPECT_EQ(t[15], "CFG");
    EXPECT_EQ(t[14], "7");
    EXPECT_EQ(t[13], "CP1");
    EXPECT_EQ(t[10], "-");
    EXPECT_EQ(t[8], "/CPD");
    EXPECT_EQ(t[3], "/PWRTE");
    EXPECT_EQ(t[2], "WDTE");
    EXPECT_EQ(t[0], "FOSC0");
    EXPECT_EQ(parity, 1);
}

TEST(LoadFuseNames, TheSixteenthWordNeedsATrailingBlank) {
    struct Case {
        std::string line;
        const char* entry0;
    };
    const std::string earlier = "CFG 3 a b c d e f g h i j k l m n \r\n"; // fills entry 0 with "n"
    for (const Case& c :
         {Case{std::string(kSixteenWords), ""}, Case{std::string(kSixteenWords) + " ", "FOSC0"},
          Case{std::string(kSixteenWords) + "   ", "FOSC0"}, Case{std::string(kSixteenWords) + " EXTRA", "FOSC0"}}) {
        EXPECT_EQ(Load(c.line + "\r\n", 7)[0], c.entry0) << c.line;
        // The table is not cleared between lines: an earlier line's word stays in entry 0.
        const char* expected = c.entry0[0] == '\0' ? "n" : c.entry0;
        EXPECT_EQ(Load(earlier + c.line + "\r\n", 7)[0], expected) << c.line;
    }
}

TEST(LoadFuseNames, SearchStopsAtTheFirstLineWhoseSecondWordReadsAsTheFamily) {
    const std::string text = "; CFG 7 comment lines never count\r\n"
                             "PIC16X99        0007    0000\r\n" // second word 0007 reads as 7
                             "CFG 7 REAL\r\n";
    const FuseNameTable t = Load(text, 7);
    EXPECT_EQ(t[15], "PIC16X99");
    EXPECT_EQ(t[14], "0007");

    // 03FF reads as 3: a device line ends the search for family 3 as well.
    EXPECT_EQ(Load("PIC16X99        03FF\r\nCFG 3 X\r\n", 3)[15], "PIC16X99");
}

TEST(LoadFuseNames, FamilyZeroReadsNothingAndAnUnknownFamilyEndsWithTheLastLines) {
    const std::string text = "CFG 1 A B C D\r\nCFG 2 E\r\nOSC1 LP P P\r\n";
    const FuseNameTable none = Load(text, 0);
    for (std::size_t i = 0; i <= 15; ++i) EXPECT_TRUE(none[i].empty()) << i;

    std::int16_t parity = 0;
    const FuseNameTable t = Load(text, 9, &parity);
    EXPECT_EQ(t[15], "OSC1");
    EXPECT_EQ(t[14], "LP");
    EXPECT_EQ(t[12], "P");
    EXPECT_EQ(t[11], "C") << "left from the first line";
    EXPECT_EQ(parity, 1) << "the file's last line ends with P P";
}

TEST(LoadFuseNames, ClearsTheTableAndParityBeforeReadingAndReportsAMissingFile) {
    FuseNameTable table{};
    table.fill("old");
    std::int16_t parity = 1;
    EXPECT_FALSE(LoadFuseNames(test::MissingCatalogue(), 7, table, parity));
    EXPECT_EQ(parity, 0);
    EXPECT_TRUE(table[0].empty());
    EXPECT_TRUE(table[15].empty());
    EXPECT_EQ(table[20], "old");

    const test::TempCatalogue file("CFG 1 A\r\nCFG 7 B C \r\n");
    EXPECT_TRUE(LoadFuseNames(file.path(), 7, table, parity));
    EXPECT_EQ(table[13], "B");
    EXPECT_EQ(table[12], "C");
    EXPECT_TRUE(table[11].empty());
}

TEST(StoreConfigNameWords, ManyWordsAndBlanksStayInsideTheTable) {
    FuseNameTable t{};
    std::string line;
    for (int i = 0; i < 200; ++i) line += "W" + std::to_string(i) + "    ";
    StoreConfigNameWords(line, t);
    EXPECT_EQ(t[15], "W0");
    EXPECT_EQ(t[0], "W15");
    StoreConfigNameWords("", t);
    StoreConfigNameWords("      ", t);
    EXPECT_EQ(t[15], "W0");
}

TEST(LeadingNumber, ReadsLeadingDigitsOnly) {
    EXPECT_EQ(LeadingNumber("21"), 21);
    EXPECT_EQ(LeadingNumber("03FF"), 3);
    EXPECT_EQ(LeadingNumber("CP0"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("99999999999999999999"), 2147483647);
}

} // namespace
} // namespace vexor::catalogue
