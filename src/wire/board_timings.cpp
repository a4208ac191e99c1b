// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/board_timings.h"

#include <iomanip>
#include <sstream>

#include "wire/findings.h"

namespace vexor::wire {

// Measures how long a board waits between its switching steps. MeasureBoard compares each recorded
// state with the one before it, keeps the time of the latest edges, and adds a duration to a Span
// when the matching later edge arrives. Flags say which edges are still awaited, so one start is
// not measured twice. DescribeBoard then prints the spans that received a value.
void Span::add(double us) {
    if (count == 0 || us < minUs) minUs = us;
    if (count == 0 || us > maxUs) maxUs = us;
    ++count;
}

BoardTimings MeasureBoard(const std::vector<Lines>& lines) {
    BoardTimings b;
    std::uint64_t vddOn = 0, vppOn = 0, vppOff = 0, allOff = 0, levelChange = 0;
    bool sawOff = false, waitClock = false, levelPending = false, vppOffPending = false, vddOnly = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Lines& a = lines[i - 1];
        const Lines& l = lines[i];
        // The first power-on has no earlier switch-off to measure from, so it adds no gap.
        if (!a.powered() && l.powered() && sawOff) b.offGaps.add(NsToUs(l.t - allOff));
        if (a.powered() && !l.powered()) {
            allOff = l.t;
            sawOff = true;
        }
        if (!a.vdd && l.vdd) {
            vddOn = l.t;
            vddOnly = l.vpp == 0;
            if (l.vpp != 0 && a.vpp != 0) {
                b.vppToVdd.add(NsToUs(l.t - vppOn));
                waitClock = true;
            }
        }
        if (l.vpp != 0 || !l.vdd) vddOnly = false;
        if (a.vpp == 0 && l.vpp != 0) {
            vppOn = l.t;
            // VDD must have been on already in the previous state. If both switch on in the same
            // step, neither order is counted and no wait for an entry clock starts.
            if (l.vdd && a.vdd) {
                b.vddToVpp.add(NsToUs(l.t - vddOn));
                waitClock = true;
            }
        }
        if (a.vpp != 0 && l.vpp == 0) {
            vppOff = l.t;
            // Left unset when VDD drops in the same step, as there is then no delay to measure.
            vppOffPending = l.vdd;
            waitClock = false;
        }
        if (a.vdd && !l.vdd && vppOffPending) {
            b.vppOffToVddOff.add(NsToUs(l.t - vppOff));
            vppOffPending = false;
        }
        // The level moves, or (when the trace holds no level) the step line is pulsed.
        if (a.level != l.level || (a.step && !l.step)) {
            levelChange = l.t;
            levelPending = true;
        }
        if (!a.clock && l.clock && l.vdd) {
            // The wait runs from the later switch: VDD at 100 us, VPP at 300 us and the clock at
            // 350 us give 50 us.
            if (waitClock && l.vpp != 0) b.entryToClock.add(NsToUs(l.t - (vddOn > vppOn ? vddOn : vppOn)));
            waitClock = false;
            if (vddOnly) b.vddToClock.add(NsToUs(l.t - vddOn));
            vddOnly = false;
            // Counts from the latest level change: changes at 0 and 5 us with a clock at 12 us
            // give 7 us.
            if (levelPending) b.levelToClock.add(NsToUs(l.t - levelChange));
            levelPending = false;
        }
    }
    return b;
}

namespace {

std::string Time(double us) {
    std::ostringstream s;
    // Four significant digits, so 1234.6 us prints as "1.235 ms".
    s << std::setprecision(4);
    if (us >= 1000)
        s << us / 1000 << " ms";
    else
        s << us << " us";
    return s.str();
}

void Line(std::ostringstream& s, const char* what, const Span& span, const char* counted) {
    // Spans without a value print nothing, which lets DescribeBoard detect an empty result.
    if (span.count == 0) return;
    s << "  " << what << ": " << Time(span.minUs);
    if (span.maxUs > span.minUs) s << " to " << Time(span.maxUs);
    s << " (" << span.count << ' ' << counted << ")\n";
}

} // namespace

std::string DescribeBoard(const BoardTimings& t) {
    std::ostringstream s;
    Line(s, "VDD on to VPP on", t.vddToVpp, "VDD-first entries");
    Line(s, "VPP on to VDD on", t.vppToVdd, "VPP-first entries");
    Line(s, "entry to the first clock", t.entryToClock, "entries");
    Line(s, "VDD on to the first clock, VPP off", t.vddToClock, "sessions");
    Line(s, "VPP off to VDD off", t.vppOffToVddOff, "exits");
    Line(s, "power off between sessions", t.offGaps, "gaps");
    Line(s, "supply-level change to the next clock", t.levelToClock, "changes");
    if (s.str().empty()) s << "  no power session to measure\n";
    return s.str();
}

} // namespace vexor::wire
