// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a recorded board does with its lines, measured from the trace: how long it waits
// between switching the supply and the programming voltage on (and which comes first), how
// long it takes to switch them off, how long everything stays off between two sessions, how
// long it waits after VPP comes on before the first clock (after VDD, where VPP stays off, as
// in the low-voltage key entry), and after the supply level moves before the next clock.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/socket_lines.h"

namespace vexor::wire {

// The shortest and the longest of some measured times.
struct Span {
    int count = 0;
    double minUs = 0, maxUs = 0;
    void add(double us);
};

struct BoardTimings {
    Span vddToVpp;       // VDD on to VPP on, in the entries that switch VDD on first
    Span vppToVdd;       // VPP on to VDD on, in the entries that switch VPP on first
    Span entryToClock;   // the later of the two switched on, to the first clock
    Span vddToClock;     // VDD on to the first clock, VPP off all the while
    Span vppOffToVddOff; // VPP off to VDD off at the end of an entry
    Span offGaps;        // everything off, from the end of one session to the start of the next
    Span levelToClock;   // a change of the supply level to the next clock
};

BoardTimings MeasureBoard(const std::vector<Lines>& lines);

// One line per measured time ("  VDD on to VPP on: 100 ms (4 entries)").
std::string DescribeBoard(const BoardTimings& timings);

} // namespace vexor::wire
