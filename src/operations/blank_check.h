// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Blank Test button (cmdBlank_Click) for the 12- and 14-bit PICs: program memory must read
// all ones. In production mode the check runs at the device's minimum supply.

#include "session/context.h"

namespace vexor::operations {

enum class BlankResult {
    Blank,      // every tested word read blank (no message; the status line reads "Blank")
    NotBlank,   // a word was not blank: "PIC not erased" (quiet mode: "Erro de apagamento", the end)
    NotChecked, // no device, no port, a family this version cannot check, the supply refused,
                // another operation running, or no chip that answers as the part (an empty
                // socket, another part: see operations/device_identity.h; a serial EEPROM that
                // does not acknowledge)
};

// Tests 0..last; the factory calibration word of OscCalMode 2, 3, 5, 7 and 8 parts
// is not examined, the "14000" is tested up to 0xFBF, and the configuration word at the reset
// address of the 12-bit parts is stepped over.
// A part with a device ID is checked to be the one in the socket in the same session; a part
// that reads not blank because it is code-protected is told so (operations/code_protection.h).
// The status line is cleared first and reads "Blank" or "Not blank" when the check ran.
BlankResult cmdBlank_Click(session::Context& context);

} // namespace vexor::operations
