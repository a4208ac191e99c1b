// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial-EEPROM operations that write page by page with acknowledge polling: WriteEEP
// (the Program command for serial EEPROMs) writes the image, EraseEEP (the Erase command)
// writes FFh everywhere, ReadBackEEP proves what WriteEEP wrote. Each powers the EEPROM up
// itself; pages before a failing one stay written. WriteEEP leaves the EEPROM powered when it
// wrote every page, so that ReadBackEEP reads it back in the same session (the Program's frame,
// operations/device_operation.h, switches it off at the end); the others switch it off.
//
// A page size of 0 or larger than the EEPROM (a catalogue line that cannot be right) is
// refused with a message before anything is powered.

#include "session/context.h"

namespace vexor::operations {

// Bytes are the image entries AND FFh. A data byte not acknowledged: "Writing error at ADDRh";
// a write cycle that does not end within 500 ms: "Writing error at " + blank + the decimal
// address (title "Vexor 2 error"). Quiet mode: the error-log line "Erro gravando dados" and the
// end of the program instead.
// True when every page was written. A page whose first byte is not acknowledged fails at
// that byte too.
bool WriteEEP(session::Context& context);

// After WriteEEP in the Program command: the whole EEPROM read back and compared with the
// image, in WriteEEP's session when it is still powered. The first byte that differs fails it: "Writing error in mem
// ADDRh" with both values (title "Vexor 2 error") and VerifyFailed; quiet mode: "Erro de comparação de dados" and the
// end of the program. True when every byte reads as written.
bool ReadBackEEP(session::Context& context);

// "erasing error at ADDRh" and "Erasing error at " + blank + decimal (title "Vexor 2",
// critical icon); quiet mode: "Erro de apagamento" and the end. True when every page was written.
bool EraseEEP(session::Context& context);

} // namespace vexor::operations
