// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a PIC18 part (grava18F, the Program command's PIC18 pass), in the order of the
// part's programming document: program memory, ID locations, data EEPROM, configuration.
//
// Program memory: EECON1 set for configuration space, single-panel write mode (00h to
// 3C0006h), EECON1 set for code space once, then one programming cycle per block of the part's
// write buffer: the table pointer moved to the block (only the bytes that change), the block's
// words but the last loaded with post-incrementing table writes, the last with the
// start-programming table write, and the NOP that holds CLOCK high for P9 and low for P10. The
// whole program memory 0..LastProgramAddress is covered; a block whose words are all FFFFh
// (erased) is skipped. The ID locations are one more such block at 200000h, written when one
// of them is not FFh.
//
// Data EEPROM (when "Write EE Data" is ticked): EECON1 set for data space, then per byte, FFh
// included (a byte write erases the byte first, and an erase may have kept the old content),
// the address, the data, WREN, the 55h/AAh unlock, WR, and WR polled through TABLAT until the
// self-timed write ends.
//
// Configuration (when the image holds it): EECON1 set for configuration space, then one
// programming cycle per implemented byte, the byte with the protection of the configuration
// itself (CONFIG6H) last, so that a write-protected configuration does not refuse the others.
// Unimplemented bits are written as ones.
//
// Nothing is read back here: the Program command erases the part before (pic18_program_erase.h)
// and reads every memory back after (Compare18F).

#include <cstdint>
#include <optional>
#include <string>

#include "operations/session.h"

namespace vexor::operations {

// The device's program block in words (write buffer / 2), or nullopt when the part has no
// usable entry in the PIC18 part table.
std::optional<std::uint32_t> Pic18BlockWords(const std::string& deviceName);

// The image's configuration protects code or data (a CP, CPB or CPD bit the part implements is
// cleared in CONFIG5L/CONFIG5H), so that Program asks first.
bool Pic18ImageProtects(const session::Context& context);

// The device is powered up in programming mode by the caller and stays powered. False when
// the part is unknown ("No write buffer size is known for NAME" has been shown and nothing was
// sent) or a data EEPROM write did not end (its message has been shown).
bool grava18F(Session& session);

} // namespace vexor::operations
