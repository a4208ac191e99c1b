// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blank test of the Program command: program memory must read the family's blank value.

#include "operations/session.h"

namespace vexor::operations {

enum class BlankOutcome {
    Blank,    // every tested word was blank
    Continue, // a word was not blank and the user answered Yes (the supply is off now)
    Cancel,   // a word was not blank and the user answered No (the supply is off now)
    Refused,  // the chip answered with another ID and the user did not go on (the supply is off)
};

// Tests 0..last (the factory calibration word of OscCalMode 2, 3, 5, 7 and 8 excluded; 0..0xFBF on the
// "14000", whose calibration words 0xFC0..0xFFF are then copied into the cycle table). In quiet
// mode a word that is not blank switches the device off, writes "Erro de apagamento" and ends
// the program.
//
// With checkIdentity the chip's device ID is read in the same session after the words, before
// the supply goes off, and told before anything else: a chip that is not the selected part is
// named first, and a No to that question ends the test. This spares the Program command the
// session of its own that the check would cost. Without identityWhenBlank the ID is read only
// before a part that is not blank is told (so that a wrong part is named first); a blank part
// leaves the counter in program memory (BlankTestEnd) for its caller, who reads the ID after.
BlankOutcome BlankTest(Session& session, bool checkIdentity, bool identityWhenBlank = true);

// The last address the blank test reads; a test that found the part blank leaves the address
// counter at the address after it.
int BlankTestEnd(const Session& session);

} // namespace vexor::operations
