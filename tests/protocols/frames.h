// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Expected wire content as segments of bits, each with the wait before its first bit:
// a count of clock reads for short (unit) waits, or milliseconds for clock waits.

#include "protocols/wire_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexor::testing {

struct Seg {
    std::string bits;
    int ticks = 0;        // clock reads before the first bit; -1: not checked (a clock wait)
    std::uint32_t ms = 0; // milliseconds since the previous bit
};

// The 16 bits of an ICSP data frame (start, 14 data bits least significant first, stop),
// or 18 with the two parity bits after the start bit.
inline std::string Frame(unsigned word, int parityA = -1, int parityB = -1) {
    std::string s = "0";
    if (parityA >= 0) s += static_cast<char>('0' + parityA), s += static_cast<char>('0' + parityB);
    for (int i = 0; i < 14; ++i) s += static_cast<char>('0' + ((word >> i) & 1u));
    return s + "0";
}

inline void ExpectSegments(const WireLog& wire, const std::vector<Seg>& segments) {
    std::string bits;
    for (const auto& seg : segments) bits += seg.bits;
    ASSERT_EQ(wire.bitString(), bits);
    const auto edges = wire.edges();
    std::size_t k = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        for (std::size_t j = 0; j < segments[s].bits.size(); ++j, ++k) {
            const bool first = j == 0;
            const std::uint32_t since = k == 0 ? 0 : edges[k].at - edges[k - 1].at;
            if (!first || segments[s].ticks >= 0) {
                EXPECT_EQ(edges[k].ticksBefore, first ? segments[s].ticks : 0) << "segment " << s << " bit " << j;
            }
            if (k > 0) {
                EXPECT_EQ(since, first ? segments[s].ms : 0u) << "segment " << s << " bit " << j;
            }
        }
    }
}

} // namespace vexor::testing
