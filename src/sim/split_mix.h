// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SplitMix64, the chip models' source of repeatable "random" values: the power-up state of
// bits the silicon leaves unknown, and each cell's spread of programming needs. A seed gives
// the same chip every time.

#include <cstdint>

namespace vexor::sim {

inline constexpr std::uint64_t SplitMixIncrement = 0x9E3779B97F4A7C15ull;

// The generator's output for one state: a well-mixed 64-bit value.
constexpr std::uint64_t SplitMix(std::uint64_t state) {
    std::uint64_t z = state + SplitMixIncrement;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The next value of a running generator.
constexpr std::uint64_t NextSplitMix(std::uint64_t& state) {
    const std::uint64_t value = SplitMix(state);
    state += SplitMixIncrement;
    return value;
}

} // namespace vexor::sim
