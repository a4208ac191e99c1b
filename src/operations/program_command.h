// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Program command ("Write PIC", cmdWrite_Click) for the 12- and 14-bit PICs, and the main
// window's Enter key that starts it.

#include "session/context.h"

namespace vexor::operations {

// Runs the whole command: device check, reload of a changed file, code-protection question,
// the device-ID check (operations/device_identity.h), power-up, optional blank test, the
// family's pass, verify, configuration word, and one of the ends. In quiet mode a failure
// writes its error-log line and ends the program (session::ProgramEnd). Ignored while another
// device operation runs; the window's commands are disabled from its first step to its last.
void cmdWrite_Click(session::Context& context);

// The main window's key handler: the Enter key (13) is consumed (key set to 0) and starts
// the Program command; returns true then. Every other key passes on unchanged.
bool Form_KeyPress(session::Context& context, int& key);

inline constexpr const char* CodeProtectQuestion =
    "Some chips can not be erased if you program them with CODE PROTECTION ON. Continue ?";

} // namespace vexor::operations
