// SPDX-License-Identifier: GPL-3.0-or-later
// Only regular files of bounded size are read: what is anything else is refused before a byte
// is read, and nothing blocks (a FIFO without a writer) or runs on (a device that never ends).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/input_file.h"
#include "files_test_folder.h"

namespace vexor::files {
namespace {

TEST(InputFile, ReadsARegularFileWhole) {
    test::Folder folder;
    folder.write("a.hex", std::string(3000, 'x') + "end");
    const InputFile file = ReadInputFile(folder.file("a.hex"), 3003);
    EXPECT_EQ(file.status, InputStatus::Read);
    EXPECT_EQ(file.contents.size(), 3003u);
    EXPECT_TRUE(file.contents.ends_with("end"));
    EXPECT_EQ(InputProblem(folder.file("a.hex"), file), "");
    // An empty file is a file.
    folder.write("empty", "");
    EXPECT_EQ(ReadInputFile(folder.file("empty"), 10).status, InputStatus::Read);
}

TEST(InputFile, RefusesWhatIsNoRegularFileOfSaneSize) {
    test::Folder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path / "folder");
    folder.write("big", std::string(101, 'x'));
    std::filesystem::resize_file(folder.file("big"), 101);
    std::filesystem::create_symlink("folder", folder.path / "link-to-folder");
    struct Case {
        std::string path;
        InputStatus status;
        std::string problem; // the end of the message
    };
    const std::vector<Case> cases{
        {folder.file("fifo"), InputStatus::NotRegular, "fifo is a FIFO, not a regular file"},
        {folder.file("folder"), InputStatus::NotRegular, "folder is a directory, not a regular file"},
        {folder.file("link-to-folder"), InputStatus::NotRegular, "link-to-folder is a directory, not a regular file"},
        {"/dev/zero", InputStatus::NotRegular, "/dev/zero is a device, not a regular file"},
        {"/dev/urandom", InputStatus::NotRegular, "/dev/urandom is a device, not a regular file"},
        {folder.file("big"), InputStatus::TooLarge, "big is larger than 100 bytes"},
        {folder.file("absent"), InputStatus::Missing, "absent does not exist"},
        {folder.file("big/below-a-file"), InputStatus::Missing, "below-a-file does not exist"},
    };
    for (const auto& c : cases) {
        const InputFile file = ReadInputFile(c.path, 100);
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_TRUE(file.contents.empty()) << c.path;
        EXPECT_TRUE(InputProblem(c.path, file).ends_with(c.problem)) << InputProblem(c.path, file);
    }
}

TEST(InputFile, AnUnreadableFileSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test::Folder folder;
    folder.write("secret", "x");
    std::filesystem::permissions(folder.file("secret"), std::filesystem::perms::none);
    const InputFile file = ReadInputFile(folder.file("secret"), 100);
    EXPECT_EQ(file.status, InputStatus::Unreadable);
    EXPECT_EQ(InputProblem(folder.file("secret"), file), folder.file("secret") + " cannot be read: Permission denied");
}

} // namespace
} // namespace vexor::files
