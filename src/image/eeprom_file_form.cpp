// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/eeprom_file_form.h"

namespace vexor::image {

bool HoldsEepromWords(const HexRecords& records, const SelectedDevice& device) {
    if (device.Record.CoreType != catalogue::CoreEeprom) return false;
    bool beyond = false;
    for (const HexRun& run : records.Runs) {
        if (run.Size == 0) continue;
        if (run.Address % 2 != 0 || run.Size % 2 != 0) return false;
        for (std::uint32_t i = 1; i < run.Size; i += 2)
            if (records.Bytes[run.Offset + i] != 0) return false;
        if (run.Address + run.Size - 1 > device.Record.LastProgramAddress) beyond = true;
    }
    return beyond;
}

} // namespace vexor::image
