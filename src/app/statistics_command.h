// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics button cmdStat ("Show how many cycles were needed to program each address"):
// the program list MList1 switches between the program words and the cycle counts of the last
// program run.

#include "session/context.h"

namespace vexor::app {

// StatisticsShown 0: ShowCycleCounts, then 1. Otherwise: RefreshProgramView, then 0. Another
// rebuild of the list in between does not reset StatisticsShown.
void cmdStat_Click(session::Context& context);

} // namespace vexor::app
