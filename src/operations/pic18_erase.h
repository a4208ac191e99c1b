// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PIC18 chip erase, the PIC18 row of the Erase command: with the part powered up in
// programming mode, the part's bulk erase keys (3F3Fh to 3C0005h on the parts that have a
// second key, then 0080h or 8F8Fh to 3C0004h), two NOPs, then the bulk-erase time. The caller
// switches the part off afterwards.

#include "catalogue/pic18_family.h"
#include "operations/session.h"

namespace vexor::operations {

// Nine 4-bit commands with their payloads (fifteen with the second key), then a wait of at least the part's bulk erase
// time (P11) and a millisecond more; a shorter wait before the supply goes off leaves the part
// unerased. A part without a chip erase is erased by Erase18FByRegions, its data EEPROM included.
void Erase18F(Session& session);

// The erase of a part without a chip erase (DS30480B 3.2, Tables 3-1 to 3-3, 3.3.1 and Table 3-5):
// the bulk erase options of the data EEPROM (with data), the boot block (83h) and the part's code
// panels (88h on), each with two NOPs and P11; then, in single-panel mode, the 64-byte rows of
// program memory no option reaches (the 12 KB parts' half panel 2000h-2FFFh) and the row of the
// ID locations, each by EEPGD, WREN and FREE, the EECON2 unlock, WR and a NOP, P11 and P10 after
// it. The configuration bytes are not erased: the options clear the protection bits of what
// they erase.
void Erase18FByRegions(Session& session, const catalogue::Pic18Part& part, bool data);

// One bulk erase option of the part's erase control register (its high byte to 3C0005h first on
// the parts with a second key register), two NOPs, then P11 and a millisecond more (the
// calibrated wait counts whole units).
void Pic18EraseOption(Session& session, const catalogue::Pic18Part& part, std::uint16_t option);

// Single-panel mode for the row erases and writes on the parts with the panel register: 00h
// to 3C0006h from configuration space.
void Pic18SinglePanel(Session& session);

// One 64-byte row of code space or of the ID locations (at address): EEPGD, WREN and FREE, then
// on the parts whose row erase is self-timed 55h and AAh to EECON2, WR and a NOP, P11 and P10
// before WREN is cleared; on those whose row erase is timed by the clock (DS39622K Table 3-6),
// WR and a NOP whose fourth clock is held high for P9 and low for P10. Single-panel mode, on the
// parts with the panel register, is the caller's.
void Pic18RowErase(Session& session, const catalogue::Pic18Part& part, std::uint32_t address);

} // namespace vexor::operations
