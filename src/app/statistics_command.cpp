// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/statistics_command.h"

#include "session/buffer_views.h"
#include "session/statistics_view.h"

namespace vexor::app {

void cmdStat_Click(session::Context& c) {
    if (c.StatisticsShown == 0) {
        session::ShowCycleCounts(c);
        c.StatisticsShown = 1;
    } else {
        session::RefreshProgramView(c);
        c.StatisticsShown = 0;
    }
}

} // namespace vexor::app
