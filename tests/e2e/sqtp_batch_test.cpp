// SPDX-License-Identifier: GPL-3.0-or-later
// Serialized production through the built executable on the simulated board: quiet batch runs
// "/Q /D: /F: /W" with the same program file and serial file give every chip its own number
// as return-literal words at SerialStart, and the serial file ends one increment past the last
// chip. A run killed at any moment leaves the serial file whole, and never behind a chip that
// was reported programmed, nor a temporary file after the next run. Two copies of the
// program working from one serial file at once give every part its own number, none lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "files/replace_file.h"
#include "session/serial_file.h"
#include "sim/chip_file.h"
#include "support/pic_rig.h"

extern char** environ;

namespace vexor::test {
namespace {

constexpr std::uint32_t SerialStart = 1008;

std::string Executable() {
    return std::string(VEXOR_RUNTIME_DIR) + "/vexor";
}

struct Production {
    Production() {
        std::filesystem::copy_file(CataloguePath(), home.file("device.ini"));
        program = Assemble(home, std::string(VEXOR_SOURCE_DIR) + "/examples/button_16f628a.asm", "inhx8m");
        serialFile = *session::SerialFileName(program);
        EXPECT_EQ(session::WriteSerialFile(serialFile, {1000, SerialStart, 2, 1}), "");
    }
    std::vector<std::string> words(const std::string& chipFile) const {
        return {Executable(), "--home", home.path(),  "--simulate=16F628A", "--chip-file",
                chipFile,     "/Q",     "/D:16F628A", "/F:" + program,      "/W"};
    }
    double serialNumber() const {
        const auto read = session::ReadSerialFile(serialFile);
        EXPECT_EQ(read.status, session::SerialFileStatus::Read) << ReadText(serialFile);
        EXPECT_EQ(read.values.SerialStart, static_cast<std::int16_t>(SerialStart));
        return read.values.SerialNumber;
    }

    TempFolder home;
    std::string program;
    std::string serialFile;
};

// Starts the program with no display and its output thrown away; its process id.
pid_t Start(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(error, 0);
    return pid;
}

// The exit status, or nullopt when a signal ended it.
std::optional<int> Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return std::nullopt;
}

// The number in the chip file's table at SerialStart (two return-literal words), or nullopt
// when the chip file does not exist or holds no such table.
std::optional<double> ChipSerial(const std::string& chipFile) {
    std::ifstream in(chipFile);
    if (!in) return std::nullopt;
    sim::ByteMap bytes;
    std::string error;
    EXPECT_TRUE(sim::readIntelHex(in, bytes, error)) << error;
    const auto word = [&](std::uint32_t a) -> std::optional<std::uint32_t> {
        if (!bytes.count(2 * a) || !bytes.count(2 * a + 1)) return std::nullopt;
        return bytes.at(2 * a) | bytes.at(2 * a + 1) << 8;
    };
    const auto low = word(SerialStart), high = word(SerialStart + 1);
    if (!low || !high || (*low & 0x3F00) != 0x3400 || (*high & 0x3F00) != 0x3400) return std::nullopt;
    return static_cast<double>((*low & 0xFF) | (*high & 0xFF) << 8);
}

TEST(SqtpBatch, FiveQuietRunsGiveFiveChipsTheirOwnNumbers) {
    if (!std::filesystem::exists(Executable())) GTEST_SKIP() << "the vexor executable is not built";
    Production line;
    for (int n = 1; n <= 5; ++n) {
        const std::string chip = line.home.file("CHIP" + std::to_string(n) + ".hex");
        EXPECT_EQ(Wait(Start(line.words(chip))), 0) << "run " << n;
        EXPECT_EQ(ChipSerial(chip), 999 + n) << "chip " << n;
    }
    EXPECT_EQ(ReadText(line.serialFile), " 1005 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_FALSE(std::filesystem::exists(line.home.file("vexor2.err")));
}

TEST(SqtpBatch, AKilledRunNeverLeavesTheSerialFileTornOrBehindAReportedChip) {
    if (!std::filesystem::exists(Executable())) GTEST_SKIP() << "the vexor executable is not built";
    Production line;
    // How long one whole run takes here; the kills fall anywhere in it and a little after.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(Start(line.words(line.home.file("FIRST.hex")))), 0);
    const auto runTime = std::chrono::steady_clock::now() - started;
    // Half the kills fall anywhere in a run, half in its last part, where the device is verified
    // and the serial file rewritten.
    std::mt19937 random(20261218);
    const auto runUs = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    std::uniform_real_distribution<double> anywhere(0.0, 1.1), late(0.7, 1.1);
    int killed = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const double before = line.serialNumber();
        const std::string chip = line.home.file("KILL" + std::to_string(attempt) + ".hex");
        const pid_t pid = Start(line.words(chip));
        const double share = attempt % 2 == 0 ? anywhere(random) : late(random);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(share * runUs)));
        kill(pid, SIGKILL);
        const auto status = Wait(pid);
        if (!status) ++killed;

