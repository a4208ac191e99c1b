// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A factory calibration word (or the bandgap bits of a configuration word) that an erase could
// not write back: where it was and what it held, so that the user can write it back by hand.

#include <cstdint>
#include <string>
#include <vector>

namespace vexor::operations {

struct CalibrationLoss {
    std::uint32_t address = 0; // the word's address (2007h for the bandgap bits)
    std::uint16_t value = 0;   // what it held before the erase (the bits 13-12 alone for the bandgap)
    bool bandGap = false;      // the bandgap bits 13-12 of the configuration word
};

using CalibrationLosses = std::vector<CalibrationLoss>;

// "The erase did not keep the factory calibration: 3FFh held 3454h, bits 13-12 of 2007h held
// 1000h; write it back by hand before the part is used"
std::string CalibrationLossMessage(const CalibrationLosses& losses);

} // namespace vexor::operations
