// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/channel_map.h"

#include <array>

namespace vexor::wire {

namespace {

// Turns "LINE=WIRE" entries separated by commas into a map from socket line to trace wire.
// ParseChannelMap cuts out one entry at a time, checks its line against this table and its wire
// for suffix, length and characters, then stores it. Errors leave through one helper that empties
// the map, so a caller does not get half a map. The error text is left alone on success.
constexpr std::array<std::string_view, 17> Lines = {"data",   "data_out", "clock",  "vdd",    "vpp1",   "vpp2",
                                                    "vpp3",   "step",     "level0", "level1", "level2", "level3",
                                                    "level4", "level5",   "level6", "level7", "vpp"};

bool PrintableName(std::string_view name) {
    for (const char c : name)
        if (c <= ' ' || c == 0x7F || c == ',' || c == '=') return false;
    return true;
}

std::string Shown(std::string_view text) {
    // Cuts quoted input to 64 characters, so a long entry can't swell the error message.
    return std::string(text.substr(0, ChannelMap::MaxName));
}

} // namespace

bool IsSocketLine(std::string_view name) {
    for (const std::string_view line : Lines)
        if (line == name) return true;
    return false;
}

bool ParseChannelMap(std::string_view text, ChannelMap& map, std::string& error) {
    map.lines.clear();
    const auto fail = [&](std::string why) {
        map.lines.clear();
        error = std::move(why);
        return false;
    };
    if (text.size() > ChannelMap::MaxText) return fail("the channel map is longer than its limit");
    if (text.empty()) return fail("the channel map is empty");
    std::size_t start = 0;
    // The <= matters for a trailing comma: in "data=D0," the start reaches 8, the text size, and
    // the empty last entry is refused for lacking '='.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view entry = text.substr(start, end - start);
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) return fail("'" + Shown(entry) + "' is not LINE=WIRE");
        std::string line(entry.substr(0, equals));
        std::string_view wire = entry.substr(equals + 1);
        // Renamed before the duplicate check, so "vpp=D3,vpp1=D4" counts as the same line given
        // twice.
        if (line == "vpp") line = "vpp1";
        if (!IsSocketLine(line)) return fail("'" + Shown(line) + "' is not a socket line");
        if (map.lines.count(line) != 0) return fail("the line " + line + " is mapped twice");
        ChannelMap::Wire w;
        // Splits at the first colon, so a wire name can't contain one: "a:b:low" fails with the
        // suffix "b:low".
        if (const std::size_t colon = wire.find(':'); colon != std::string_view::npos) {
            if (wire.substr(colon + 1) != "low") return fail("'" + Shown(wire) + "': the only suffix is :low");
            w.activeLow = true;
            wire = wire.substr(0, colon);
        }
        // Tested after the suffix is removed, so "vdd=:low" is caught here.
        if (wire.empty()) return fail("the line " + line + " has no wire");
        if (wire.size() > ChannelMap::MaxName) return fail("the wire of " + line + " has an overlong name");
        if (!PrintableName(wire)) return fail("the wire of " + line + " has a name with blanks or control characters");
        w.name = std::string(wire);
        map.lines.emplace(std::move(line), std::move(w));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

} // namespace vexor::wire
