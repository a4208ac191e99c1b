// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock for tests: time moves only when told, or by one millisecond every N reads, and
// idleUntil jumps to the target.

#include "hardware/clock.h"

#include <cstdint>

namespace vexor::testing {

class FakeClock : public hardware::Clock {
public:
    explicit FakeClock(std::uint32_t start = 1000, std::uint32_t readsPerMs = 0)
        : now_(start), readsPerMs_(readsPerMs) {}

    std::uint32_t milliseconds() override {
        const std::uint32_t value = now_;
        ++reads_;
        if (readsPerMs_ != 0 && reads_ % readsPerMs_ == 0) ++now_;
        return value;
    }
    void idleUntil(std::uint32_t targetMs) override {
        ++idles_;
        if (static_cast<std::int32_t>(targetMs - now_) > 0) now_ = targetMs;
    }

    std::uint32_t now() const { return now_; }
    void advance(std::uint32_t ms) { now_ += ms; }
    std::uint64_t reads() const { return reads_; }
    std::uint64_t idles() const { return idles_; }
    void resetCounts() { reads_ = idles_ = 0; }

private:
    std::uint32_t now_;
    std::uint32_t readsPerMs_;
    std::uint64_t reads_ = 0;
    std::uint64_t idles_ = 0;
};

} // namespace vexor::testing
