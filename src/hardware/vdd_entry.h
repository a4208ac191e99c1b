// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule for a supply level typed by the user (the VDD min and max entries and the level
// label of the hardware test dialog): a one-character text gets ".0" appended, its leading
// number must lie strictly between 0 and 10 V.

#include <string>
#include <string_view>

namespace vexor::hardware {

struct VddEntry {
    bool accepted = false;
    std::string shown; // the text to show: as entered, with ".0" appended to one character
    float volts = 0.0f;
    std::string error; // "Voltage to high" or "wrong value" when refused
};

VddEntry ParseVddEntry(std::string_view text);

} // namespace vexor::hardware
