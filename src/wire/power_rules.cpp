// SPDX-License-Identifier: GPL-3.0-or-later
#include <sstream>

#include "wire/wire_checks.h"

namespace vexor::wire {

// Walks the trace comparing each sample with the one before, so every rule in the loop is about a
// line that changes between two neighbours. Key-entry parts get their own short set of rules, and
// serial EEPROMs skip the VPP rules. After the loop the last sample is checked for lines left on,
// and PowerSessions tells whether power ever came on.
void CheckPower(const std::vector<Lines>& lines, const PartRules& part, WireReport& report) {
    auto& f = report.findings;
    if (lines.empty()) {
        f.push_back({Rule::Power, 0, "the trace holds no lines"});
        return;
    }
    const bool serial = part.family == Family::Eeprom24;
    const bool keyEntry = part.family == Family::KeyEntry14;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Lines& a = lines[i - 1];
        const Lines& b = lines[i];
        if (keyEntry) {
            // MCLR takes at most VIHH (9 V) on these parts: the board's 13 V damages them.
            if (a.vpp == 0 && b.vpp != 0)
                f.push_back({Rule::Power, b.t,
                             std::string("VPP switched on: ") + part.document +
                                 " allows at most 9 V on MCLR, and the key entry holds it at 0 V"});
            if (a.vdd && !b.vdd && b.vpp != 0) f.push_back({Rule::Power, b.t, "VDD switched off with VPP still on"});
            // The entry-order rules below do not apply here, because switching VPP on is already a
            // finding for these parts.
            continue;
        }
        if (!serial && a.vpp == 0 && b.vpp != 0) {
            if (part.entry == EntryOrder::VppFirst) {
                if (b.vdd) {
                    f.push_back(
                        {Rule::Power, b.t,
                         std::string("VPP switched on with VDD already on: ") + part.document + " asks VPP first"});
                    continue;
                }
                // The VDD that follows must wait TPPDP.
                for (std::size_t j = i + 1; j < lines.size() && lines[j].vpp != 0; ++j) {
                    if (!lines[j].vdd) continue;
                    // Measured to the first sample with VDD on. If VPP drops before that, the loop
                    // ends without a hold to judge.
                    const double holdUs = NsToUs(lines[j].t - b.t);
                    if (holdUs < part.tppdpUs) {
                        std::ostringstream s;
                        s << "VDD " << holdUs << " us after VPP: " << part.document << " asks TPPDP " << part.tppdpUs
                          << " us";
                        f.push_back({Rule::Power, lines[j].t, s.str()});
                    }
                    break;
                }
            } else if (!b.vdd) {
                f.push_back({Rule::Power, b.t,
                             std::string("VPP switched on before VDD: ") + part.document + " asks VDD first"});
            }
        }
        if (!serial && a.vdd && !b.vdd && b.vpp != 0)
            f.push_back({Rule::Power, b.t, "VDD switched off with VPP still on"});
        if (!serial && a.vdd && !b.vdd && a.vpp != 0 && b.vpp == 0)
            f.push_back({Rule::Power, b.t, "VPP and VDD switched off in the same write: VPP first"});
    }
    const Lines& end = lines.back();
    if (end.vdd || end.vpp != 0) f.push_back({Rule::Power, end.t, "the trace ends with the part powered"});
    // With the host output recorded apart, only what the host drives counts, so a bus held high by
    // something else is no finding.
    if (end.clock || (end.hostApart ? end.dataOut : end.data))
        f.push_back({Rule::Power, end.t, "the trace ends with CLOCK or DATA driven high"});
    if (PowerSessions(lines).empty()) f.push_back({Rule::Power, end.t, "the part was never powered"});
}

// The limits are exclusive. Against 5.0 V, supply steps 127 (4.9784 V) and 128 (5.0176 V) pass,
// while 126 (4.9392 V) and 129 (5.0568 V) do not.
bool AtVolts(double volts, double target) {
    return volts > target - 0.05 && volts < target + 0.05;
}

} // namespace vexor::wire
