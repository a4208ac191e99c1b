// SPDX-License-Identifier: GPL-3.0-or-later
// A quiet run with no display, through the headless frontend and the real port chooser on a
// machine without a parallel port.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/program_folder.h"
#include "app/unattended_run.h"
#include "app_fixture.h"
#include "hardware/open_port.h"

namespace vexor::app::test {
namespace {

Platform NoParallelPort(const TempFolder& folder) {
    Platform platform;
    platform.clock = std::make_unique<StepClock>();
    const hardware::PortPaths paths{folder.file("proc"), folder.file("dev")};
    platform.openPort = [paths](std::uint32_t base) {
        return hardware::OpenPort(base, hardware::PortOptions{paths, /*allowDirectIo=*/false});
    };
    return platform;
}

TEST(UnattendedRun, QuietRunWithoutPortEndsWithSuccessAndLeavesSettingsNoErrorLog) {
    TempFolder folder;
    std::ostringstream err;
    const auto parsed = ParseCommandLine({"--home", folder.path(), "/Q"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(RunUnattended(parsed.options, err, NoParallelPort(folder)), 0);
    // Applying the settings' device at first activation rewrites three lines (no folder line).
    EXPECT_EQ(folder.read("vexor2.ini"), "LPT10\r\nPROT\r\n16F84\r\n");
    EXPECT_FALSE(folder.exists("vexor2.err"));
    // The no-port box (OK only) is told on the error stream with its reason; the run goes on.
    EXPECT_NE(err.str().find("Vexor 2 error: The programmer's parallel port at 378h could not be opened"),
              std::string::npos);
    EXPECT_NE(err.str().find("No kernel parallel port at base address 378h"), std::string::npos);
}

// The log tells the line's state: a run whose steps all passed leaves it empty (not removed).
TEST(UnattendedRun, AnErrorLogOfAnEarlierRunIsEmptiedByARunThatPasses) {
    TempFolder folder;
    folder.write("vexor2.err", "Erro gravando dados\r\n");
    std::ostringstream err;
    EXPECT_EQ(RunUnattended(ParseCommandLine({"--home", folder.path(), "/Q"}).options, err, NoParallelPort(folder)), 0);
    EXPECT_TRUE(folder.exists("vexor2.err"));
    EXPECT_EQ(folder.read("vexor2.err"), "");
}

TEST(UnattendedRun, AFailureTellsItsLogLineOnTheErrorStreamToo) {
    TempFolder folder;
    std::ostringstream err;
    const auto options = ParseCommandLine({"--home", folder.path(), "/Q", "/F:" + folder.file("nowhere.hex")}).options;
    EXPECT_EQ(RunUnattended(options, err, NoParallelPort(folder)), 1);
    EXPECT_EQ(folder.read("vexor2.err"), "Arquivo não encontrado\r\n");
    EXPECT_NE(err.str().find("vexor: Arquivo não encontrado\n"), std::string::npos) << err.str();
}

// A device failure in quiet mode tells its step and address on the error stream (the log keeps
// its one line), after the progress line it ended.
TEST(UnattendedRun, ADeviceFailureTellsItsStepAndAddress) {
    TempFolder folder;
    folder.write("one.hex", ":020000005528"
                            "81\n:00000001FF\n"); // 2855h at 0
    std::ostringstream err;
    const auto options =
        ParseCommandLine({"--home", folder.path(), "--simulate=16F628A", "--sim-fault", "weak-cell:0:above:5.2",
                          "--production", "/Q", "/D:16F628A", "/F:" + folder.file("one.hex"), "/W"})
            .options;
    EXPECT_EQ(RunUnattended(options, err), 6);
    EXPECT_EQ(folder.read("vexor2.err"), "Erro de comparação de dados\r\n");
    EXPECT_NE(err.str().find("vexor: Erro de comparação de dados (Comparing at VDD max, address 0h)\n"),
              std::string::npos)
        << err.str();
}

TEST(UnattendedRun, WithoutQuietModeThereIsNoWindowToGoOnWith) {
    TempFolder folder;
    std::ostringstream err;
    EXPECT_EQ(RunUnattended(ParseCommandLine({"--home", folder.path()}).options, err, NoParallelPort(folder)), 1);
    EXPECT_NE(err.str().find(NoDisplayMessage), std::string::npos);
}

TEST(ProgramFolder, HomeOptionOrTheExecutablesFolder) {
    TempFolder folder;
    std::filesystem::create_symlink("/opt/vexor/bin/vexor", folder.file("exe"));
    EXPECT_EQ(ExecutableFolder(folder.file("exe")), "/opt/vexor/bin");
    EXPECT_EQ(ExecutableFolder(folder.file("missing")), ".");
    session::Options options;
    options.home = "/srv/vexor";
    EXPECT_EQ(ProgramFolder(options), "/srv/vexor");
    EXPECT_EQ(ProgramFolder({}), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

} // namespace
} // namespace vexor::app::test
