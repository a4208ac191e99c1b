// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on the simulated programmer (--simulate and its companions).
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/device_selection.h"
#include "app/simulated_board.h"
#include "app_fixture.h"

namespace vexor::app::test {
namespace {

struct SimRun {
    SimRun(const TempFolder& folder, std::vector<std::string> args) {
        const auto parsed = ParseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        Platform platform;
        platform.programFolder = folder.path();
        platform.err = &err;
        platform.openPort = [this](std::uint32_t) {
            realPortAsked = true;
            return hardware::PortChoice{std::make_unique<hardware::RecordingPort>(), true, {}};
        };
        app = std::make_unique<Application>(parsed.options, frontend, std::move(platform));
    }
    session::ScriptedFrontend frontend;
    std::ostringstream err;
    bool realPortAsked = false;
    std::unique_ptr<Application> app;
};

TEST(SimulatedStart, TheBoardTakesThePlaceOfThePortAndRestsIdle) {
    TempFolder folder;
    SimRun run(folder, {"--simulate", "--trace", folder.file("t.vcd")});
    run.app->Form_Load();
    run.app->Form_Activate();
    EXPECT_FALSE(run.realPortAsked);
    EXPECT_TRUE(run.frontend.messages.empty()); // the board accepts every write
    auto* board = dynamic_cast<SimulatedBoard*>(&run.app->context().port());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->board().latch(), 0x7C);
    ASSERT_NE(board->board().chip(), nullptr);
    EXPECT_EQ(board->board().chip()->name(), "16F84"); // the settings' device
    // Changing the port address keeps the board.
    run.app->mnuLpt2_Click();
    EXPECT_EQ(&run.app->context().port(), board);
    run.app->Form_Unload();
    const auto trace = folder.read("t.vcd");
    ASSERT_TRUE(trace);
    EXPECT_NE(trace->find("$enddefinitions"), std::string::npos);
}

TEST(SimulatedStart, ABareSimulateFollowsTheSelectedDeviceAndReadsTheChipFileIntoEach) {
    TempFolder folder;
    // A chip file of a programmed 16F84 word 0 (word 0x0123 at byte address 0).
    folder.write("chip.hex", ":020000002301DA\r\n:00000001FF\r\n");
    SimRun run(folder, {"--simulate", "--chip-file", folder.file("chip.hex")});
    run.app->Form_Load();
    auto* board = dynamic_cast<SimulatedBoard*>(&run.app->context().port());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->board().chip(), nullptr) << "no chip before a device is selected";
    run.app->Form_Activate(); // applies the settings' device, 16F84
    ASSERT_NE(board->board().chip(), nullptr);
    EXPECT_EQ(board->board().chip()->name(), "16F84");
    EXPECT_EQ(board->board().chip()->exportMemory().at(0), 0x23);

    auto& c = run.app->context();
    const sim::Chip* first = board->board().chip();
    c.window.panelDevice.caption = "16F84 ";
    ApplyDevice(c); // the same device again keeps the chip
    EXPECT_EQ(board->board().chip(), first);
    c.window.panelDevice.caption = "16F628A ";
    ApplyDevice(c);
    ASSERT_NE(board->board().chip(), nullptr);
    EXPECT_EQ(board->board().chip()->name(), "16F628A");
    EXPECT_EQ(board->board().chip()->exportMemory().at(0), 0x23) << "the chip file is the chip of any device";
}

TEST(SimulatedStart, ChipFileIsWrittenAfterADeviceOperation) {
    TempFolder folder;
    SimRun run(folder, {"--simulate=16F628", "--chip-file", folder.file("chip.hex")});
    run.app->Form_Load();
    ASSERT_TRUE(run.app->context().afterDeviceOperation);
    run.app->context().afterDeviceOperation();
    const auto hex = folder.read("chip.hex");
    ASSERT_TRUE(hex);
    EXPECT_NE(hex->find(":00000001FF"), std::string::npos);
}

TEST(SimulatedStart, UnknownChipIsAUsageError) {
    EXPECT_NE(ParseCommandLine({"--simulate=16X99"}).error.find("no chip"), std::string::npos);
    EXPECT_EQ(ParseCommandLine({"--simulate=Empty"}).error, "");
    EXPECT_EQ(ParseCommandLine({"--simulate=24C256"}).error, "");
}

TEST(SimulatedStart, EmptySocketAndInjectedFaultsStillStart) {
    TempFolder folder;
    SimRun run(folder, {"--simulate=empty", "--sim-fault", "low-supply:3.0"});
    run.app->Form_Load();
    run.app->Form_Activate();
    EXPECT_TRUE(run.frontend.messages.empty());
    auto* board = dynamic_cast<SimulatedBoard*>(&run.app->context().port());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->board().chip(), nullptr);
}

} // namespace
} // namespace vexor::app::test
