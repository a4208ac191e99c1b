// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which wire of a recorded trace carries each socket line, for a capture whose channels are
// named otherwise (a logic analyser's D0, D1, ...): "data=D0,clock=D1,vdd=D2:low,vpp1=D3".
// A wire followed by ":low" is active low (the port's own supply and programming-voltage
// switches, 0 = on). The text is outside input: its length, the number of entries and every
// name are bounded, and a malformed map gives an error and no entries.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace vexor::wire {

struct ChannelMap {
    struct Wire {
        std::string name;
        bool activeLow = false;
    };
    static constexpr std::size_t MaxText = 1024;
    static constexpr std::size_t MaxName = 64;

    std::map<std::string, Wire, std::less<>> lines; // socket line -> the trace's wire
};

// The socket lines a map may name: data, data_out, clock, vdd, vpp1, vpp2, vpp3, step,
// level0..level7, and vpp (the same as vpp1).
bool IsSocketLine(std::string_view name);

// Fills map from text; false with a one-line reason when the text is malformed (an unknown
// line, a line given twice, an empty or overlong wire name, a bad suffix).
bool ParseChannelMap(std::string_view text, ChannelMap& map, std::string& error);

} // namespace vexor::wire
