// SPDX-License-Identifier: GPL-3.0-or-later
// Calibration files: words 4032..4095 out and back, nothing else touched.

#include <gtest/gtest.h>

#include "image/calibration_file.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

TEST(CalibrationFile, SaveWritesEightRecordsOfTheCalibrationArea) {
    TempDir dir;
    auto image = NewImage();
    for (int i = 0; i < 64; ++i) image->ProgramWords[4032 + i] = 0x3401 + i;
    image->ImageFile = "prog.hex";
    const Device device = Pic14000();
    const std::string path = dir.File("chip.cal");
    ASSERT_EQ(SaveCalibrationData(*image, device.Selected(), path).Status, SaveStatus::Saved);
    const std::string text = ReadFile(path);
    EXPECT_TRUE(text.starts_with(":101F8000013402340334043405340634073408348D\r\n")) << text;
    EXPECT_NE(text.find(":101FF000"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9); // eight records and the end record
    EXPECT_TRUE(text.ends_with(EndOfFile));
    EXPECT_EQ(image->ImageFile, "prog.hex");
}

TEST(CalibrationFile, LoadChangesOnlyTheCalibrationArea) {
    TempDir dir;
    const Device device = Pic14000();
    auto source = NewImage();
    for (int i = 0; i < 64; ++i) source->ProgramWords[4032 + i] = 0x3400 + i;
    const std::string path = dir.File("chip.cal");
    ASSERT_EQ(SaveCalibrationData(*source, device.Selected(), path).Status, SaveStatus::Saved);

    auto image = NewImage();
    for (std::size_t i = 0; i < image->ProgramWords.size(); ++i) image->ProgramWords[i] = static_cast<std::int32_t>(i);
    image->DataBytes.fill(7);
    image->IdWords = {1, 2, 3, 4};
    image->ImageFile = "prog.hex";
    image->ImageFileTime = "then";
    const auto before = *image;
    const LoadResult result = LoadCalibrationData(*image, device.Selected(), path);
    EXPECT_EQ(result.Status, LoadStatus::Loaded);
    EXPECT_FALSE(result.ConfigMissing);
    for (std::size_t i = 0; i < image->ProgramWords.size(); ++i) {
        const bool calibration = i >= 4032 && i <= 4095;
        ASSERT_EQ(image->ProgramWords[i], calibration ? source->ProgramWords[i] : before.ProgramWords[i]) << i;
    }
    EXPECT_EQ(image->DataBytes, before.DataBytes);
    EXPECT_EQ(image->IdWords, before.IdWords);
    EXPECT_EQ(image->ImageFile, "prog.hex");
    EXPECT_EQ(image->ImageFileTime, "then");
    EXPECT_EQ(image->ConfigWord, 0x3FFF); // set to the reader's blank word, as every load does
}

TEST(CalibrationFile, DataEepromPartsCarryTheirDataSection) {
    TempDir dir;
    const Device device = Pic16F84A();
    auto image = NewImage();
    image->DataBytes.fill(0x42);
    const std::string path = dir.File("f84.cal");
    ASSERT_EQ(SaveCalibrationData(*image, device.Selected(), path).Status, SaveStatus::Saved);
    const std::string text = ReadFile(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8 + 32 + 1);
    EXPECT_EQ(text.find(":02400E00"), std::string::npos);
}

} // namespace
} // namespace vexor::image::test
