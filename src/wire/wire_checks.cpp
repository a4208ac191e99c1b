// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/wire_checks.h"

#include <algorithm>
#include <sstream>

namespace vexor::wire {

// Runs the power rules, then the one checker that fits the part's family, all adding to a single
// report. The supply check of production mode has to come last, because it judges report.reads and
// report.lastCycleNs, which stay empty and zero until the earlier calls fill them.
WireReport CheckWire(const std::vector<Lines>& lines, const PartRules& part, Operation op, bool production) {
    WireReport report;
    CheckPower(lines, part, report);
    switch (part.family) {
    case Family::Flash14:
    case Family::Eprom14:
    case Family::Eprom12:
        CheckIcsp(lines, part, op, report);
        break;
    case Family::Pic18:
        CheckPic18(lines, part, op, report);
        break;
    case Family::Eeprom24:
        CheckSerialEeprom(lines, part, op, report);
        break;
    case Family::KeyEntry14:
        CheckKeyEntry(lines, part, op, report);
        break;
    }
    const bool readsBack = op == Operation::Program || op == Operation::Verify;
    if (production && readsBack && part.vddMax > 0) {
        const auto at = [&](double v) {
            // Reads after the last cycle: the verify, not the blank check before programming.
            return std::any_of(report.reads.begin(), report.reads.end(), [&](const WireReport::Read& r) {
                // The comparison is strict, so a read at the cycle's own start does not count.
                // With no cycle recorded the limit is 0.
                return r.t > report.lastCycleNs && AtVolts(r.volts, v);
            });
        };
        // Each limit without a matching read adds its own finding, so one report can gain two.
        for (const double v : {part.vddMin, part.vddMax})
            if (!at(v)) {
                std::ostringstream s;
                s << "no verify read at " << v << " V after the last cycle in production mode";
                report.findings.push_back({Rule::Supply, lines.empty() ? 0 : lines.back().t, s.str()});
            }
    }
    return report;
}

} // namespace vexor::wire
