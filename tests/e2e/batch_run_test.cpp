// SPDX-License-Identifier: GPL-3.0-or-later
// Unattended batch runs through the real application on the simulated board: start-up, first
// activation and the command-line steps "/Q /D: /F: /W", with the chip kept in a chip file.
// Success ends with status 0 and no error log; a failure leaves its one-line log and its
// status; either way the programmer ends switched off. The same runs through the built
// executable when this configuration builds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "app/simulated_board.h"
#include "session/exit_status.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct BatchRun {
    int status = -1;
    bool switchedOff = false;
    std::string err;
};

// A program folder with the shipped catalogue, and the 16F84A sample assembled into it.
struct BatchFolder {
    BatchFolder() {
        std::filesystem::copy_file(CataloguePath(), home.file("device.ini"));
        program = Assemble(home, std::string(VEXOR_SOURCE_DIR) + "/examples/count_16f84a.asm", "inhx8m");
    }
    std::vector<std::string> args(std::vector<std::string> extra) const {
        std::vector<std::string> words{"--home", home.path(), "--simulate=16F84A", "--chip-file", home.file("C.hex")};
        words.insert(words.end(), extra.begin(), extra.end());
        return words;
    }
    TempFolder home;
    std::string program;
};

BatchRun RunBatch(const std::vector<std::string>& words) {
    const auto parsed = app::ParseCommandLine(words);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream err;
    session::HeadlessFrontend frontend(err);
    app::Application application(parsed.options, frontend);
    BatchRun run;
    try {
        application.Form_Load();
        application.Form_Activate();
    } catch (const session::ProgramEnd& end) {
        run.status = end.status();
    }
    auto& board = dynamic_cast<app::SimulatedBoard&>(application.context().port()).board();
    run.switchedOff = !board.vddOn() && !board.vpp1On() && !board.vpp2On() && !board.vpp3On();
    run.err = err.str();
    return run;
}

TEST(BatchRun, ProgramsTheChipFileAndEndsWithSuccess) {
    BatchFolder folder;
    // The switches in another order and case than usual: their effects keep their order.
    const auto run = RunBatch(folder.args({"/w", "/F:" + folder.program, "/q", "/D:16F84A"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.switchedOff);
    EXPECT_FALSE(std::filesystem::exists(folder.home.file("vexor2.err")));
    WriteWithBlanks(ReadHex(folder.home.file("C.hex")), folder.program, false, folder.home.file("full.hex"));
    EXPECT_EQ(CompareWithAssembler(folder.home, folder.home.file("full.hex"), folder.program), "")
        << "program, IDs, configuration and the file's data EEPROM as assembled";
}

struct BatchFailure {
    const char* name;
    std::vector<std::string> extra;
    int status;
    std::string logLine; // empty: no log written
};

class FailingBatch : public ::testing::TestWithParam<BatchFailure> {};

TEST_P(FailingBatch, EndsWithItsStatusAndOneLineLogAndSwitchedOff) {
    const auto& f = GetParam();
    BatchFolder folder;
    std::vector<std::string> extra = f.extra;
    for (auto& word : extra)
        if (word == "PROGRAM") word = "/F:" + folder.program;
    const auto run = RunBatch(folder.args(extra));
    EXPECT_EQ(run.status, f.status) << run.err;
    EXPECT_TRUE(run.switchedOff);
    const std::string log = folder.home.file("vexor2.err");
    if (f.logLine.empty()) {
        EXPECT_FALSE(std::filesystem::exists(log));
    } else {
        EXPECT_EQ(ReadText(log), f.logLine + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingBatch,
    ::testing::Values(
        BatchFailure{"StuckBit",
                     {"--sim-fault", "stuck-bit:5:0:0", "/Q", "/D:16F84A", "PROGRAM", "/W"},
                     4,
                     "Erro gravando dados"},
        BatchFailure{
            "EmptySocket", {"--simulate=empty", "/Q", "/D:16F84A", "PROGRAM", "/W"}, 11, "Nenhum chip responde"},
        BatchFailure{"MissingFile", {"/Q", "/D:16F84A", "/F:nowhere.hex", "/W"}, 1, "Arquivo não encontrado"},
        BatchFailure{"UnknownDevice", {"/Q", "/D:16X999", "PROGRAM", "/W"}, 2, ""}),
    [](const ::testing::TestParamInfo<BatchFailure>& param) { return std::string(param.param.name); });

// --- The executable ---------------------------------------------------------------------------

std::string Executable() {
    return std::string(VEXOR_RUNTIME_DIR) + "/vexor";
}

int RunExecutable(const std::vector<std::string>& words, const std::string& log) {
    std::string command = Quote(Executable());
    for (const auto& word : words) command += " " + Quote(word);
    // No display: the executable runs its start-up and first activation without a window.
    return Run("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + command, log);
}

TEST(BatchExecutable, ProgramsAndExitsZeroOrFailsWithItsStatus) {
    if (!std::filesystem::exists(Executable()))
        GTEST_SKIP() << "the vexor executable is not built in this configuration";
    BatchFolder folder;
    const std::string out = folder.home.file("run.log");
    EXPECT_EQ(RunExecutable(folder.args({"/Q", "/D:16F84A", "/F:" + folder.program, "/W"}), out), 0) << ReadText(out);
    EXPECT_FALSE(std::filesystem::exists(folder.home.file("vexor2.err")));
    EXPECT_TRUE(ReadHex(folder.home.file("C.hex")).count(2 * 0x2007) == 1) << "configuration word written";

    BatchFolder failing;
    EXPECT_EQ(
        RunExecutable(
            failing.args({"--sim-fault", "stuck-bit:5:0:0", "/Q", "/D:16F84A", "/F:" + failing.program, "/W"}), out),
        session::ExitWriteDataError)
        << ReadText(out);
    EXPECT_EQ(ReadText(failing.home.file("vexor2.err")), "Erro gravando dados\r\n");
}

} // namespace
} // namespace vexor::test
