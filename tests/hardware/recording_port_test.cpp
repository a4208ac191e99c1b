// SPDX-License-Identifier: GPL-3.0-or-later
// The test port other tests decode with, and the real clock's waits.
#include "hardware/lines.h"
#include "hardware/recording_port.h"
#include "hardware/steady_clock.h"

#include <gtest/gtest.h>

namespace vexor::hardware {
namespace {

TEST(RecordingPort, ClockedBitsAreDataAtRisingEdgesAcrossClear) {
    RecordingPort port;
    SteadyClock clock;
    Lines lines(port, clock);
    lines.SetData(1);
    lines.ClockPulse();
    lines.SetData(0);
    lines.SetClock(true);
    EXPECT_EQ(port.clockedBits(), (std::vector<int>{1, 0}));
    port.clear();
    lines.SetData(1); // CLOCK was already high: no new edge
    lines.SetClock(false);
    lines.SetClock(true);
    EXPECT_EQ(port.clockedBits(), std::vector<int>{1});
}

TEST(RecordingPort, AnswersQueuedStatusesThenTheSteadyOne) {
    RecordingPort port;
    SteadyClock clock;
    Lines lines(port, clock);
    port.setStatus(0x00);
    port.queueStatus({0x40, 0xBF, 0x40});
    EXPECT_EQ(lines.DataIn(), 1);
    EXPECT_EQ(lines.DataIn(), 0);
    EXPECT_EQ(lines.DataIn(), 1);
    EXPECT_EQ(lines.DataIn(), 0);
    EXPECT_EQ(port.reads().size(), 4u);
}

TEST(SteadyClock, LongDelayLastsAtLeastItsLength) {
    RecordingPort port;
    SteadyClock clock;
    Lines lines(port, clock);
    int events = 0;
    lines.setProcessEvents([&] { ++events; });
    const std::uint32_t start = clock.milliseconds();
    lines.Delay(25);
    EXPECT_GE(clock.milliseconds() - start, 25u);
    EXPECT_GE(events, 1);
    clock.idleUntil(start); // a target in the past returns at once
}

} // namespace
} // namespace vexor::hardware
