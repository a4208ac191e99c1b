// Calibration of the busy-wait unit, the unit counts of short waits and the clock waits.
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/recording_port.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vexor::hardware {
namespace {

TEST(CalibrateTiming, ClockReadsInJustOver1000msDividedBy12000) {
    struct Case {
        std::uint32_t readsPerMs;
        std::uint32_t start;
        std::int32_t unit;
    };
    // 1001 ms of reads minus the first one: 12 per ms -> 12011 -> 1; 5 per ms (fewer than
    // 6000 a second) -> 0; 120 per ms -> 10; a start just before the wrap changes nothing.
    for (const auto& c : {Case{12, 1000, 1}, Case{5, 1000, 0}, Case{120, 1000, 10}, Case{120, 0xFFFFFF00u, 10}}) {
        RecordingPort port;
        testing::FakeClock clock(c.start, c.readsPerMs);
        Lines lines(port, clock);
        lines.CalibrateTiming();
        EXPECT_EQ(lines.TimingUnit(), c.unit) << c.readsPerMs << " reads per ms from " << c.start;
        EXPECT_TRUE(port.writes().empty());
    }
}

TEST(Delay, ShortWaitsAreUnitCountsOfClockReads) {
    struct Case {
        float ms;
        std::uint64_t units;
    };
    const Case cases[] = {{0.1f, 0},    {0.14f, 0}, {0.15f, 1},  {0.2f, 1},
                          {1.0f, 9},    {8.0f, 79}, {10.0f, 99}, {15.0f, 149},
                          {19.9f, 198}, {0.0f, 0},  {-5.0f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        RecordingPort port;
        testing::FakeClock clock;
        Lines lines(port, clock);
        int events = 0;
        lines.setProcessEvents([&] { ++events; });
        lines.setTimingUnit(3);
        lines.Delay(c.ms);
        EXPECT_EQ(clock.reads(), c.units * 3) << c.ms;
        EXPECT_EQ(events, 0) << c.ms;
    }
}

TEST(Delay, UnitDelayWithAZeroUnitReturnsAtOnce) {
    RecordingPort port;
    testing::FakeClock clock;
    Lines lines(port, clock);
    lines.setTimingUnit(0);
    lines.Delay(19.0f);
    EXPECT_EQ(clock.reads(), 0u);
}

TEST(Delay, LongWaitsFollowTheClockAndProcessEventsAcrossTheWrap) {
    for (const std::uint32_t start : {1000u, 0xFFFFFFF0u, 0x7FFFFFF0u}) {
        for (const float ms : {20.0f, 250.5f, 1000.0f}) {
            RecordingPort port;
            testing::FakeClock clock(start, 7);
            Lines lines(port, clock);
            int events = 0;
            lines.setProcessEvents([&] { ++events; });
            lines.setTimingUnit(5);
            lines.Delay(ms);
            const auto waited = static_cast<std::int64_t>(clock.now() - start);
            EXPECT_GE(waited, static_cast<std::int64_t>(std::floor(ms))) << start << " " << ms;
            EXPECT_LE(waited, static_cast<std::int64_t>(std::floor(ms)) + 1) << start << " " << ms;
            EXPECT_GE(events, 1);
        }
    }
}

TEST(Delay, LongWaitWithoutAnEventHandlerStillEnds) {
    RecordingPort port;
    testing::FakeClock clock;
    Lines lines(port, clock);
    lines.Delay(100.0f);
    EXPECT_EQ(clock.now(), 1100u);
}

} // namespace
} // namespace vexor::hardware
