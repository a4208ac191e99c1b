// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session/board_file.h"

namespace vexor::session {
namespace {

TEST(BoardFile, EveryWaitItsNameAndCommentsAndBlankLinesAside) {
    const BoardFile file = ParseBoardFile("# measured on board 7\r\n"
                                          "power_up_ms = 10\r\n"
                                          "\r\n"
                                          "; the 18-pin socket\r\n"
                                          "  power_up_18_pin_ms=0\r\n"
                                          "power_off_ms = 25.5\n"
                                          "level_change_ms = 30\n"
                                          "reset_pulse_ms = 120\n"
                                          "after_operation_ms = 0");
    EXPECT_TRUE(file.found);
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    hardware::BoardWaits expected;
    expected.powerUpMs = 10;
    expected.powerUp18PinMs = 0;
    expected.powerOffMs = 25.5f;
    expected.levelChangeMs = 30;
    expected.resetPulseMs = 120;
    expected.afterOperationMs = 0;
    EXPECT_EQ(file.waits, expected);
}

TEST(BoardFile, RefusesALineWithItsNumberAndReasonAndKeepsTheDefault) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"power_off_ms = 0", "board.ini line 1: 0 ms is outside 1-5000 ms; power_off_ms stays 250 ms"},
        {"\npower_up_ms = 9000", "board.ini line 2: 9000 ms is outside 1-5000 ms; power_up_ms stays 100 ms"},
        {"level_change_ms = -5",
         "board.ini line 1: \"-5\" is not a number of milliseconds; level_change_ms stays 250 ms"},
        {"reset_pulse_ms = 250 ms",
         "board.ini line 1: \"250 ms\" is not a number of milliseconds; reset_pulse_ms stays 250 ms"},
        {"reset_pulse_ms = 1e3",
         "board.ini line 1: \"1e3\" is not a number of milliseconds; reset_pulse_ms stays 250 ms"},
        {"reset_pulse_ms =", "board.ini line 1: \"\" is not a number of milliseconds; reset_pulse_ms stays 250 ms"},
        {"power_down_ms = 10", "board.ini line 1: no wait is named \"power_down_ms\"; the line is ignored"},
        {"power_off_ms 10", "board.ini line 1: not NAME = MILLISECONDS; the line is ignored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BoardFile file = ParseBoardFile(c.text);
        ASSERT_EQ(file.problems.size(), 1u);
        EXPECT_EQ(file.problems[0], c.problem);
        EXPECT_EQ(file.waits, hardware::BoardWaits{});
    }
}

TEST(BoardFile, AWaitGivenTwiceKeepsItsFirstValue) {
    const BoardFile file = ParseBoardFile("power_off_ms = 40\npower_off_ms = 5\n");
    EXPECT_EQ(file.waits.powerOffMs, 40.0f);
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0], "board.ini line 2: power_off_ms was given on line 1 already; power_off_ms stays 40 ms");
}

TEST(BoardFile, MissingIsTheDefaultsAndNoRegularFileIsRefused) {
    const auto folder = std::filesystem::temp_directory_path() / "vexor-board-file-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "board.ini"); // a directory of that name
    const BoardFile missing = ReadBoardFile((folder / "none.ini").string());
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.problems.empty());
    EXPECT_EQ(missing.waits, hardware::BoardWaits{});

    const BoardFile directory = ReadBoardFile((folder / "board.ini").string());
    EXPECT_TRUE(directory.found);
    ASSERT_EQ(directory.problems.size(), 1u);
    EXPECT_NE(directory.problems[0].find("is a directory"), std::string::npos) << directory.problems[0];
    EXPECT_EQ(directory.waits, hardware::BoardWaits{});

    std::filesystem::remove_all(folder / "board.ini");
    std::ofstream(folder / "board.ini") << "after_operation_ms = 50\n";
    EXPECT_EQ(ReadBoardFile((folder / "board.ini").string()).waits.afterOperationMs, 50.0f);
    std::filesystem::remove_all(folder);
}

TEST(BoardFile, TextNamesEveryWaitWithItsValue) {
    hardware::BoardWaits waits;
    waits.powerOffMs = 12.5f;
    EXPECT_EQ(BoardWaitsText(waits), "  power_up_ms          100\n"
                                     "  power_up_18_pin_ms   100\n"
                                     "  power_off_ms         12.5\n"
                                     "  level_change_ms      250\n"
                                     "  reset_pulse_ms       250\n"
                                     "  after_operation_ms   500\n");
}

} // namespace
} // namespace vexor::session
