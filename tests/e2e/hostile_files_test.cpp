// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not what they should be, through the whole application: a program file that is
// a device, a FIFO, a folder or far too large is refused unread (the quiet run ends with its
// log line); a chip file that cannot be written (read-only, or a disk that fills up) fails the
// quiet run with its own status and leaves no temporary file; a settings file that is a link
// stays a link; temporaries a killed run left beside the settings are gone after the next start.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/replace_file.h"
#include "image/program_file_reader.h"
#include "session/exit_status.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

extern char** environ;

namespace vexor::test {
namespace {

namespace fs = std::filesystem;

bool NoTemporaries(const TempFolder& folder) {
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (files::IsTemporaryName(entry.path().filename().string())) return false;
    return true;
}

bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const auto& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

std::string Executable() {
    return std::string(VEXOR_RUNTIME_DIR) + "/vexor";
}

struct ProgramRun {
    int status = -1;  // the exit status, -1 for a signal
    std::string said; // standard error
};

// Runs the built program with no display, its files limited to fileLimit bytes when given (a
// disk that is full). Standard error comes through a pipe, which no file limit applies to.
ProgramRun RunProgram(const std::vector<std::string>& words, rlim_t fileLimit = 0) {
    ProgramRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        const int out = ::open("/dev/null", O_WRONLY);
        ::dup2(out, 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        if (fileLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileLimit, fileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.said.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = -1;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

TEST(HostileFiles, AProgramFileThatIsNoFileOfSaneSizeIsRefusedUnread) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("pipe.hex").c_str(), 0600), 0); // no writer: a read would wait for ever
    fs::create_directory(folder.file("folder.hex"));
    { std::ofstream(folder.file("huge.hex")) << ":00000001FF\r\n"; }
    fs::resize_file(folder.file("huge.hex"), image::LargestProgramFile + 1);
    struct Case {
        std::string file;
        std::string problem;
    };
    for (const Case& c : {Case{"/dev/zero", "/dev/zero is a device, not a regular file"},
                          Case{"/dev/urandom", "/dev/urandom is a device, not a regular file"},
                          Case{folder.file("pipe.hex"), "pipe.hex is a FIFO, not a regular file"},
                          Case{folder.file("folder.hex"), "folder.hex is a directory, not a regular file"},
                          Case{folder.file("huge.hex"), "huge.hex is larger than 16777216 bytes"}}) {
        fs::remove(folder.file("vexor2.err"));
        const AppRun run = RunApplication(folder, {"--simulate=16F84A", "/Q", "/D:16F84A", "/F:" + c.file, "/W"});
        EXPECT_EQ(run.status, session::ExitFileNotFound) << c.file;
        EXPECT_TRUE(Contains(run.messages, c.problem)) << c.file;
        EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Arquivo não encontrado\r\n") << c.file;
    }
}

// A catalogue that is a folder is a missing catalogue: the device is then unknown. A settings
// file that is a folder is told, left alone, and cannot take the device selected.
TEST(HostileFiles, ACatalogueOrSettingsFileThatIsAFolderIsRefused) {
    if (!fs::exists(Executable())) GTEST_SKIP() << "the vexor executable is not built";
    struct Case {
        const char* folder;
        int status;
        const char* said;
    };
    for (const Case& c :
         {Case{"device.ini", session::ExitUsage, "device.ini cannot be read; no processor can be selected"},
          Case{"vexor2.ini", session::ExitFileWriteError,
               "vexor2.ini is a directory, not a regular file; the defaults are used"}}) {
        TempFolder folder;
        if (std::string(c.folder) != "device.ini") fs::copy_file(CataloguePath(), folder.file("device.ini"));
        fs::create_directory(folder.file(c.folder));
        const ProgramRun run =
            RunProgram({Executable(), "--home", folder.path(), "--simulate=16F84A", "/Q", "/D:16F84A"});
        EXPECT_EQ(run.status, c.status) << c.folder;
        EXPECT_NE(run.said.find(c.said), std::string::npos) << run.said;
        EXPECT_TRUE(fs::is_directory(folder.file(c.folder)));
        EXPECT_TRUE(NoTemporaries(folder));
    }
}

TEST(HostileFiles, ASettingsFileThatIsALinkStaysALink) {
    TempFolder folder;
    TempFolder elsewhere;
    { std::ofstream(elsewhere.file("mine.ini")) << "LPT1\r\nPROT\r\n16F84\r\n/tmp\r\n"; }
    fs::create_symlink(elsewhere.file("mine.ini"), folder.file("vexor2.ini"));
    const AppRun run = RunApplication(folder, {"--simulate=16F628A", "/Q", "/D:16F628A"});
    EXPECT_EQ(run.status, session::ExitSuccess);
    EXPECT_TRUE(fs::is_symlink(folder.file("vexor2.ini")));
    // The run rewrote the file the link names.
    const std::string written = ReadText(elsewhere.file("mine.ini"));
    EXPECT_NE(written, "LPT1\r\nPROT\r\n16F84\r\n/tmp\r\n");
    EXPECT_TRUE(written.starts_with("LPT1")) << written;
    EXPECT_TRUE(NoTemporaries(folder));
}

TEST(HostileFiles, AReadOnlyChipFileFailsTheRunAndStaysAsItWas) {
    TempFolder folder;
    const std::string program =
        Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/examples/button_16f628a.asm", "inhx8m");
    const std::string chip = folder.file("chip.hex");
    { std::ofstream(chip) << ":00000001FF\r\n"; }
    fs::permissions(chip, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const AppRun run =
        RunApplication(folder, {"--simulate=16F628A", "--chip-file", chip, "/Q", "/D:16F628A", "/F:" + program, "/W"});
    EXPECT_EQ(run.status, session::ExitFileWriteError);
    EXPECT_TRUE(Contains(run.messages, "The chip file could not be written: " + chip + ": the file is read-only"));
    EXPECT_EQ(ReadText(chip), ":00000001FF\r\n");
    EXPECT_TRUE(NoTemporaries(folder));
}

// The built program, its files limited to a hundred bytes as on a disk that is full: the
// settings fit, the chip file does not.
TEST(HostileFiles, AFullDiskFailsTheRunWithoutATemporaryLeft) {
    if (!fs::exists(Executable())) GTEST_SKIP() << "the vexor executable is not built";
    TempFolder folder;
    fs::copy_file(CataloguePath(), folder.file("device.ini"));
    const std::string program =
        Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/examples/button_16f628a.asm", "inhx8m");
    const std::string chip = folder.file("chip.hex");
    const ProgramRun run = RunProgram({Executable(), "--home", folder.path(), "--simulate=16F628A", "--chip-file", chip,
                                       "/Q", "/D:16F628A", "/F:" + program, "/W"},
                                      100);
    EXPECT_EQ(run.status, session::ExitFileWriteError);
    EXPECT_NE(run.said.find("The chip file could not be written: " + chip + ": cannot write the file: File too large"),
              std::string::npos)
        << run.said;
    EXPECT_FALSE(fs::exists(chip));
    EXPECT_TRUE(NoTemporaries(folder));
}

TEST(HostileFiles, TemporariesOfAKilledRunAreGoneAfterTheNextStart) {
    TempFolder folder;
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string left = "vexor2.ini.vexor-tmp." + std::to_string(ended) + ".4711";
    { std::ofstream(folder.file(left)) << "LPT1\r\n"; }
    const AppRun run = RunApplication(folder, {"--simulate=16F84A", "/Q"});
    EXPECT_EQ(run.status, session::ExitSuccess);
    EXPECT_TRUE(NoTemporaries(folder));
}

} // namespace
} // namespace vexor::test
