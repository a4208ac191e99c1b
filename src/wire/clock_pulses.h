// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock pulses of each programming entry (the time VPP stays on): when each rose and fell,
// the data bit the line held while the clock was high (the bit the part latches on the falling
// edge, or the bit it drove for the host to read) and the supply level.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wire/socket_lines.h"

namespace vexor::wire {

struct ClockPulse {
    std::uint64_t rise = 0;
    std::uint64_t fall = 0;
    bool bit = false;     // the bus while the clock was high, just before it fell
    bool hostBit = false; // the host's own output then (1 = released, when the part drives)
    std::uint8_t level = 0;
    bool vdd = false;
};

struct Entry {
    std::uint64_t vppOn = 0;
    std::uint64_t vppOff = 0; // the time VPP went off (the last line's time if it never did)
    std::vector<ClockPulse> pulses;
};

// One Entry per interval with any VPP switched on.
std::vector<Entry> ProgrammingEntries(const std::vector<Lines>& lines);

// Up to count bits from pulses[i] on, least significant first, with i moved past them; how
// many there were (fewer than count when the entry ends first).
struct PulseBits {
    std::uint32_t value = 0;
    std::size_t count = 0;
};
inline PulseBits TakeBits(const std::vector<ClockPulse>& pulses, std::size_t& i, std::size_t count) {
    PulseBits bits;
    for (; bits.count < count && i < pulses.size(); ++bits.count, ++i)
        if (pulses[i].bit) bits.value |= 1u << bits.count;
    return bits;
}

} // namespace vexor::wire
