// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The erase the Program command runs on a PIC18 part before it writes it. Its programming
// cycles only clear bits, and "if the device is not blank, the direction has been to completely
// erase the device via a Bulk Erase operation" (DS39576B 3.2.2), so the part is erased first.
//
// When the run writes the data EEPROM too, when the part has none, or when it reads blank, the
// chip erase of the Erase command does it (the data bytes are then all written again). Otherwise
// the data EEPROM keeps its content: only the bulk erase options of program memory are sent, the
// boot block and each code block in turn (DS39576B and DS39592E Table 3-1: 83h, then 88h + n;
// DS39622K Table 3-1: 0081h, then 0080h + 100h << n to 3C0005h:3C0004h), each followed by two
// NOPs and the bulk erase time P11. The code blocks are those of the part's code protection
// (the CPn bits of CONFIG5L), which the same erase clears. Program memory and the ID locations
// are then read back: a word that is not blank fails the run there.

#include "operations/session.h"

namespace vexor::operations {

// With the part powered in programming mode; it stays powered. False when the part is not blank
// after the erase: "The part does not read blank at ADDRh after its program memory was erased"
// is told (title "Vexor 2 error"), the failure noted with that address, and in quiet mode the
// error log gets "Erro de apagamento" and the program ends; otherwise the Program's end is taken
// (power down, "Writing error").
bool Pic18EraseBeforeWriting(Session& session);

} // namespace vexor::operations
