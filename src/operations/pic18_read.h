#pragma once
// Reading PIC18 program memory into the memory image: le18F for the Read command, and the
// "Command1" button that does the same read on its own.

#include "operations/session.h"
#include "session/context.h"

namespace vexor::operations {

// Reads words 0..LastProgramAddress into ProgramWords (low byte at the even address) with
// progress on Barra, then switches the supply and the programming voltage off. The device is
// powered up in programming mode by the caller, who refreshes the program list afterwards.
// A part that does not answer reads as FFFFh words.
void le18F(Session& session);

// With the device powered: true when words 0..last all read FFFFh (the erased word). Progress
// on Barra at every 100th address.
bool Pic18ReadsBlank(Session& session, int last);

// Powers up (Vdd, then VPP, 10 ms), reads like le18F without progress, powers down and
// rebuilds the program list. Ignored while another device operation runs; refused with a
// message for a device that is not a PIC18 part.
void Command1_Click(session::Context& context);

} // namespace vexor::operations
