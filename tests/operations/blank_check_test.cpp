// SPDX-License-Identifier: GPL-3.0-or-later
// The Blank Test command: which addresses it examines, the device check, quiet mode.

#include <gtest/gtest.h>

#include "operations/blank_check.h"
#include "operations/chip_words.h"
#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::test {
namespace {

using operations::BlankResult;
using operations::cmdBlank_Click;

// The calibration word at the last address is not examined for OscCalMode 2, 3, 5 and 7.
TEST(BlankCheck, LastWordExcludedOnlyForTheCalibrationModes) {
    const std::pair<std::int16_t, BlankResult> cases[] = {
        {0, BlankResult::NotBlank}, {1, BlankResult::NotBlank}, {2, BlankResult::Blank}, {3, BlankResult::Blank},
        {4, BlankResult::NotBlank}, {5, BlankResult::Blank},    {7, BlankResult::Blank}, {10, BlankResult::NotBlank},
    };
    for (const auto& [mode, expected] : cases) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        c.DeviceRecord.OscCalMode = mode;
        SetWords(rig, {{0x3FF, 0x3412}});
        EXPECT_EQ(cmdBlank_Click(c), expected) << "OscCalMode " << mode;
        EXPECT_TRUE(rig.boardOff());
    }
}

// The "14000" is examined up to 0xFBF; its calibration area above is not.
TEST(BlankCheck, The14000StopsBelowItsCalibrationArea) {
    for (const std::uint32_t address : {0xFBFu, 0xFC0u}) {
        PicRig rig("14000");
        SetWords(rig, {{address, 0x0123}});
        EXPECT_EQ(cmdBlank_Click(*rig.context), address == 0xFBF ? BlankResult::NotBlank : BlankResult::Blank)
            << std::hex << address;
    }
}

TEST(BlankCheck, NothingToCheckAsksForAProcessorAndPowersNothing) {
    struct Case {
        std::uint32_t last;
        std::int16_t osc;
    };
    for (const auto& tc : {Case{0, 0}, Case{1, 2}}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        c.DeviceRecord.LastProgramAddress = tc.last;
        c.DeviceRecord.OscCalMode = tc.osc;
        const auto latch = rig.board->latch();
        EXPECT_EQ(cmdBlank_Click(c), BlankResult::NotChecked);
        ASSERT_EQ(rig.messageTexts(), std::vector<std::string>{"Select Processor"});
        EXPECT_EQ(rig.frontend.messages.front().title, "Vexor error");
        EXPECT_EQ(rig.board->latch(), latch);
        EXPECT_EQ(rig.afterOperations, 0);
    }
}

TEST(BlankCheck, QuietModeLogsTheEraseErrorWithTheDeviceOff) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    c.QuietMode = true;
    SetWords(rig, {{0x10, 0x0000}});
    try {
        cmdBlank_Click(c);
        FAIL() << "the run did not end";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), session::ExitEraseError);
    }
    EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)), "Erro de apagamento\r\n");
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
}

} // namespace
} // namespace vexor::test
