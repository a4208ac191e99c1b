// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/oscillator.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

TEST(SelectOscillator, ReplacesOnlyTheOscillatorBits) {
    struct Case {
        std::int16_t mode;
        int index;
        int entries;
        std::int32_t start;
        std::int32_t result;
    };
    for (const Case c : {
             Case{5, 5, 8, 0x3FFF, (0x3FFF & ~0x13) | 17}, // (5 AND 3) + (5 AND 4) * 4 = 17
             Case{10, 7, 8, 0x0000, 0x13},
             Case{10, 0, 8, 0x3FFF, 0x3FEC},
             Case{10, 3, 8, 0x3FFF, 0x3FEF},
             Case{1, 2, 4, 0x3FFF, 0x3FFE},
             Case{1, 1, 4, 0x0004, 0x0005},
             Case{7, 4, 8, 0x3FFF, 0x3FFC},
             Case{4, 0, 2, 0x3FFF, 0x3FFE},
             Case{2, 3, 4, 0x0FF0, 0x0FF3},
         }) {
        std::int32_t word = c.start;
        EXPECT_TRUE(SelectOscillator(word, 0x3FFF, c.mode, c.index, c.entries));
        EXPECT_EQ(word, c.result) << "mode " << c.mode << " index " << c.index;
    }
}

TEST(SelectOscillator, TwelveBitMaskAndIndexesOutsideTheList) {
    std::int32_t word = 0x3FFF;
    EXPECT_TRUE(SelectOscillator(word, 0xFFF, 2, 0, 4));
    EXPECT_EQ(word, 0xFFC);
    for (const int index : {-1, 4, 100}) {
        std::int32_t w = 0x3FFF;
        EXPECT_FALSE(SelectOscillator(w, 0x3FFF, 1, index, 4));
        EXPECT_EQ(w, 0x3FFF);
    }
    std::int32_t w = 0x3FFF;
    EXPECT_FALSE(SelectOscillator(w, 0x3FFF, 1, 0, 0)) << "an empty list";
}

TEST(OscillatorIndex, LayoutFollowsOscCalMode) {
    struct Case {
        std::int16_t mode;
        std::int32_t word;
        int index;
    };
    for (const Case c :
         {Case{1, 0x3FFE, 2}, Case{2, 0x0FFD, 1}, Case{3, 0x0FFC, 4}, Case{7, 0x3FFB, 3}, Case{4, 0x3FFF, 1},
          Case{5, 0x3FEF, 3}, Case{10, 0x3FFD, 5}, Case{10, 0x3FEC, 0}, Case{0, 0x3FFF, 0}, Case{6, 0x3FFF, 0}}) {
        EXPECT_EQ(OscillatorIndex(c.word, c.mode), c.index) << "mode " << c.mode;
        // Selecting the shown entry of a full list writes the same bits back.
        if (c.mode == 0 || c.mode == 6) continue;
        const int entries = (c.mode == 4) ? 2 : (c.mode == 1 || c.mode == 2) ? 4 : 8;
        std::int32_t word = c.word;
        SelectOscillator(word, 0x3FFF, c.mode, c.index, entries);
        EXPECT_EQ(word, c.word) << "mode " << c.mode;
    }
}

} // namespace
} // namespace vexor::catalogue
