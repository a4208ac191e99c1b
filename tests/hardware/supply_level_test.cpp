// SPDX-License-Identifier: GPL-3.0-or-later
// The stepped supply: pulse counts, the reset pulse and refused levels.
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/timed_port.h"

#include <gtest/gtest.h>

#include <limits>

namespace vexor::hardware {
namespace {

struct Fixture : testing::IdleLines {
    // Low pulses on the step line: each is a write with bit 6 clear followed by one with it set.
    int pulses() const {
        const auto& w = port.writes();
        int count = 0;
        for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
            EXPECT_EQ(w[i].value, 0x3C);
            EXPECT_EQ(w[i + 1].value, 0x7C);
            ++count;
        }
        EXPECT_EQ(w.size() % 2, 0u);
        return count;
    }
};

TEST(SetVddLevel, PulsesUpToTheTargetByWayOf255) {
    struct Case {
        float volts;
        int pulses;
        std::uint16_t step;
    };
    const Case cases[] = {{4.5f, 243, 115}, {5.5f, 12, 140},   {5.0176f, 0, 128}, {7.0f, 51, 179},
                          {0.01f, 128, 0},  {9.99f, 127, 255}, {-0.005f, 128, 0}};
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.lines.SetVddLevel(c.volts), VddLevelResult::Applied) << c.volts;
        EXPECT_EQ(f.pulses(), c.pulses) << c.volts;
        EXPECT_EQ(f.lines.VddStep(), c.step) << c.volts;
    }
}

TEST(SetVddLevel, CountsFromWhereTheCounterIs) {
    Fixture f;
    ASSERT_EQ(f.lines.SetVddLevel(4.5f), VddLevelResult::Applied);
    f.port.forget();
    ASSERT_EQ(f.lines.SetVddLevel(5.5f), VddLevelResult::Applied);
    EXPECT_EQ(f.pulses(), 25);
    f.port.forget();
    ASSERT_EQ(f.lines.SetVddLevel(5.5f), VddLevelResult::Applied);
    EXPECT_EQ(f.pulses(), 0);
    // Switching the supply off leaves the level where it is.
    f.lines.Vdd(true);
    f.lines.Vdd(false);
    EXPECT_EQ(f.lines.VddStep(), 140);
}

TEST(SetVddLevel, FiveVoltsAlwaysSendsTheResetPulse) {
    for (const float first : {5.0176f, 5.5f}) {
        Fixture f;
        ASSERT_EQ(f.lines.SetVddLevel(first), VddLevelResult::Applied);
        f.port.forget();
        ASSERT_EQ(f.lines.SetVddLevel(5.0f), VddLevelResult::Applied);
        ASSERT_EQ(f.port.values(), (std::vector<std::uint8_t>{0x3C, 0x7C}));
        EXPECT_EQ(f.port.at(1), 250u);
        EXPECT_EQ(f.lines.VddStep(), 128);
    }
}

TEST(SetVddLevel, StepCountOutside0To255IsRefusedAndSendsNothing) {
    for (const float volts : {-1.0f, -0.03f, 10.1f, 12.0f, 1e30f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        Fixture f;
        EXPECT_EQ(f.lines.SetVddLevel(volts), VddLevelResult::OutOfRange) << volts;
        EXPECT_TRUE(f.port.writes().empty()) << volts;
        EXPECT_EQ(f.lines.VddStep(), 128) << volts;
    }
    EXPECT_EQ(VddTargetStep(10.0f), std::optional<std::uint16_t>(255));
}

} // namespace
} // namespace vexor::hardware
