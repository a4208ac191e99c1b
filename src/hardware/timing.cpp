// SPDX-License-Identifier: GPL-3.0-or-later
// The time base: calibration of the busy-wait unit, the unit delay and the millisecond wait.
#include "hardware/lines.h"

#include <cmath>

namespace vexor::hardware {

namespace {

// The unit is the number of clock reads that take 1001/12000 ms (what the reads of 1001 ms
// divided by 12000 give). They are counted in short windows that begin and end on a change
// of the millisecond count, so that each window spans whole milliseconds to within one read,
// and the windows lie back to back for CountingMs in all.
constexpr std::uint32_t WindowMs = 2;
constexpr std::uint32_t CountingMs = 80;

} // namespace

void Lines::CalibrateTiming() {
    // Wait for the millisecond count to change: the first window starts on that edge.
    const std::uint32_t before = clock_->milliseconds();
    std::uint32_t now = before;
    while (now == before) now = clock_->milliseconds();
    const std::uint32_t start = now;
    // Reads per millisecond of the fastest window. A window the system took the processor
    // away in counts fewer reads, and a unit taken from it (or from an average over such
    // windows) would make every wait short; one that ran undisturbed shows what a read costs
    // while the program runs. Short windows give many chances of one.
    double best = 0.0;
    std::uint32_t windowStart = start;
    // Unsigned differences: correct across the 32-bit wrap.
    while (static_cast<std::uint32_t>(windowStart - start) < CountingMs) {
        std::int64_t count = 0;
        std::uint32_t elapsed = 0;
        do {
            now = clock_->milliseconds();
            ++count;
            elapsed = static_cast<std::uint32_t>(now - windowStart);
        } while (elapsed < WindowMs);
        const double rate = static_cast<double>(count) / static_cast<double>(elapsed);
        if (rate > best) best = rate;
        windowStart = now;
    }
    const double units = std::nearbyint(best * 1001.0 / 12000.0);
    timingUnit_ = units > 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(units);
}

void Lines::UnitDelay() {
    clock_->readAndDiscard(timingUnit_);
}

void Lines::WaitMicroseconds(double us) {
    if (!(us > 0.0) || timingUnit_ <= 0) return;
    // TimingUnit was rounded to whole reads: half a read more per unit keeps the count from
    // falling short when it was rounded down.
    constexpr double unitUs = 1001.0 / 12.0;
    const double reads = std::ceil(us * (static_cast<double>(timingUnit_) + 0.5) / unitUs);
    clock_->readAndDiscard(reads > 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(reads));
}

void Lines::WaitAtLeast(float ms) {
    if (ms >= 20.0f)
        Delay(ms);
    else
        WaitMicroseconds(static_cast<double>(ms) * 1000.0);
}

void Lines::Delay(float ms) {
    if (!(ms > 0.0f)) return; // also NaN
    if (ms >= 20.0f) {
        // Longest wait the 32-bit clock can tell apart from the past.
        const double whole = std::floor(std::fmin(static_cast<double>(ms), 2147483647.0));
        const std::uint32_t target = clock_->milliseconds() + static_cast<std::uint32_t>(whole);
        // Signed difference: the target is still ahead while it is negative, across the wrap.
        while (static_cast<std::int32_t>(clock_->milliseconds() - target) < 0) {
            if (processEvents_) processEvents_();
            clock_->idleUntil(target);
        }
        return;
    }
    const auto n = static_cast<int>(std::nearbyint(static_cast<double>(ms) * 10.0));
    for (int i = 1; i < n; ++i) UnitDelay();
}

} // namespace vexor::hardware
