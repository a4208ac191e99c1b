// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands whose device family is handled by work not built yet (serial EEPROMs, PIC18) say
// so instead of running a wrong algorithm; in quiet mode the run ends with the usage status
// so that no script takes it for a success.

#include <string>

#include "session/context.h"

namespace vexor::operations {

// True (after telling the user) when the command cannot run for the selected device's family.
bool RefuseUnbuiltFamily(session::Context& context, const std::string& command);

} // namespace vexor::operations
