// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial-EEPROM operations that read the whole array (ProgramWords holds one byte per
// address): ReadEEP for the Read command, CompareEEP for Compare, BlankEEP for Blank Test.
// Each powers the EEPROM up and down itself and rebuilds the program list at the end. Ignored
// while another device operation runs (other than the command that calls them).

#include "session/context.h"

namespace vexor::operations {

// The array into ProgramWords (values 0-255). The Read command shows Barra and txtStatus
// before; ReadEEP hides both. An absent EEPROM reads as FFh everywhere. True when the EEPROM
// acknowledged its address: a chip answered, whatever it holds.
bool ReadEEP(session::Context& context);

// The first byte that differs from the image's byte (entry AND FFh, what WriteEEP writes) is
// reported: "EEPROM not equal at ADDRh" (title "Vexor 2"); quiet mode: the error-log line
// "Erro de comparação de dados" and the end of the program. Success is silent. A difference
// sets VerifyFailed. An EEPROM that does not acknowledge its address is not compared: "No chip
// answers" (quiet mode: "Nenhum chip responde" and the end), and VerifyFailed is set.
void CompareEEP(session::Context& context);

// The first byte other than FFh is reported: "EEPROM not blank at ADDRh" (title "Vexor 2",
// critical icon); quiet mode: "Erro de apagamento" and the end. The programming voltage stays
// off. Success is silent. An EEPROM that does not acknowledge its address is no blank part: "No
// chip answers" (quiet mode: "Nenhum chip responde" and the end).
enum class EepromBlank { Blank, NotBlank, NoAnswer };
EepromBlank BlankEEP(session::Context& context);

} // namespace vexor::operations
