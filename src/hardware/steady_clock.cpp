// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/steady_clock.h"

#include <chrono>
#include <thread>

namespace vexor::hardware {

std::uint32_t SteadyClock::milliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyClock::idleUntil(std::uint32_t targetMs) {
    const auto ahead = static_cast<std::int32_t>(targetMs - milliseconds());
    // The count read may be up to 1 ms behind the real time and a sleep can overrun, so
    // stop 2 ms short and keep each sleep short; the caller's reads cover the rest.
    if (ahead <= 2) return;
    const int sleepMs = ahead - 2 < 10 ? ahead - 2 : 10;
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
}

} // namespace vexor::hardware
