// SPDX-License-Identifier: GPL-3.0-or-later
// The Test button: the dialog runs with the window's commands disabled and every line ends
// off, also when the dialog is left by an exception; the level label's entry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/adjust_command.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

TEST(AdjustCommand, EveryLineEndsOffAndTheWindowWaits) {
    for (const bool throws : {false, true}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        bool running = false;
        const auto show = [&](hardware::AdjustDialog& dialog) {
            for (const auto line : hardware::AdjustLines) dialog.toggle(line);
            running = c.window.operationRunning;
            ASSERT_TRUE(rig.board->vddOn() && rig.board->vpp1On() && rig.board->vpp2On() && rig.board->vpp3On());
            if (throws) throw std::runtime_error("window gone");
        };
        if (throws)
            EXPECT_THROW(app::cmdAjuste_Click(c, show), std::runtime_error);
        else
            app::cmdAjuste_Click(c, show);
        EXPECT_TRUE(running);
        EXPECT_FALSE(c.window.operationRunning);
        EXPECT_TRUE(rig.boardOff()) << throws;
    }
}

TEST(AdjustCommand, LevelLabelAsksAndAppliesOrTells) {
    struct Case {
        std::optional<std::string> typed;
        const char* level;
        std::uint16_t step;
        const char* message; // "" for none
    };
    const Case cases[] = {
        {"7", "7.0", 179, ""},
        {"12", "5.0", 128, "Voltage to high"},
        {std::nullopt, "5.0", 128, "wrong value"}, // cancelled: an empty entry
    };
    for (const auto& tc : cases) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        rig.frontend.inputs.push_back(tc.typed);
        app::cmdAjuste_Click(c, [&](hardware::AdjustDialog& dialog) {
            app::AdjustLevel_Click(c, dialog);
            EXPECT_EQ(dialog.level(), tc.level);
        });
        EXPECT_EQ(rig.frontend.prompts, std::vector<std::string>{"Enter the new VDD"});
        EXPECT_EQ(c.lines.VddStep(), tc.step);
        EXPECT_EQ(rig.board->counter(), tc.step); // the level stays after the dialog
        if (*tc.message) {
            ASSERT_EQ(rig.messageTexts(), std::vector<std::string>{tc.message});
            EXPECT_EQ(rig.frontend.messages.front().icon, session::Icon::Critical);
        } else {
            EXPECT_TRUE(rig.frontend.messages.empty());
        }
    }
}

} // namespace
} // namespace vexor::test
