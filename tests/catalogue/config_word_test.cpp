// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/config_word.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace vexor::catalogue {
namespace {

// A table with the given names at the given bits; every other entry empty.
FuseNameTable Table(std::initializer_list<std::pair<int, const char*>> bits) {
    FuseNameTable t{};
    t[15] = "CFG";
    t[14] = "7";
    for (const auto& [bit, name] : bits) t[static_cast<std::size_t>(bit)] = name;
    return t;
}

TEST(ConfigMask, TwelveBitCoreOnly) {
    EXPECT_EQ(ConfigMaskFor(4), 0xFFF);
    for (int core : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        EXPECT_EQ(ConfigMaskFor(static_cast<std::int16_t>(core)), 0x3FFF) << core;
    EXPECT_EQ(InitialConfigWord(0x3FFF, 21), 0x1FF);
    EXPECT_EQ(InitialConfigWord(0x3FFF, 7), 0x3FFF);
}

TEST(FuseMask, SumsPlainBitsAndSubtractsInvertedOnes) {
    const FuseNameTable t = Table({{13, "CP0"}, {3, "CP0"}, {8, "/CPD"}, {4, "/PWRTE"}, {2, "WDTE"}, {0, "cp0"}});
    EXPECT_EQ(FuseMask(t, "CP0"), 0x2008);
    EXPECT_EQ(FuseMask(t, "CPD"), -0x100);
    EXPECT_EQ(FuseMask(t, "PWRTE"), -0x10);
    EXPECT_EQ(FuseMask(t, "WDTE"), 4);
    EXPECT_EQ(FuseMask(t, "BODEN"), 0);
    EXPECT_EQ(FuseMask(t, "CFG"), 0) << "entry 15 cannot be represented";
    EXPECT_EQ(FuseMask(t, "7"), 0x4000) << "entry 14 is the family number";
}

TEST(SetOption, OnValueAndPolarityChooseTheAction) {
    struct Case {
        const char* name;
        int bit;
        bool inverted;
        bool on;
        int expectedBit; // level of the bit after the button
    };
    // ON value 1: WDTE PWRTE MCLRE BODEN MPEEN LVP; ON value 0: CP0 CP1 BKB CPD.
    for (const Case c :
         {Case{"WDTE", 2, false, true, 1}, Case{"WDTE", 2, false, false, 0}, Case{"PWRTE", 3, true, true, 0},
          Case{"PWRTE", 3, true, false, 1}, Case{"MCLRE", 5, false, true, 1}, Case{"BODEN", 6, false, false, 0},
          Case{"MPEEN", 7, false, true, 1}, Case{"LVP", 7, false, false, 0}, Case{"CP0", 4, false, true, 0},
          Case{"CP1", 5, false, false, 1}, Case{"BKB", 11, false, true, 0}, Case{"CPD", 8, false, true, 0},
          Case{"CPD", 8, true, true, 1}}) {
        const std::string name = std::string(c.inverted ? "/" : "") + c.name;
        const FuseNameTable t = Table({{c.bit, name.c_str()}});
        for (std::int32_t start : {0x0000, 0x3FFF}) {
            std::int32_t word = start;
            EXPECT_TRUE(SetOption(word, 0x3FFF, t, c.name, c.on));
            EXPECT_EQ((word >> c.bit) & 1, c.expectedBit) << name << " on=" << c.on << " from " << start;
            EXPECT_EQ(word & ~(1 << c.bit), start & ~(1 << c.bit)) << "other bits stay";
        }
    }
}

TEST(SetOption, RepeatedNamesMoveTogetherAndAbsentOptionsChangeNothing) {
    const FuseNameTable t = Table({{13, "CP0"}, {3, "CP0"}});
    std::int32_t word = 0x3FFF;
    EXPECT_TRUE(SetOption(word, 0x3FFF, t, "CP0", true));
    EXPECT_EQ(word, 0x3FFF & ~0x2008);
    EXPECT_TRUE(SetOption(word, 0x3FFF, t, "CP0", false));
    EXPECT_EQ(word, 0x3FFF);

    EXPECT_FALSE(SetOption(word, 0x3FFF, t, "WDTE", true)) << "the device has no WDTE";
    EXPECT_FALSE(SetOption(word, 0x3FFF, t, "FOSC0", true)) << "not an on/off option";
    const FuseNameTable w = Table({{9, "WRT"}});
    EXPECT_FALSE(SetOption(word, 0x3FFF, w, "WRT", true)) << "the write-protection list is a display";
    EXPECT_EQ(word, 0x3FFF);
}

TEST(SetOption, ClearingOnTheTwelveBitCoreAlsoClearsBitsAbove11) {
    const FuseNameTable t = Table({{2, "WDTE"}});
    std::int32_t word = 0x3FFF;
    SetOption(word, 0xFFF, t, "WDTE", false);
    EXPECT_EQ(word, 0xFFB);
}

TEST(OptionHoldsOn, AllBitsForLevelOneAnyBitForLevelZero) {
    EXPECT_TRUE(OptionHoldsOn(0x2000, 0x2008, 0)) << "CP0: bit 3 clear, bit 13 set shows ON";
    EXPECT_FALSE(OptionHoldsOn(0x2008, 0x2008, 0));
    EXPECT_TRUE(OptionHoldsOn(0x0000, -0x0008, 1)) << "/PWRTE: bit 3 clear shows ON";
    EXPECT_FALSE(OptionHoldsOn(0x0008, -0x0008, 1));
    EXPECT_TRUE(OptionHoldsOn(0x0006, 0x0006, 1));
    EXPECT_FALSE(OptionHoldsOn(0x0004, 0x0006, 1));
}

TEST(SetBrownOut, EachButtonSetsBothBitsWhateverTheyWere) {
    struct Case {
        BrownOutLevel level;
        int borv1;
        int borv0;
    };
    for (const bool inverted : {false, true}) {
        const FuseNameTable t = inverted ? Table({{7, "/BORV1"}, {6, "/BORV0"}}) : Table({{7, "BORV1"}, {6, "BORV0"}});
        for (const Case c : {Case{BrownOutLevel::V25, 1, 1}, Case{BrownOutLevel::V27, 1, 0},
                             Case{BrownOutLevel::V42, 0, 1}, Case{BrownOutLevel::V45, 0, 0}}) {
            for (std::int32_t start : {0x0000, 0x3FFF, 0x0080, 0x0040}) {
                std::int32_t word = start;
                SetBrownOut(word, 0x3FFF, t, c.level);
                const int b1 = (word >> 7) & 1;
                const int b0 = (word >> 6) & 1;
                EXPECT_EQ(b1, inverted ? 1 - c.borv1 : c.borv1);
                EXPECT_EQ(b0, inverted ? 1 - c.borv0 : c.borv0);
                EXPECT_EQ(word & ~0xC0, start & ~0xC0);
            }
        }
    }
}

TEST(FuseCaption, LeadingBlankAndUpperCaseHex) {
    EXPECT_EQ(FuseCaption(0x3FF1), " Fuse=3FF1");
    EXPECT_EQ(FuseCaption(0x1C4), " Fuse=1C4");
    EXPECT_EQ(FuseCaption(0), " Fuse=0");
}

} // namespace
} // namespace vexor::catalogue
