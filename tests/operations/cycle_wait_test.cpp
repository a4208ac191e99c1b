// SPDX-License-Identifier: GPL-3.0-or-later
// A programming cycle's wait lasts the full time it names, with the unit the calibration gives
// (where Delay(ms) alone falls short: Delay(1) is 0.75 ms on that unit).

#include <gtest/gtest.h>

#include "hardware/lines.h"
#include "operations/cycle_wait.h"
#include "sim/sim_clock.h"

namespace vexor::operations {
namespace {

class NoPort : public hardware::Port {
public:
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t, std::uint8_t) override { return true; }
    bool read(std::uint16_t, std::uint8_t& value) override {
        value = 0;
        return true;
    }
};

TEST(CycleWait, LastsAtLeastTheNamedTimeAndLittleMore) {
    sim::SimClock clock;
    NoPort port;
    hardware::Lines lines(port, clock);
    lines.CalibrateTiming();
    for (const float ms : {1.0f, 2.5f, 8.0f, 10.0f}) {
        const std::uint64_t start = clock.nowNs();
        CycleWait(lines, ms);
        const double waited = static_cast<double>(clock.nowNs() - start) / 1e6;
        EXPECT_GE(waited, ms) << ms;
        EXPECT_LT(waited, ms + 0.1) << ms;
    }
    const std::uint64_t start = clock.nowNs();
    lines.Delay(1);
    EXPECT_LT(static_cast<double>(clock.nowNs() - start) / 1e6, 0.8) << "what the plain Delay(1) gives";
}

} // namespace
} // namespace vexor::operations
