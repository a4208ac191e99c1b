// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer's socket lines at each sample of a trace, and the power sessions they hold:
// from the first supply or programming voltage switched on to the moment everything is off.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/channel_map.h"
#include "wire/vcd_reader.h"

namespace vexor::wire {

struct Lines {
    std::uint64_t t = 0;
    bool data = true;      // the data line as seen on the bus (host and chip together)
    bool dataOut = true;   // the host's own DATA output
    bool hostApart = true; // false: the trace records only the bus, and dataOut is the bus
    bool clock = false;
    bool vdd = false;
    std::uint8_t vpp = 0; // bit 0..2: VPP1..VPP3 switched on
    bool step = true;
    std::uint8_t level = 0; // supply-level counter (volts = level x VoltsPerStep while vdd)

    static constexpr double VoltsPerStep = 0.0392;
    double volts() const { return vdd ? level * VoltsPerStep : 0.0; }
    bool powered() const { return vdd || vpp != 0; }
};

struct SocketTrace {
    std::vector<Lines> lines;
    std::string error;
    // The lines the trace does not hold, taken as their defaults: data_out as the bus, a VPP
    // line switched off, the step line high, the supply level at nominal (all eight level
    // wires or none).
    std::vector<std::string> defaulted;
};

// The trace's wires by their names (data, data_out, clock, vdd, vpp1-3, step, level0-7), or
// by the names the map gives them. data, clock and vdd must be there; a wire the map names
// must be there too.
SocketTrace ToSocket(const Trace& trace, const ChannelMap& map = {});

struct Session {
    std::size_t first = 0; // index of the line where power first comes on
    std::size_t last = 0;  // index of the line where everything is off again (or the last line)
    bool endsOff = false;  // the trace shows everything off at its end
};

std::vector<Session> PowerSessions(const std::vector<Lines>& lines);

} // namespace vexor::wire
