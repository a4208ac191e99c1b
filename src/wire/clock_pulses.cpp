// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/clock_pulses.h"

namespace vexor::wire {

// Makes one pass over the line states, opening an entry when VPP comes on and closing it when VPP
// goes off. Within an entry a rising clock starts a pulse and the falling clock stores it; a pulse
// still high when the entry ends is dropped. If the trace stops first, the last state's time
// closes the entry.
std::vector<Entry> ProgrammingEntries(const std::vector<Lines>& lines) {
    std::vector<Entry> entries;
    bool inEntry = false;
    bool clockHigh = false;
    ClockPulse pulse;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Lines& l = lines[i];
        if (!inEntry && l.vpp != 0) {
            entries.push_back({l.t, l.t, {}});
            inEntry = true;
            // A clock already high at entry counts as risen now, so its fall still yields a pulse.
            clockHigh = l.clock;
            pulse = {};
            pulse.rise = l.t;
            pulse.level = l.level;
            pulse.vdd = l.vdd;
            continue;
        }
        if (!inEntry) continue;
        if (l.vpp == 0) {
            entries.back().vppOff = l.t;
            inEntry = false;
            continue;
        }
        if (!clockHigh && l.clock) {
            pulse = {};
            pulse.rise = l.t;
            pulse.level = l.level;
            pulse.vdd = l.vdd;
            clockHigh = true;
        } else if (clockHigh && !l.clock) {
            const Lines& before = lines[i - 1]; // i > 0: an entry starts on an earlier line
            pulse.fall = l.t;
            // Read from the state before the fall, since data may change in the same step as the
            // clock.
            pulse.bit = before.data;
            pulse.hostBit = before.hostApart ? before.dataOut : true; // unknown: taken as released
            entries.back().pulses.push_back(pulse);
            clockHigh = false;
        }
    }
    if (inEntry && !lines.empty()) entries.back().vppOff = lines.back().t;
    return entries;
}

} // namespace vexor::wire
