// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/calibration_loss.h"

#include <cstdio>

#include "operations/session.h"

namespace vexor::operations {

// The losses are listed in the order given, joined by commas, between a fixed opening and a
// closing instruction. An empty list still gives both phrases with nothing between them, so the
// text only makes sense when something was lost.
std::string CalibrationLossMessage(const CalibrationLosses& losses) {
    std::string text = "The erase did not keep the factory calibration: ";
    for (std::size_t i = 0; i < losses.size(); ++i) {
        const auto& loss = losses[i];
        // Four hex digits and the terminating zero take five of the eight bytes, since the value
        // is 16 bits wide.
        char value[8];
        std::snprintf(value, sizeof value, "%04X", static_cast<unsigned>(loss.value));
        if (i > 0) text += ", ";
        text += loss.bandGap ? "bits 13-12 of " + HexAddress(loss.address) : HexAddress(loss.address);
        text += std::string(" held ") + value + "h";
    }
    return text + "; write it back by hand before the part is used";
}

} // namespace vexor::operations
