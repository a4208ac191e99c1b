// SPDX-License-Identifier: GPL-3.0-or-later
// The programmer board's waits from board.ini: read at start-up into the lines, and printed by
// --version --verbose.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_fixture.h"
#include "app/command_line.h"

namespace vexor::app::test {
namespace {

// These tests write a board.ini into a temporary program folder and follow its waits along two
// paths. Form_Load takes them into the context's lines and reports refusals in a message box,
// while HandleImmediateOptions prints them as text without an application being built. Both paths
// must keep the default for a refused line and still apply the good lines around it.
TEST(BoardWaits, StartUpTakesTheFilesWaitsAndTellsWhatItRefused) {
    TempFolder folder;
    folder.write("board.ini", "power_off_ms = 40\nlevel_change_ms = fast\n");
    AppRun run(folder);
    run.app->Form_Load();
    const auto& waits = run.context().lines.boardWaits();
    EXPECT_EQ(waits.powerOffMs, 40.0f);
    EXPECT_EQ(waits.levelChangeMs, 250.0f) << "the refused line keeps the default";
    // Exactly one message is expected, and the next check compares its whole text, so the heading
    // and the line number are fixed as well.
    ASSERT_EQ(run.frontend.messages.size(), 1u);
    EXPECT_EQ(run.frontend.messages[0].text,
              "The board file refused these settings; the waits they name keep their values:\n"
              "board.ini line 2: \"fast\" is not a number of milliseconds; level_change_ms stays 250 ms");
    EXPECT_EQ(run.frontend.messages[0].title, "Vexor 2 error");
}

// A missing file is a normal case: the waits equal a default-constructed BoardWaits and no box
// appears.
TEST(BoardWaits, WithoutAFileTheDefaultsAndNoMessage) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    EXPECT_EQ(run.context().lines.boardWaits(), hardware::BoardWaits{});
    EXPECT_TRUE(run.frontend.messages.empty());
}

TEST(BoardWaits, VersionVerbosePrintsTheWaitsInForceAndTheirFile) {
    TempFolder folder;
    std::ostringstream out, err;
    ASSERT_EQ(HandleImmediateOptions(ParseCommandLine({"--version", "--verbose", "--home", folder.path()}), out, err),
              0);
    EXPECT_EQ(out.str(), VersionText() + "\nBoard waits (ms), the defaults (there is no " + folder.file("board.ini") +
                             "):\n  power_up_ms          100\n  power_up_18_pin_ms   100\n  power_off_ms         250\n"
                             "  level_change_ms      250\n  reset_pulse_ms       250\n  after_operation_ms   500\n");

    folder.write("board.ini", "reset_pulse_ms = 180\npower_up_ms = 0\n");
    // The stream still holds the first run's text, which would otherwise be searched together with
    // the second's.
    out.str("");
    ASSERT_EQ(HandleImmediateOptions(ParseCommandLine({"--version", "--verbose", "--home", folder.path()}), out, err),
              0);
    const std::string text = out.str();
    EXPECT_NE(text.find("Board waits from " + folder.file("board.ini") + " (ms):\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  reset_pulse_ms       180\n"), std::string::npos) << text;
    // The refused 0 is below the range of 1 to 5000, so the table shows the default of 100.
    EXPECT_NE(text.find("  power_up_ms          100\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Refused: board.ini line 2: 0 ms is outside 1-5000 ms; power_up_ms stays 100 ms\n"),
              std::string::npos)
        << text;
    // Both runs share err, so this also shows that the refusal went to out.
    EXPECT_TRUE(err.str().empty());
}

} // namespace
} // namespace vexor::app::test
