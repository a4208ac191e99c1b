#pragma once
// The blank test of the Program command: program memory must read the family's blank value.

#include "operations/session.h"

namespace vexor::operations {

enum class BlankOutcome {
    Blank,    // every tested word was blank
    Continue, // a word was not blank and the user answered Yes (the supply is off now)
    Cancel,   // a word was not blank and the user answered No (the supply is off now)
};

// Tests 0..last (the calibration word of OscCalMode 2, 3, 5 and 7 excluded; 0..0xFBF on the
// "14000", whose calibration words 0xFC0..0xFFF are then copied into the cycle table). In quiet
// mode a word that is not blank switches the device off, writes "Erro de apagamento" and ends
// the program.
BlankOutcome BlankTest(Session& session);

} // namespace vexor::operations
