// SPDX-License-Identifier: GPL-3.0-or-later
// HEX16 to 8: word j becomes entries 2j (low byte) and 2j + 1 (high byte).

#include <gtest/gtest.h>

#include "image/hex16_to_8.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

TEST(Hex16To8, SplitsWordsAndCopiesTheFirst8192IntoTheCycleTable) {
    auto image = NewImage();
    for (std::size_t i = 0; i < image->ProgramWords.size(); ++i) image->ProgramWords[i] = 0x7700;
    image->ProgramWords[0] = 0x1234;
    image->ProgramWords[1] = 0xABCD;
    image->ProgramWords[8191] = 0x12FEDC; // taken as 16 bits
    image->CycleTable.fill(5);

    ConvertHex16To8(*image);
    EXPECT_EQ(image->ProgramWords[0], 0x34);
    EXPECT_EQ(image->ProgramWords[1], 0x12);
    EXPECT_EQ(image->ProgramWords[2], 0xCD);
    EXPECT_EQ(image->ProgramWords[3], 0xAB);
    EXPECT_EQ(image->ProgramWords[16382], 0xDC);
    EXPECT_EQ(image->ProgramWords[16383], 0xFE);
    EXPECT_EQ(image->ProgramWords[16384], 0x00); // word 8192, 0x7700, goes on
    EXPECT_EQ(image->ProgramWords[16385], 0x77);
    EXPECT_EQ(static_cast<std::uint16_t>(image->CycleTable[1]), 0xABCD); // the scratch copy
    EXPECT_EQ(image->CycleTable[8192], 5);

    ConvertHex16To8(*image); // twice: every byte becomes the byte and a zero
    EXPECT_EQ(image->ProgramWords[0], 0x34);
    EXPECT_EQ(image->ProgramWords[1], 0x00);
    EXPECT_EQ(image->ProgramWords[2], 0x12);
    EXPECT_EQ(image->ProgramWords[3], 0x00);
    EXPECT_EQ(image->ProgramWords[6], 0xAB);
}

// A 64 KB serial-EEPROM image read from a HEX file is 32768 words: all of it becomes bytes.
TEST(Hex16To8, ConvertsAWhole64KImage) {
    auto image = NewImage();
    for (std::size_t j = 0; j < 32768; ++j)
        image->ProgramWords[j] = static_cast<std::int32_t>((j * 0x9E37 + 1) & 0xFFFF);
    image->ProgramWords[65536] = 0x55;

    ConvertHex16To8(*image);
    for (std::size_t j = 0; j < 32768; ++j) {
        const auto word = static_cast<std::int32_t>((j * 0x9E37 + 1) & 0xFFFF);
        ASSERT_EQ(image->ProgramWords[2 * j], word & 0xFF) << j;
        ASSERT_EQ(image->ProgramWords[2 * j + 1], word >> 8) << j;
    }
    EXPECT_EQ(image->ProgramWords[65536], 0x55);
}

} // namespace
} // namespace vexor::image::test
