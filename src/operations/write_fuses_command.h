// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Write Fuses Only" button (cmdWriteFuse_Click): the configuration word alone.

#include "session/context.h"

namespace vexor::operations {

// WriteFuses, then the programmer switched off; Statusbar "Fuse OK", or "Fuse error" after
// the message "Error writing fuses". A part with a device ID is checked first
// (operations/device_identity.h); a chip the user does not go on with is left alone and the
// status line says "Operation cancelled". Ignored while another device operation runs.
void cmdWriteFuse_Click(session::Context& context);

} // namespace vexor::operations
