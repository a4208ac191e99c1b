// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Compare button (cmdCompare_Click) for the 12- and 14-bit PICs.

#include "session/context.h"

namespace vexor::operations {

// Program memory and ID words, then the configuration word, at "min" and "max" in production
// mode and at "normal" otherwise; every compare that finds a difference shows its own message
// (quiet mode: its log line, and the program ends). A part with a device ID is checked first
// (operations/device_identity.h); a chip the user does not go on with is not compared and
// VerifyFailed is set. The status line is cleared first and reads "Verify OK" or "Verify
// failed" at the end; VerifyFailed tells the same. Ignored while another device operation runs.
void cmdCompare_Click(session::Context& context);

} // namespace vexor::operations
