// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two forms of a serial-EEPROM HEX file.
//
// A serial EEPROM's file is a byte image: the byte at file address A is the EEPROM's byte A, as
// every other tool writes and reads it, and as the program saves it. Files the program saved
// before held one 16-bit word per EEPROM byte instead (EEPROM byte i as the bytes i, 00 at file
// address 2i), and so ran on to twice the part's size. Such a file is recognised by that form:
// every data record starts at an even address and holds an even number of bytes, every byte at
// an odd address is 00, and the file reaches beyond the part's last byte. A byte image of the
// part itself never reaches beyond its last byte, so it is never taken for the earlier form,
// whatever its bytes (an EEPROM of zeros included).

#include "image/intel_hex_records.h"
#include "image/selected_device.h"

namespace vexor::image {

// Whether the accepted records, for the selected serial EEPROM, are in the earlier word form.
bool HoldsEepromWords(const HexRecords& records, const SelectedDevice& device);

} // namespace vexor::image
