// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Read button (cmdRead_MouseUp) for the 12- and 14-bit PICs: program memory, data EEPROM,
// ID words and configuration word into the memory image, then the views, the fuse panel and
// the revision or calibration text of txtCal.

#include <cstdint>
#include <string>

#include "session/context.h"

namespace vexor::operations {

// shift: 1 (Shift alone held) reads only the configuration area (ID words, the revision of
// "16F62"/"16F87" parts and the configuration word); any other value reads everything. Every
// bit the part holds is kept, the factory bits 12-13 of a ConfigFamily 21 part's configuration
// word included. On the 12-bit core the ID words are read where they lie, after program memory,
// and a quick read leaves the configuration word of the image alone. The image is not cleared
// first. Ignored while another device operation runs; without a port (no_port.h) or a device
// only the refusal is shown. The status line is cleared first and reads "Read OK: N words"
// ("bytes" for a serial EEPROM; "Read OK: configuration" after a quick read); an edited buffer
// is only replaced when the user agrees. A part with a device ID is checked first
// (operations/device_identity.h); a chip the user does not go on with is not read. A part that
// answered with its ID, or a serial EEPROM that acknowledged its address, is read as it is,
// blank or not. A full read of any other part that meets no chip (every program word, the ID
// words and the identification word, where read, all ones as an empty socket reads) puts the
// image back as it was and says so. A full read of a part whose configuration has code
// protection on says so (code_protection.h) and puts the image back unless the user asks for
// what was read (quiet mode: "Chip protegido contra leitura", status 17, unless --yes). After a
// full read the file label reads "(read from NAME)". True when the device was read.
bool cmdRead_MouseUp(session::Context& context, int shift);

// " R=" and the silicon revision: the device identification word AND 31 in upper-case
// hexadecimal without leading zeros.
std::string RevisionText(std::uint16_t deviceId);
// " C=" and the low byte of the calibration word as exactly two upper-case hexadecimal digits.
std::string CalibrationText(std::int32_t calibrationWord);

} // namespace vexor::operations
