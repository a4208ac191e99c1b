#include "app/statistics_command.h"

#include "app/model/buffer_views.h"
#include "app/model/statistics_view.h"

namespace vexor::app {

void cmdStat_Click(model::Context& c) {
    if (c.StatisticsShown == 0) {
        model::ShowCycleCounts(c);
        c.StatisticsShown = 1;
    } else {
        model::RefreshProgramView(c);
        c.StatisticsShown = 0;
    }
}

} // namespace vexor::app
