// SPDX-License-Identifier: GPL-3.0-or-later
// BIN and TIF files: byte k to entry k, the TIF header skipped, the image replaced as by every load.

#include <gtest/gtest.h>

#include "image/program_file_reader.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

std::string Bytes(std::size_t n, unsigned first = 0) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((first + i) & 0xFF);
    return s;
}

TEST(BinaryReader, BinFillsOneBytePerEntryAndReplacesTheImage) {
    auto image = NewImage();
    image->ProgramWords.fill(0x5A5A);
    image->DataBytes.fill(0x11);
    const Device eeprom = Eeprom24C16();
    const auto result = LoadProgramBytes(*image, eeprom.Selected(), "dump.Bin", Bytes(300, 0xF0));
    EXPECT_EQ(result.Status, LoadStatus::Loaded);
    EXPECT_FALSE(result.ConfigMissing); // a serial EEPROM has no configuration word
    EXPECT_EQ(image->ProgramWords[0], 0xF0);
    EXPECT_EQ(image->ProgramWords[16], 0x00);
    EXPECT_EQ(image->ProgramWords[299], (0xF0 + 299) & 0xFF);
    EXPECT_EQ(image->ProgramWords[300], 0xFF);     // blanked up to the last address
    EXPECT_EQ(image->ProgramWords[0x800], 0x5A5A); // beyond it: untouched
    EXPECT_EQ(image->DataBytes[0], 0xFF);
    EXPECT_EQ(image->ConfigWord, 0xFF);
    EXPECT_FALSE(result.Beyond);
}

TEST(BinaryReader, TifSkipsItsHeaderAndReplacesTheImage) {
    auto image = NewImage();
    image->ProgramWords.fill(0x5A5A);
    image->Pic18.ConfigKnown = true;
    const Device pic18 = Pic18F452();
    std::string file = std::string(25, 'H') + Bytes(4, 1);
    const auto result = LoadProgramBytes(*image, pic18.Selected(), "scan.tif", file);
    EXPECT_EQ(image->ProgramWords[0], 1);
    EXPECT_EQ(image->ProgramWords[3], 4);
    EXPECT_EQ(image->ProgramWords[4], 0xFFFF);
    // Nothing of the earlier configuration survives the load.
    EXPECT_TRUE(result.ConfigMissing);

    EXPECT_EQ(LoadProgramBytes(*image, pic18.Selected(), "short.TIF", "header").Status, LoadStatus::Loaded);
    EXPECT_EQ(image->ProgramWords[0], 0xFFFF);
}

// Bytes past the part's last address that are not blank do not fit it.
TEST(BinaryReader, BytesBeyondThePartAreTold) {
    auto image = NewImage();
    const Device eeprom = Eeprom24C16();
    std::string file(0x900, '\xFF');
    file[0x7FF] = 0x12;
    EXPECT_FALSE(LoadProgramBytes(*image, eeprom.Selected(), "a.bin", file).Beyond);
    file[0x880] = 0x34;
    EXPECT_EQ(LoadProgramBytes(*image, eeprom.Selected(), "a.bin", file).Beyond,
              (FileOverflow{FileOverflow::Area::Program, 0x880}));
    EXPECT_EQ(image->ProgramWords[0x7FF], 0x12);
}

TEST(BinaryReader, LongFilesFillProgramWordsAndReportTheRest) {
    auto image = NewImage();
    const Device eeprom = Eeprom24C512();
    const std::string file = Bytes(MemoryImage::ProgramSize + 1000, 3);
    const auto result = LoadProgramBytes(*image, eeprom.Selected(), "big.bin", file);
    EXPECT_EQ(result.IgnoredBinaryBytes, 1000u);
    EXPECT_EQ(image->ProgramWords[40000], (3 + 40000) & 0xFF);
    EXPECT_EQ(image->ProgramWords[65536], (3 + 65536) & 0xFF);
    EXPECT_EQ(LoadProgramBytes(*image, eeprom.Selected(), "ok.bin", Bytes(40000)).IgnoredBinaryBytes, 0u);
}

TEST(BinaryReader, TwelveBitIdWordsAndConfigurationCheckAfterBinaryLoads) {
    auto image = NewImage();
    const Device pic = Pic12C508A();
    std::string file = Bytes(0x204, 0);
    file[0x200] = 1;
    file[0x203] = 8;
    const auto result = LoadProgramBytes(*image, pic.Selected(), "p.bin", file);
    EXPECT_EQ(image->IdWords[0], 1);
    EXPECT_EQ(image->IdWords[3], 8);
    EXPECT_TRUE(result.ConfigMissing);
    EXPECT_EQ(image->ConfigWord, 0x3FFF);
}

} // namespace
} // namespace vexor::image::test
