// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file: a link is followed and stays a link, a read-only or special file is left
// alone, a failed write (a full disk) leaves the old contents and no temporary file, and the
// temporaries of a killed writer go with the next write.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/replace_file.h"
#include "files_test_folder.h"

namespace vexor::files {
namespace {

namespace fs = std::filesystem;

bool NoTemporaries(const test::Folder& folder) {
    for (const auto& name : folder.names())
        if (IsTemporaryName(name)) return false;
    return true;
}

// A process id that no process has now.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(ReplaceFile, ReplacesTheFileALinkNamesAndKeepsTheLink) {
    test::Folder home;
    test::Folder elsewhere;
    elsewhere.write("real.ini", "old\r\n");
    fs::create_symlink(elsewhere.file("real.ini"), home.path / "absolute.ini");
    fs::create_symlink("absolute.ini", home.path / "chain.ini");
    fs::create_symlink("not-yet.ini", home.path / "dangling.ini");
    for (const char* name : {"absolute.ini", "chain.ini"}) {
        EXPECT_EQ(ReplaceFileContents(home.file(name), std::string(name) + "\r\n"), "");
        EXPECT_TRUE(fs::is_symlink(home.path / name)) << name;
        EXPECT_EQ(elsewhere.read("real.ini"), std::string(name) + "\r\n");
    }
    EXPECT_EQ(ReplaceFileContents(home.file("dangling.ini"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(home.path / "dangling.ini"));
    EXPECT_EQ(home.read("not-yet.ini"), "new");
    EXPECT_TRUE(NoTemporaries(home));
    EXPECT_TRUE(NoTemporaries(elsewhere));
}

TEST(ReplaceFile, LeavesReadOnlyAndSpecialFilesAlone) {
    test::Folder folder;
    folder.write("locked.ini", "keep");
    fs::permissions(folder.file("locked.ini"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(folder.path / "folder.ini");
    fs::create_symlink("/dev/null", folder.path / "null.ini");
    fs::create_symlink("loop.ini", folder.path / "loop.ini");
    struct Case {
        const char* name;
        const char* problem;
    };
    for (const Case& c : {Case{"locked.ini", "the file is read-only, left as it is"},
                          Case{"folder.ini", "not a regular file, left as it is"},
                          Case{"null.ini", "not a regular file, left as it is"},
                          Case{"loop.ini", "cannot follow the link: Too many levels of symbolic links"}})
        EXPECT_EQ(ReplaceFileContents(folder.file(c.name), "new"), c.problem) << c.name;
    EXPECT_EQ(folder.read("locked.ini"), "keep");
    EXPECT_TRUE(fs::is_directory(folder.path / "folder.ini"));
    EXPECT_TRUE(NoTemporaries(folder));
}

TEST(ReplaceFile, NewContentsKeepTheFilesPermissions) {
    test::Folder folder;
    folder.write("private.SQT", "1");
    fs::permissions(folder.file("private.SQT"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReplaceFileContents(folder.file("private.SQT"), "2"), "");
    EXPECT_EQ(fs::status(folder.file("private.SQT")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A disk that fills up while the file is written: the process may not grow a file beyond a few
// bytes (the write fails as on a full disk, with EFBIG instead of ENOSPC).
TEST(ReplaceFile, AFailedWriteLeavesTheOldContentsAndNoTemporary) {
    test::Folder folder;
    folder.write("chip.hex", "old contents");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const std::string problem = ReplaceFileContents(folder.file("chip.hex"), std::string(4096, 'x'));
        ::_exit(problem == "cannot write the file: File too large" ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folder.read("chip.hex"), "old contents");
    EXPECT_TRUE(NoTemporaries(folder));
}

TEST(ReplaceFile, TemporariesOfEndedWritersAreRemovedAndNothingElse) {
    test::Folder folder;
    const std::string ended = std::to_string(EndedProcess());
    const std::vector<std::string> stale{"a.ini.vexor-tmp." + ended + ".123", "b.SQT.vexor-tmp." + ended + ".9"};
    // Process 1 runs as long as the system does: its writer is alive.
    const std::vector<std::string> kept{"a.ini.vexor-tmp.1.77", "notes.vexor-tmp.txt", "a.ini.tmp123", "a.ini"};
    for (const auto& name : stale) folder.write(name, "half");
    for (const auto& name : kept) folder.write(name, "mine");

    EXPECT_EQ(ReplaceFileContents(folder.file("a.ini"), "new"), "");
    EXPECT_FALSE(fs::exists(folder.path / stale[0]));
    EXPECT_TRUE(fs::exists(folder.path / stale[1])) << "another file's temporary waits for its own write";

    RemoveStaleTemporaries(folder.path.string());
    EXPECT_FALSE(fs::exists(folder.path / stale[1]));
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder.path / name)) << name;
}

} // namespace
} // namespace vexor::files
