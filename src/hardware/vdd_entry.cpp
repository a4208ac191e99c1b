// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/vdd_entry.h"

#include "hardware/leading_number.h"

namespace vexor::hardware {

VddEntry ParseVddEntry(std::string_view text) {
    VddEntry entry;
    entry.shown = std::string(text);
    if (entry.shown.size() == 1) entry.shown += ".0";
    const double value = LeadingNumber(entry.shown);
    // The level is single precision: compare what would be stored.
    const float volts = value > 0.0 && value < 10.0 ? static_cast<float>(value) : 0.0f;
    if (value >= 10.0 || volts >= 10.0f) {
        entry.error = "Voltage to high";
    } else if (!(volts > 0.0f)) {
        entry.error = "wrong value";
    } else {
        entry.accepted = true;
        entry.volts = volts;
    }
    return entry;
}

} // namespace vexor::hardware
