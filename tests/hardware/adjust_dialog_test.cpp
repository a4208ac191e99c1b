// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware test dialog's logic: toggles with their messages, the typed supply level, the
// Shift+OK line test, and every line off however the dialog ends.
#include "hardware/adjust_dialog.h"
#include "hardware/fake_clock.h"
#include "hardware/timed_port.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vexor::hardware {
namespace {

constexpr std::uint8_t Switches = VddLine | Vpp1Line | Vpp2Line | Vpp3Line;

std::uint8_t Mask(AdjustLine line) {
    switch (line) {
    case AdjustLine::Vdd:
        return VddLine;
    case AdjustLine::Vpp1:
        return Vpp1Line;
    case AdjustLine::Vpp2:
        return Vpp2Line;
    case AdjustLine::Vpp3:
        return Vpp3Line;
    }
    return 0;
}

struct Fixture : testing::IdleLines {
    // The lines switched on (active low) after the last write.
    std::uint8_t on() const { return static_cast<std::uint8_t>(~lines.PortLatch() & Switches); }
};

TEST(AdjustDialog, TogglesSwitchOneLineEachWithoutTheRoutingRule) {
    Fixture f;
    f.lines.setDevice("16F84A", 18); // VppOn would route VPP1 for this part
    AdjustDialog dialog(f.lines);
    struct Step {
        AdjustLine line;
        std::uint8_t on;
        const char* status;
    };
    const Step steps[] = {
        {AdjustLine::Vpp2, Vpp2Line, "Check for 13V on Textool pin 1"},
        {AdjustLine::Vdd, Vpp2Line | VddLine, "Check for 5V on Textool pin 11"},
        {AdjustLine::Vpp3, Vpp2Line | VddLine | Vpp3Line, "Check for 13V on Textool pin 18"},
        {AdjustLine::Vpp1, Switches, "Check for 13V on Textool pin 4"},
        {AdjustLine::Vdd, Vpp1Line | Vpp2Line | Vpp3Line, ""}, // the second press: off, status cleared
        // A VPP output switched off must hold MCLR at 0 V: the key-entry parts rely on it.
        {AdjustLine::Vpp2, Vpp1Line | Vpp3Line, "Check for 0V on Textool pin 1"},
        {AdjustLine::Vpp1, Vpp3Line, "Check for 0V on Textool pin 4"},
        {AdjustLine::Vpp3, 0, "Check for 0V on Textool pin 18"},
    };
    for (const auto& step : steps) {
        dialog.toggle(step.line);
        EXPECT_EQ(f.on(), step.on) << AdjustCaption(step.line);
        EXPECT_EQ(dialog.status(), step.status);
        for (const auto line : AdjustLines) EXPECT_EQ(dialog.indicatorFull(line), (step.on & Mask(line)) != 0);
    }
}

TEST(AdjustDialog, IndicatorsStartEmptyWhateverTheLinesDo) {
    Fixture f;
    f.lines.Vdd(true);
    AdjustDialog dialog(f.lines);
    for (const auto line : AdjustLines) EXPECT_FALSE(dialog.indicatorFull(line));
    EXPECT_EQ(dialog.level(), "5.0");
    // The indicator decides: VDD, already on, is switched on again and shows its message.
    dialog.toggle(AdjustLine::Vdd);
    EXPECT_EQ(f.on(), VddLine);
    EXPECT_EQ(dialog.status(), "Check for 5V on Textool pin 11");
}

TEST(AdjustDialog, TypedLevelIsAppliedAtOnceOrRefusedWithoutChange) {
    struct Case {
        const char* text;
        bool accepted;
        const char* shown; // the label afterwards
        std::uint16_t step;
        const char* error;
    };
    const Case cases[] = {
        {"7", true, "7.0", 179, ""},
        {"3.3", true, "3.3", 84, ""},
        {"10", false, "5.0", 128, "Voltage to high"},
        {"0", false, "5.0", 128, "wrong value"},
        {"", false, "5.0", 128, "wrong value"},
        {"abc", false, "5.0", 128, "wrong value"},
    };
    for (const auto& c : cases) {
        Fixture f;
        AdjustDialog dialog(f.lines);
        const VddEntry entry = dialog.enterLevel(c.text);
        EXPECT_EQ(entry.accepted, c.accepted) << c.text;
        EXPECT_EQ(entry.error, c.error) << c.text;
        EXPECT_EQ(dialog.level(), c.shown) << c.text;
        EXPECT_EQ(f.lines.VddStep(), c.step) << c.text;
    }
}

TEST(AdjustDialog, VddVariableAppliesTheLabelsLevel) {
    Fixture f;
    AdjustDialog dialog(f.lines);
    ASSERT_TRUE(dialog.enterLevel("7").accepted);
    ASSERT_EQ(f.lines.SetVddLevel(5.0f), VddLevelResult::Applied); // moved elsewhere meanwhile
    EXPECT_EQ(dialog.vddVariable(), VddLevelResult::Applied);
    EXPECT_EQ(f.lines.VddStep(), 179);
}

TEST(AdjustDialog, ShiftOkRunsTheLineTestThenSwitchesEverythingOff) {
    Fixture f;
    AdjustDialog dialog(f.lines);
    dialog.toggle(AdjustLine::Vpp3);
    f.port.forget();
    const std::uint32_t start = f.clock.now();
    dialog.ok(true);

    // The switch states the writes went through, each new state once, with its time.
    std::vector<std::pair<std::uint8_t, std::uint32_t>> states;
    std::optional<std::uint8_t> last;
    const auto& writes = f.port.writes();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const auto on = static_cast<std::uint8_t>(~writes[i].value & Switches);
        if (last && *last == on) continue;
        states.emplace_back(on, f.port.at(i));
        last = on;
    }
    const std::vector<std::pair<std::uint8_t, std::uint32_t>> expected = {
        {Vpp1Line | Vpp3Line, 0}, // VPP3 stays on from the toggle: the line test does not look
        {Vpp3Line, 250},          {Vpp2Line | Vpp3Line, 500}, {Vpp3Line, 750}, {0, 1250}, {VddLine, 1500}, {0, 1750},
    };
    EXPECT_EQ(states, expected);
    EXPECT_EQ(f.clock.now() - start, 1750u); // seven waits of 250 ms
    EXPECT_EQ(f.on(), 0);
    for (const auto line : AdjustLines) EXPECT_FALSE(dialog.indicatorFull(line));
}

TEST(AdjustDialog, EveryWayOutSwitchesEveryLineOff) {
    for (int way = 0; way < 3; ++way) {
        Fixture f;
        {
            AdjustDialog dialog(f.lines);
            for (const auto line : AdjustLines) dialog.toggle(line);
            ASSERT_EQ(f.on(), Switches);
            const std::uint32_t start = f.clock.now();
            if (way == 0) {
                dialog.ok(false);
                EXPECT_EQ(f.clock.now(), start); // no line test without Shift
            } else if (way == 1) {
                dialog.close();
            }
            if (way < 2) {
                EXPECT_EQ(f.on(), 0) << way;
            }
        } // way 2: the dialog goes away without either (an exception unwinding it)
        EXPECT_EQ(f.on(), 0) << way;
    }
}

} // namespace
} // namespace vexor::hardware
