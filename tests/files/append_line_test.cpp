// SPDX-License-Identifier: GPL-3.0-or-later
// Appending lines to a file that several copies of the program share: the header once, in a new
// file only; every line whole even when processes append at the same moment; a path that is no
// regular file refused; a holder that stays too long reported.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/append_line.h"
#include "files_test_folder.h"

namespace vexor::files {
namespace {

using namespace std::chrono_literals;

TEST(AppendLine, TheHeaderGoesOnlyIntoANewFile) {
    test::Folder f;
    const std::string path = f.file("record.csv");
    EXPECT_EQ(AppendLine(path, "a,b\r\n", "1,2\r\n"), "");
    EXPECT_EQ(AppendLine(path, "a,b\r\n", "3,4\r\n"), "");
    EXPECT_EQ(f.read("record.csv"), "a,b\r\n1,2\r\n3,4\r\n");
    // An empty file that is already there is new too.
    f.write("empty.csv", "");
    EXPECT_EQ(AppendLine(f.file("empty.csv"), "a,b\r\n", "5,6\r\n"), "");
    EXPECT_EQ(f.read("empty.csv"), "a,b\r\n5,6\r\n");
}

TEST(AppendLine, APathThatIsNoRegularFileIsRefused) {
    test::Folder f;
    ASSERT_EQ(::mkfifo(f.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(f.path / "folder");
    for (const std::string& path :
         {f.file("fifo"), f.file("folder"), std::string("/dev/null"), f.file("missing/record.csv")})
        EXPECT_NE(AppendLine(path, "h\n", "l\n"), "") << path;
}

TEST(AppendLine, AHolderThatStaysTooLongIsReportedAndNothingIsWritten) {
    test::Folder f;
    const std::string path = f.file("record.csv");
    f.write("record.csv", "h\n");
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(AppendLine(path, "h\n", "l\n", 50ms).empty() ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the held file was reported";
    EXPECT_EQ(f.read("record.csv"), "h\n");
}

// Four processes append 200 lines each at once into a file none of them created: one header,
// and every line whole.
TEST(AppendLine, LinesOfProcessesAppendingAtOnceStayWhole) {
    test::Folder f;
    const std::string path = f.file("record.csv");
    constexpr int Writers = 4, Lines = 200;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int n = 0; n < Lines; ++n) {
                const std::string line = "writer" + std::to_string(w) + "," + std::to_string(n) + "," +
                                         std::string(100 + (n * 37) % 300, 'x') + "\r\n";
                ok = AppendLine(path, "who,n,text\r\n", line).empty() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::istringstream in(f.read("record.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "who,n,text\r");
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << line;
        const auto first = line.find(','), second = line.find(',', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        const int n = std::stoi(line.substr(first + 1, second - first - 1));
        EXPECT_EQ(line.size() - second - 2, static_cast<std::size_t>(100 + (n * 37) % 300)) << "torn: " << line;
        EXPECT_TRUE(seen.insert(line.substr(0, second)).second) << "twice: " << line;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Writers * Lines));
}

} // namespace
} // namespace vexor::files
