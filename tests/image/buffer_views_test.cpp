// SPDX-License-Identifier: GPL-3.0-or-later
// The program and data list lines: counts, first and last addresses, the line format.
#include <gtest/gtest.h>

#include <memory>

#include "image/buffer_view_lines.h"

namespace vexor::image {
namespace {

struct ProgramCase {
    std::uint32_t last;
    std::size_t lines;
    const char* lastLineStart;
};

TEST(ProgramView, LineCountFollowsTheLastAddress) {
    auto image = std::make_unique<MemoryImage>();
    const ProgramCase cases[] = {
        {0x3FF, 128, "03F8: "},   // 1 K words
        {0, 64, "01F8: "},        // no device: 512 words
        {0x1FFF, 1024, "1FF8: "}, // 8 K words
        {0xFFFF, 8192, "FFF8: "}, // 64 KB serial EEPROM
        {0x3FC, 127, "03F0: "},   // a size that is no multiple of 8 drops the partial line
        {6, 0, nullptr},          // too small for one line
    };
    for (const ProgramCase& k : cases) {
        const auto lines = ProgramViewLines(*image, k.last);
        ASSERT_EQ(lines.size(), k.lines) << k.last;
        if (k.lastLineStart) {
            EXPECT_EQ(lines.back().substr(0, 6), k.lastLineStart) << k.last;
        }
    }
}

TEST(ProgramView, LineFormatPadsToFourDigitsAndShowsWiderValuesWhole) {
    auto image = std::make_unique<MemoryImage>();
    image->ProgramWords.fill(0x3FFF);
    EXPECT_EQ(ProgramViewLines(*image, 0x3FF)[127], "03F8: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF ");
    image->ProgramWords[0] = 0xA;
    image->ProgramWords[1] = 0x12345;
    image->ProgramWords[7] = 0;
    EXPECT_EQ(ProgramViewLines(*image, 0x3FF)[0], "0000: 000A 12345 3FFF 3FFF 3FFF 3FFF 3FFF 0000 ");
}

TEST(DataView, LineCountFollowsTheDataSizeAndStaysInsideTheImage) {
    auto image = std::make_unique<MemoryImage>();
    image->DataBytes.fill(0xFF);
    const ProgramCase cases[] = {
        {64, 8, "38: "}, {0x3F, 8, "38: "},    {0x7F, 16, "78: "}, {0xFF, 32, "F8: "},
        {0, 0, nullptr}, {0xFFFF, 32, "F8: "}, // a size beyond the data EEPROM image is cut at its end
    };
    for (const ProgramCase& k : cases) {
        const auto lines = DataViewLines(*image, k.last);
        ASSERT_EQ(lines.size(), k.lines) << k.last;
        if (k.lastLineStart) {
            EXPECT_EQ(lines.back().substr(0, 4), k.lastLineStart) << k.last;
        }
    }
    image->DataBytes[9] = 0x5;
    EXPECT_EQ(DataViewLines(*image, 0x3F)[1], "08: FF 05 FF FF FF FF FF FF ");
}

} // namespace
} // namespace vexor::image
