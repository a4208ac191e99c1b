// SPDX-License-Identifier: GPL-3.0-or-later
// Calibration of the busy-wait unit, the unit counts of short waits and the clock waits.
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/recording_port.h"
#include "support/step_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace vexor::hardware {
namespace {

// A clock whose reads stop for a while once, as when the system gives the processor to
// another program in the middle of the calibration.
class StallingClock : public testing::FakeClock {
public:
    StallingClock(std::uint32_t readsPerMs, std::uint64_t stallAtRead, std::uint32_t stallMs)
        : FakeClock(1000, readsPerMs), stallAtRead_(stallAtRead), stallMs_(stallMs) {}
    std::uint32_t milliseconds() override {
        if (reads() == stallAtRead_) advance(stallMs_);
        return FakeClock::milliseconds();
    }

private:
    std::uint64_t stallAtRead_;
    std::uint32_t stallMs_;
};

TEST(CalibrateTiming, ClockReadsOf1001msDividedBy12000InUnder100ms) {
    struct Case {
        std::uint32_t readsPerMs;
        std::uint32_t start;
        std::int32_t unit;
    };
    // reads per ms x 1001 / 12000, rounded: 12 -> 1.001 -> 1; 5 (fewer than 6000 a second)
    // -> 0; 120 -> 10; 1205 -> 100.52 -> 101 and 1193 -> 99.51 -> 100 (the 1001 ms counts:
    // 1000 would give 100 and 99); a start just before the wrap changes nothing.
    const Case cases[] = {{12, 1000, 1},     {5, 1000, 0},      {120, 1000, 10},
                          {1205, 1000, 101}, {1193, 1000, 100}, {120, 0xFFFFFF00u, 10}};
    for (const auto& c : cases) {
        // The calibration may begin anywhere within a millisecond.
        for (const std::uint32_t readsBefore : {0u, c.readsPerMs / 2, c.readsPerMs - 1}) {
            RecordingPort port;
            testing::FakeClock clock(c.start, c.readsPerMs);
            for (std::uint32_t i = 0; i < readsBefore; ++i) (void)clock.milliseconds();
            Lines lines(port, clock);
            lines.CalibrateTiming();
            EXPECT_EQ(lines.TimingUnit(), c.unit) << c.readsPerMs << " reads per ms from " << c.start;
            EXPECT_LE(static_cast<std::uint32_t>(clock.now() - c.start), 100u) << c.readsPerMs;
            EXPECT_TRUE(port.writes().empty());
        }
    }
}

TEST(CalibrateTiming, AStallInTheCountingDoesNotShortenTheUnit) {
    // 1205 reads per ms: 101 units. A stall of a millisecond and one of 20, early, half-way
    // and late in the counting.
    for (const std::uint64_t atRead : {3000u, 50000u, 90000u}) {
        for (const std::uint32_t stallMs : {1u, 20u}) {
            RecordingPort port;
            StallingClock clock(1205, atRead, stallMs);
            Lines lines(port, clock);
            lines.CalibrateTiming();
            EXPECT_EQ(lines.TimingUnit(), 101) << stallMs << " ms at read " << atRead;
        }
    }
}

TEST(CalibrateTiming, ReadsSlowerThanAWindowGiveAZeroUnitAndEnd) {
    RecordingPort port;
    test::StepClock clock; // one millisecond a read
    Lines lines(port, clock);
    lines.CalibrateTiming();
    EXPECT_EQ(lines.TimingUnit(), 0);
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

TEST(WaitMicroseconds, LastsAtLeastItsTimeAtTheCalibratedRate) {
    // The unit rounds 1204 reads per ms down (100.43 -> 100) and 1205 up (100.52 -> 101);
    // 24000 is a fast clock read. Every wait reaches its time and overshoots by little.
    for (const std::uint32_t readsPerMs : {1204u, 1205u, 24000u}) {
        for (const double us : {1.0, 5.0, 100.0, 1000.0, 4400.0}) {
            RecordingPort port;
            testing::FakeClock clock(1000, readsPerMs);
            Lines lines(port, clock);
            lines.CalibrateTiming();
            clock.resetCounts();
            lines.WaitMicroseconds(us);
            const double waitedUs = static_cast<double>(clock.reads()) * 1000.0 / readsPerMs;
            EXPECT_GE(waitedUs, us) << readsPerMs << " reads per ms, " << us << " us";
            EXPECT_LE(waitedUs, us * 1.01 + 2000.0 / readsPerMs) << readsPerMs << " reads per ms, " << us << " us";
            EXPECT_TRUE(port.writes().empty());
        }
    }
}

TEST(WaitMicroseconds, NothingWithoutAUnitOrATime) {
    for (const auto& [unit, us] : {std::pair{0, 100.0}, std::pair{3, 0.0}, std::pair{3, -1.0},
                                   std::pair{3, std::numeric_limits<double>::quiet_NaN()}}) {
        RecordingPort port;
        testing::FakeClock clock;
        Lines lines(port, clock);
        lines.setTimingUnit(unit);
        lines.WaitMicroseconds(us);
        EXPECT_EQ(clock.reads(), 0u) << unit << " " << us;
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
