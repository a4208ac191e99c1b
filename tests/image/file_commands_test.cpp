// SPDX-License-Identifier: GPL-3.0-or-later
// The image side of the Open and Save commands.

#include <gtest/gtest.h>

#include "image/file_commands.h"
#include "image/file_messages.h"
#include "image/file_paths.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

TEST(FilePaths, FolderAndNameByEitherSeparator) {
    EXPECT_EQ(FolderOf("/home/ann/a.hex"), "/home/ann");
    EXPECT_EQ(FolderOf("C:\\work\\a.hex"), "C:\\work");
    EXPECT_EQ(FolderOf("a.hex"), std::nullopt);
    EXPECT_EQ(FileNameOf("/home/ann/a.hex"), "a.hex");
    EXPECT_EQ(FileNameOf("a.hex"), "a.hex");
}

TEST(FileCommands, SaveNameGetsHexAppendedUnlessItEndsSo) {
    EXPECT_EQ(SaveFileName("/t/prog"), "/t/prog.HEX");
    EXPECT_EQ(SaveFileName("/t/prog.hex"), "/t/prog.hex");
    EXPECT_EQ(SaveFileName("/t/prog.Hex"), "/t/prog.Hex");
    EXPECT_EQ(SaveFileName("/t/prog.bin"), "/t/prog.bin.HEX");
}

TEST(FileCommands, OpenSetsTheFileMembersAndSaveKeepsTheTime) {
    TempDir dir;
    const Device device = Pic16F84A();
    auto image = NewImage();
    const std::string path =
        dir.Write("prog.hex", HexRecord(0, 0, {0x34, 0x12}) + HexRecord(0x400E, 0, {0xF1, 0x3F}) + EndOfFile);
    const OpenOutcome opened = OpenProgramFile(*image, device.Selected(), path);
    EXPECT_EQ(opened.Load.Status, LoadStatus::Loaded);
    EXPECT_EQ(opened.FileLabel, "prog.hex");
    EXPECT_EQ(opened.LastFolder, FolderOf(path));
    EXPECT_EQ(image->ImageFile, path);
    EXPECT_EQ(image->ImageFileTime, FileTimeText(path));
    EXPECT_FALSE(image->ImageFileTime.empty());

    const std::string time = image->ImageFileTime;
    const SaveOutcome saved = SaveImageAsHex(*image, device.Selected(), dir.File("copy"), false);
    EXPECT_EQ(saved.Save.Status, SaveStatus::Saved);
    EXPECT_EQ(saved.FileName, dir.File("copy.HEX"));
    EXPECT_EQ(saved.FileLabel, "copy.HEX");
    EXPECT_EQ(image->ImageFile, dir.File("copy.HEX"));
    EXPECT_EQ(image->ImageFileTime, time);
    EXPECT_NE(FileTimeText(saved.FileName), std::nullopt);

    const OpenOutcome missing = OpenProgramFile(*image, device.Selected(), dir.File("gone.hex"));
    EXPECT_EQ(missing.Load.Status, LoadStatus::NotFound);
    EXPECT_TRUE(missing.FileLabel.empty());
    EXPECT_EQ(image->ImageFileTime, time);

    const std::string bad = dir.Write("bad.hex", ":0200000034120000\r\n");
    const OpenOutcome refused = OpenProgramFile(*image, device.Selected(), bad);
    EXPECT_EQ(refused.Load.Status, LoadStatus::BadRecord);
    EXPECT_EQ(refused.Load.Problem, "Line 1: byte count 02h needs 14 digits after ':', 16 found");
    EXPECT_EQ(image->ImageFile, dir.File("copy.HEX"));
    EXPECT_EQ(image->ImageFileTime, time);
    EXPECT_EQ(image->ProgramWords[0], 0x1234);
}

TEST(FileMessages, AddressesInUpperCaseHexWithH) {
    EXPECT_EQ(TruncatedWordsStatus(2, 0x1A0),
              "Saved; 2 words wider than 16 bits written as low 16 bits (first at 1A0h)");
    EXPECT_EQ(IgnoredBytesMessage(7), "The file is longer than the buffer: its last 7 bytes were not loaded");
}

} // namespace
} // namespace vexor::image::test
