#pragma once
// The program list MList1 and the data list MList2, rebuilt from the memory image. Every
// command or device operation that changes ProgramWords or DataBytes calls these itself.

#include "session/context.h"

namespace vexor::session {

// MList1: eight words per line up to the device's last program address (511 with no device).
void RefreshProgramView(Context& context);
// MList2: eight bytes per line up to the device's last data address (empty without one).
void RefreshDataView(Context& context);

} // namespace vexor::session
