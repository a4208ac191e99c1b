// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/cycle_supply.h"

#include "catalogue/pic18_family.h"

namespace vexor::operations {

std::optional<float> CycleSupplyLevel(const Session& s, bool erase) {
    const auto volts = static_cast<float>(s.lines.VddStep() * hardware::VoltsPerStep);
    bool inside = true;
    if (s.core == catalogue::CorePic18) {
        // D111 of the PIC18 documents: writes from 2.0 V, the self-timed bulk erases higher.
        if (const auto* part = catalogue::FindPic18Part(s.name))
            inside = part->writeVdd.holds(volts) && (!erase || part->bulkEraseVdd.holds(volts));
    } else {
        inside = s.part.programVdd.holds(volts) && s.part.programOnlySupply().holds(volts) &&
                 (!erase || s.part.eraseVdd.holds(volts));
    }
    return inside ? std::nullopt : std::optional<float>(s.part.cycleVolts());
}

} // namespace vexor::operations
