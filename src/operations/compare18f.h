// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compare18F: PIC18 program memory 0..LastProgramAddress, the ID locations, the configuration
// bytes the image holds (their implemented bits) and, with "Write EE Data" ticked, the data
// EEPROM against the memory image, at the supply level asked for. The first difference is
// reported ("PIC not equal at ADDRh" for program memory, "Configuration byte 300001h differs:
// device 27h, file 22h" and the like for the others; in quiet mode the error-log line "Erro de
// comparação de dados" and the end of the program). VerifyFailed is set on a difference (and
// never cleared here), so that the command line can tell. A difference switches the part off
// and leaves the supply at the 5.0 V position; otherwise the part stays powered at its level
// for the next step, and the operation's end switches it off.

#include "operations/compare.h"
#include "operations/session.h"

namespace vexor::operations {

void Compare18F(Session& session, SupplyLevel level);

} // namespace vexor::operations
