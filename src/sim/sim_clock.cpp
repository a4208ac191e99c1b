// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sim_clock.h"

namespace vexor::sim {

void SimClock::idleUntil(std::uint32_t targetMs) {
    // The target is compared as the caller's wait loop does: as a signed 32-bit distance.
    const auto currentMs = static_cast<std::uint32_t>(nowNs_ / 1'000'000u);
    const auto distance = static_cast<std::int32_t>(targetMs - currentMs);
    if (distance <= 0) return;
    nowNs_ = (nowNs_ / 1'000'000u + static_cast<std::uint64_t>(distance)) * 1'000'000u;
}

} // namespace vexor::sim
