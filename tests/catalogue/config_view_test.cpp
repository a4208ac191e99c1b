// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/config_view.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

FuseNameTable Names(const char* line) {
    FuseNameTable t{};
    StoreConfigNameWords(line, t);
    return t;
}

// A 16F628A-like part and a 16F877A-like part.
const char* const k628 = "CFG 10 CP0 - - - - CPD LVP BODEN MCLRE FOSC2 /PWRTE WDTE FOSC1 FOSC0 ";
const char* const k877 = "CFG 12 CP0 - BKB WRT1 WRT0 CPD LVP BODEN - - /PWRTE WDTE FOSC1 FOSC0 ";

TEST(ShowConfigWord, ErasedWordOfA628LikePart) {
    ConfigInputs in;
    in.configWord = 0x3FFF;
    in.oscCalMode = 10;
    in.oscEntryCount = 8;
    in.idWords = {0x3FFF, 0x12, 0, 0xF};
    const ConfigView v = ShowConfigWord(in, Names(k628));
    EXPECT_EQ(v.configWord, 0x3FFF);
    EXPECT_EQ(v.fusesCaption, " Fuse=3FFF");
    EXPECT_EQ(v.oscIndex, 7);
    EXPECT_EQ(v.wdte, OptionChoice::On);
    EXPECT_EQ(v.pwrte, OptionChoice::Off) << "/PWRTE set means the timer is off";
    EXPECT_EQ(v.mclre, OptionChoice::On);
    EXPECT_EQ(v.boden, OptionChoice::On);
    EXPECT_EQ(v.lvp, OptionChoice::On);
    EXPECT_EQ(v.cp0, OptionChoice::Off);
    EXPECT_EQ(v.cpd, OptionChoice::Off);
    EXPECT_EQ(v.cp1, OptionChoice::Absent);
    EXPECT_EQ(v.bkb, OptionChoice::Absent);
    EXPECT_EQ(v.mpeen, OptionChoice::Absent);
    EXPECT_FALSE(v.brownOut.has_value());
    EXPECT_FALSE(v.wrtText.has_value());
    EXPECT_EQ(v.idTexts, (std::array<std::string, 4>{"3FFF", "12", "0", "F"}));
}

TEST(ShowConfigWord, ProtectedWordOfAn877LikePart) {
    ConfigInputs in;
    // CP0 on, debug on (bit 11 clear), power-up timer on, HS oscillator.
    in.configWord = 0x3FFF & ~(1 << 13) & ~(1 << 11) & ~(1 << 3) & ~(1 << 0);
    in.oscCalMode = 1;
    in.oscEntryCount = 4;
    const ConfigView v = ShowConfigWord(in, Names(k877));
    EXPECT_EQ(v.oscIndex, 2);
    EXPECT_EQ(v.cp0, OptionChoice::On);
    EXPECT_EQ(v.bkb, OptionChoice::On);
    EXPECT_EQ(v.pwrte, OptionChoice::On);
    EXPECT_EQ(v.mclre, OptionChoice::Absent);
    EXPECT_FALSE(v.wrtText.has_value()) << "two-bit protection is not shown";
}

TEST(ShowConfigWord, OscillatorListDecidesSelectionAndWriteBack) {
    ConfigInputs in;
    in.configWord = 0x3FFF & ~0x1; // index 6 in an 8-entry layout
    in.oscCalMode = 10;
    in.oscEntryCount = 4; // a list shorter than the bits can express
    ConfigView v = ShowConfigWord(in, Names(k628));
    EXPECT_FALSE(v.oscIndex.has_value()) << "index 6 is not in a 4-entry list";
    EXPECT_EQ(v.configWord, in.configWord);

    // A list longer than the mode's bits: the click writes entry-count-minus-one bits back.
    in.configWord = 0x3FFF;
    in.oscCalMode = 1;
    in.oscEntryCount = 8;
    v = ShowConfigWord(in, Names(k628));
    EXPECT_EQ(v.oscIndex, 3);
    EXPECT_EQ(v.configWord, 0x3FFB) << "bit 2 cleared by the write-back";
    EXPECT_EQ(v.fusesCaption, " Fuse=3FFB");
    EXPECT_EQ(v.wdte, OptionChoice::Off) << "options are shown from the word after the write-back";
}

TEST(ShowConfigWord, BrownOutPairAndSingleWriteProtection) {
    const FuseNameTable t = Names("CFG 30 - - - - WRT - BORV1 BORV0 - - - - - - ");
    struct Case {
        std::int32_t word;
        BrownOutLevel level;
        const char* wrt;
    };
    for (const Case c : {Case{0x3FFF, BrownOutLevel::V25, "OFF"}, Case{0x3F7F, BrownOutLevel::V42, "OFF"},
                         Case{0x3FBF, BrownOutLevel::V27, "OFF"}, Case{0x3D3F, BrownOutLevel::V45, "ON"}}) {
        ConfigInputs in;
        in.configWord = c.word;
        const ConfigView v = ShowConfigWord(in, t);
        EXPECT_EQ(v.brownOut, c.level) << std::hex << c.word;
        EXPECT_EQ(v.wrtText, std::optional<std::string>(c.wrt)) << std::hex << c.word;
    }
    ConfigInputs in;
    EXPECT_FALSE(ShowConfigWord(in, Names("CFG 30 - - - - - - - BORV0 - - - - - - ")).brownOut.has_value());
}

} // namespace
} // namespace vexor::catalogue
