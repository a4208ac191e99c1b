// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two small image utilities of the main window: File > "Save Calibration Data" (mnuSaveCal)
// and "Load Calibration Data" (mnuLoadCal), which keep the calibration area 4032..4095 in a
// *.CAL file, and the "HEX16 to 8" button (cmdHex16to8).

#include "session/context.h"

namespace vexor::app {

inline constexpr const char* CalibrationFilter = "Calibration file|*.CAL";

// Save dialog in LastFolder; the name is used as typed. Words 4032..4095 (and the data-EEPROM
// section on the parts that have one) are written, no question asked; ImageFile is not changed.
// A file that cannot be written is told in a message.
void mnuSaveCal_Click(session::Context& context);

// Open dialog in LastFolder; the file is laid over the image without blanking it and without the
// configuration check; ImageFile is not changed.
void mnuLoadCal_Click(session::Context& context);

// Words 0..8191 split into one byte per entry (CycleTable is the scratch table); the program list
// is rebuilt.
void cmdHex16to8_Click(session::Context& context);

} // namespace vexor::app
