// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/data_eeprom_content.h"

#include <algorithm>

namespace vexor::session {

bool HoldsDataEeprom(const Context& c) {
    const auto written = [](const auto& bytes) {
        return std::any_of(bytes.begin(), bytes.end(), [](auto b) { return b != 0xFF; });
    };
    if (c.DeviceRecord.CoreType == catalogue::CorePic18) return written(c.MemoryImage.Pic18.Data);
    return written(c.MemoryImage.DataBytes);
}

} // namespace vexor::session