        const double after = line.serialNumber(); // whole: it reads as a serial file
        EXPECT_TRUE(after == before || after == before + 1) << "attempt " << attempt << ": " << after;
        const auto onChip = ChipSerial(chip);
        if (status) {
            EXPECT_EQ(*status, 0) << "attempt " << attempt;
            EXPECT_EQ(onChip, before) << "attempt " << attempt;
        }
        // A chip that was reported programmed (its chip file written, the run ended with 0)
        // carries a number the serial file is already past.
        if (onChip || status == 0) {
            EXPECT_EQ(after, before + 1) << "attempt " << attempt;
        }
    }
    EXPECT_GT(killed, 0) << "no attempt was killed in the middle of its run";
    // The next run clears what the killed ones left half written.
    ASSERT_EQ(Wait(Start(line.words(line.home.file("LAST.hex")))), 0);
    for (const auto& entry : std::filesystem::directory_iterator(line.home.path()))
        EXPECT_FALSE(files::IsTemporaryName(entry.path().filename().string())) << entry.path();
}

// Two stations of 20 parts each on one serial file, both running at once: each part takes its
// number and moves the file on before it is written and lets the file go, so the stations
// program side by side (their runs overlap in time) and the 40 parts get 40 numbers, none
// twice. The shared record holds a line per part.
TEST(SqtpBatch, TwoStationsAtOnceGiveFortyPartsFortyNumbersSideBySide) {
    if (!std::filesystem::exists(Executable())) GTEST_SKIP() << "the vexor executable is not built";
    Production line;
    constexpr int PartsPerCopy = 20;
    using Clock = std::chrono::steady_clock;
    std::vector<std::optional<double>> numbers(2 * PartsPerCopy);
    std::vector<std::optional<int>> statuses(2 * PartsPerCopy);
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans(2 * PartsPerCopy);
    const auto copy = [&](int first) {
        for (int n = first; n < first + PartsPerCopy; ++n) {
            const std::string chip = line.home.file("PART" + std::to_string(n) + ".hex");
            spans[n].first = Clock::now();
            statuses[n] = Wait(Start(line.words(chip)));
            spans[n].second = Clock::now();
            numbers[n] = ChipSerial(chip);
        }
    };
    std::thread one(copy, 0);
    std::thread two(copy, PartsPerCopy);
    one.join();
    two.join();
    std::vector<double> given;
    for (int n = 0; n < 2 * PartsPerCopy; ++n) {
        EXPECT_EQ(statuses[n], 0) << "part " << n;
        if (numbers[n]) given.push_back(*numbers[n]);
    }
    std::sort(given.begin(), given.end());
    std::vector<double> expected;
    for (int n = 0; n < 2 * PartsPerCopy; ++n) expected.push_back(1000 + n);
    EXPECT_EQ(given, expected);
    EXPECT_EQ(line.serialNumber(), 1000 + 2 * PartsPerCopy);
    int overlapping = 0;
    for (int a = 0; a < PartsPerCopy; ++a)
        for (int b = PartsPerCopy; b < 2 * PartsPerCopy; ++b)
            if (spans[a].first < spans[b].second && spans[b].first < spans[a].second) ++overlapping;
    EXPECT_GT(overlapping, 0) << "the stations never ran at the same time";
    const std::string record = ReadText(line.home.file("vexor-record.csv"));
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 1 + 2 * PartsPerCopy) << record;
}

// One station is held in the middle of its part (its socket trace goes to a pipe the test stops
// reading once the station has taken its number); the other programs a whole part meanwhile,
// with the next number, and the first then finishes with its own.
TEST(SqtpBatch, AStationProgramsWhileAnotherIsInTheMiddleOfItsPart) {
    if (!std::filesystem::exists(Executable())) GTEST_SKIP() << "the vexor executable is not built";
    Production line;
    const std::string trace = line.home.file("trace.vcd");
    ASSERT_EQ(::mkfifo(trace.c_str(), 0600), 0);
    auto held = line.words(line.home.file("HELD.hex"));
    held.insert(held.begin() + 1, {"--trace", trace});
    const pid_t first = Start(held);
    const int pipe = ::open(trace.c_str(), O_RDONLY); // the station opens its trace at start
    ASSERT_GE(pipe, 0);
    char chunk[4096];
    bool open = true;
    while (open && line.serialNumber() != 1001) open = ::read(pipe, chunk, sizeof chunk) > 0;
    ASSERT_TRUE(open) << "the first station ended before it was held";
    // From here on its trace fills the pipe and the station waits in the middle of its part.

    const std::string other = line.home.file("OTHER.hex");
    EXPECT_EQ(Wait(Start(line.words(other))), 0);
    EXPECT_EQ(ChipSerial(other), 1001);
    int status = 0;
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first station was still at work";

    while (::read(pipe, chunk, sizeof chunk) > 0) {
    }
    ::close(pipe);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(ChipSerial(line.home.file("HELD.hex")), 1000);
    EXPECT_EQ(line.serialNumber(), 1002);
}

} // namespace
} // namespace vexor::test
