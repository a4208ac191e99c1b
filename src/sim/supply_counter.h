// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer's stepped supply: an 8-bit counter advanced by each low pulse of the step
// line; the line held low for 100 ms or more brings it back to 128. Shared by the simulated
// board and by the trace recorder, which follows the level from the host's writes.

#include <cstdint>

namespace vexor::sim {

class SupplyCounter {
public:
    static constexpr double VoltsPerStep = 0.0392;
    static constexpr std::uint64_t LongLowNs = 100'000'000; // 100 ms
    static constexpr std::uint8_t ResetPosition = 128;

    // The step line's level at timeNs (true = high). Call on every data-register write.
    void setLine(bool high, std::uint64_t timeNs) {
        if (high == lineHigh_) return;
        if (!high) {
            lowSinceNs_ = timeNs;
        } else if (timeNs - lowSinceNs_ >= LongLowNs) {
            counter_ = ResetPosition;
        } else {
            counter_ = static_cast<std::uint8_t>(counter_ + 1u);
        }
        lineHigh_ = high;
    }

    // The counter as the board holds it at timeNs (a long low already shows as 128).
    std::uint8_t position(std::uint64_t timeNs) const {
        if (!lineHigh_ && timeNs - lowSinceNs_ >= LongLowNs) return ResetPosition;
        return counter_;
    }
    double volts(std::uint64_t timeNs) const { return position(timeNs) * VoltsPerStep; }
    bool lineHigh() const { return lineHigh_; }

private:
    std::uint8_t counter_ = ResetPosition;
    bool lineHigh_ = true;
    std::uint64_t lowSinceNs_ = 0;
};

} // namespace vexor::sim
