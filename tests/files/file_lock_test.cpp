// SPDX-License-Identifier: GPL-3.0-or-later
// The lock shared by copies of the program: one holder at a time even while the file is
// replaced by renames, a holder that stays too long reported instead of waited for.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "files/file_lock.h"
#include "files/replace_file.h"
#include "files_test_folder.h"

namespace vexor::files {
namespace {

using namespace std::chrono_literals;

TEST(FileLock, AHolderThatStaysTooLongIsReported) {
    test::Folder folder;
    folder.write("board.SQT", "1");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FileLock lock = FileLock::Take(folder.file("board.SQT"), 1000ms);
        const char byte = lock.locked() ? 'y' : 'n';
        (void)::write(ready[1], &byte, 1);
        ::pause(); // until killed
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const FileLock busy = FileLock::Take(folder.file("board.SQT"), 50ms);
    EXPECT_EQ(busy.status(), LockStatus::Busy);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The holder's end lets the lock go.
    EXPECT_EQ(FileLock::Take(folder.file("board.SQT"), 1000ms).status(), LockStatus::Locked);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FileLock, AMissingFileHasNothingToLock) {
    test::Folder folder;
    EXPECT_EQ(FileLock::Take(folder.file("absent.SQT"), 10ms).status(), LockStatus::Missing);
}

// Processes that read a number, replace the file with the next one and let go, each many
// times: under the lock no step is lost, although every step replaces the file locked.
TEST(FileLock, HoldersOneAfterTheOtherThroughReplacements) {
    test::Folder folder;
    folder.write("count", "0");
    constexpr int Processes = 3;
    constexpr int Steps = 100;
    std::vector<pid_t> children;
    for (int p = 0; p < Processes; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < Steps; ++i) {
                const FileLock lock = FileLock::Take(folder.file("count"), 10000ms);
                if (!lock.locked()) ::_exit(1);
                const int value = std::stoi(folder.read("count"));
                if (!ReplaceFileContents(folder.file("count"), std::to_string(value + 1)).empty()) ::_exit(2);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(folder.read("count"), std::to_string(Processes * Steps));
}

} // namespace
} // namespace vexor::files
