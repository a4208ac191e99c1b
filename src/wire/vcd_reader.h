// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a Value Change Dump of one-bit wires (the programmer's socket trace) into a list of
// samples: the time of each change and the state of every named wire after it. The file is
// outside input: every index is checked, a malformed file gives an error and no samples, and
// the wire count and the sample count are bounded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::wire {

struct Sample {
    std::uint64_t timeNs = 0;
    std::uint32_t bits = 0; // bit i: wire i of Trace::names after the changes at timeNs
};

struct Trace {
    static constexpr std::size_t MaxWires = 32;
    static constexpr std::size_t MaxSamples = 20'000'000;
    static constexpr std::uint64_t MaxFileBytes = 1ull << 30; // larger files are refused unread

    std::vector<std::string> names; // in declaration order, at most MaxWires
    std::vector<Sample> samples;    // time never going backwards
    std::string error;              // empty when the file was read whole

    // The wire's index, or -1.
    int wire(std::string_view name) const;
};

// timescale: the file's "$timescale" is honoured for 1/10/100 of s, ms, us, ns, ps. A first
// line "META ..." (sigrok-cli writes one before the header of its VCD export) is skipped.
Trace ReadVcd(std::string_view text);
Trace ReadVcdFile(const std::string& path);

} // namespace vexor::wire
