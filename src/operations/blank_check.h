#pragma once
// The Blank Test button (cmdBlank_Click) for the 12- and 14-bit PICs: program memory must read
// all ones. In production mode the check runs at the device's minimum supply.

#include "session/context.h"

namespace vexor::operations {

enum class BlankResult {
    Blank,      // every tested word read blank (no message; the status line reads "Blank")
    NotBlank,   // a word was not blank: "PIC not erased" (quiet mode: "Erro de apagamento", the end)
    NotChecked, // no device, a family this version cannot check, the supply refused, or another
                // operation running
};

// Tests 0..last; the calibration word at the last address of OscCalMode 2, 3, 5 and 7 parts
// is not examined, the "14000" is tested up to 0xFBF, and the configuration word at the reset
// address of the 12-bit parts is stepped over.
// The status line is cleared first and reads "Blank" or "Not blank" when the check ran.
BlankResult cmdBlank_Click(session::Context& context);

} // namespace vexor::operations
