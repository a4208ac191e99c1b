// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the memory image holds data-EEPROM content: a byte other than FFh in the data
// EEPROM of the selected part's family (DataBytes, or a PIC18 part's own). A loaded file with
// such content ticks "Write EE Data", in the window as on the command line.

#include "session/context.h"

namespace vexor::session {

bool HoldsDataEeprom(const Context& context);

} // namespace vexor::session
