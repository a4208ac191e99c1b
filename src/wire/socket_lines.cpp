// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/socket_lines.h"

#include <array>

namespace vexor::wire {

namespace {

// Turns raw trace samples, where each wire is one bit, into named socket lines, and finds the
// stretches in which the part has power. ToSocket first settles the bit position and polarity of
// every name, refusing a trace that lacks a needed wire, and then reads all samples through those
// positions. PowerSessions works on the lines that come out.
constexpr std::array<const char*, 16> Names = {"data",   "data_out", "clock",  "vdd",    "vpp1",   "vpp2",
                                               "vpp3",   "step",     "level0", "level1", "level2", "level3",
                                               "level4", "level5",   "level6", "level7"};
// The order must match Names, since these values index it. The other level wires are reached as
// Level0 + b.
enum Index { Data, DataOut, Clock, Vdd, Vpp1, Vpp2, Vpp3, Step, Level0 };

// The supply level taken when the trace does not record it: 128 steps, the 5.0 V position.
constexpr std::uint8_t NominalLevel = 128;

} // namespace

SocketTrace ToSocket(const Trace& trace, const ChannelMap& map) {
    SocketTrace out;
    if (!trace.error.empty()) {
        out.error = trace.error;
        return out;
    }
    std::array<int, Names.size()> index{};
    std::array<bool, Names.size()> low{};
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const auto given = map.lines.find(Names[i]);
        const std::string wire = given == map.lines.end() ? Names[i] : given->second.name;
        low[i] = given != map.lines.end() && given->second.activeLow;
        index[i] = trace.wire(wire);
        if (index[i] >= 0) continue;
        // A wire the map names must exist even when the line itself is optional; falling back to a
        // default would hide a mistyped name.
        if (given != map.lines.end()) {
            out.error = "the trace has no wire " + wire + " (given for " + Names[i] + ")";
            return out;
        }
        if (i == Data || i == Clock || i == Vdd) {
            out.error = std::string("the trace has no wire ") + Names[i];
            return out;
        }
    }
    int levels = 0;
    for (std::size_t b = 0; b < 8; ++b) levels += index[Level0 + b] >= 0 ? 1 : 0;
    if (levels != 0 && levels != 8) {
        out.error = "the trace holds some of the level wires but not all eight";
        return out;
    }
    // Clock and Vdd lie in this range too, but a trace without them has already been refused.
    for (std::size_t i = DataOut; i < Level0; ++i)
        if (index[i] < 0) out.defaulted.emplace_back(Names[i]);
    if (levels == 0) out.defaulted.emplace_back("level");

    out.lines.reserve(trace.samples.size());
    for (const Sample& s : trace.samples) {
        const auto bit = [&](std::size_t i, bool absent) {
            // The default is a logical state, so it is returned before the polarity is applied.
            if (index[i] < 0) return absent;
            // Comparing with low inverts active-low wires: a raw 0 on such a wire reads as true.
            return (((s.bits >> index[i]) & 1u) != 0) != low[i];
        };
        Lines l;
        l.t = s.timeNs;
        l.data = bit(Data, false);
        l.dataOut = bit(DataOut, l.data);
        l.hostApart = index[DataOut] >= 0;
        l.clock = bit(Clock, false);
        l.vdd = bit(Vdd, false);
        // VPP1 and VPP3 on together give 5.
        l.vpp = static_cast<std::uint8_t>((bit(Vpp1, false) ? 1 : 0) | (bit(Vpp2, false) ? 2 : 0) |
                                          (bit(Vpp3, false) ? 4 : 0));
        l.step = bit(Step, true);
        if (levels == 0) {
            l.level = NominalLevel;
        } else {
            for (std::size_t b = 0; b < 8; ++b)
                if (bit(Level0 + b, false)) l.level = static_cast<std::uint8_t>(l.level | (1u << b));
        }
        out.lines.push_back(l);
    }
    return out;
}

std::vector<Session> PowerSessions(const std::vector<Lines>& lines) {
    std::vector<Session> sessions;
    bool on = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!on && lines[i].powered()) {
            // The last index is provisional: it holds if the trace ends with power still on, and
            // endsOff then stays false.
            sessions.push_back({i, lines.size() - 1, false});
            on = true;
        } else if (on && !lines[i].powered()) {
            // The session includes the first sample with everything off.
            sessions.back().last = i;
            sessions.back().endsOff = true;
            on = false;
        }
    }
    return sessions;
}

} // namespace vexor::wire
