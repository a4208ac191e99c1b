#include "operations/compare_command.h"

#include "operations/compare.h"
#include "operations/device_operation.h"
#include "operations/not_available.h"

namespace vexor::operations {

void cmdCompare_Click(model::Context& c) {
    if (c.window.operationRunning) return;
    if (RefuseUnbuiltFamily(c, "Compare")) return;
    DeviceOperation operation(c);
    Session s(c);
    auto& status = c.window.txtStatus;
    status.visible = true;
    status.caption = "Comparing...";
    c.window.Statusbar.caption.clear();
    if (s.production()) {
        status.caption = "Comparing at Vdd min...";
        CompareProgram(s, SupplyLevel::Min);
        status.caption = "Comparing at Vdd max...";
        CompareProgram(s, SupplyLevel::Max);
        status.caption = "Comparing fuses Vdd min...";
        CompareFuses(s, SupplyLevel::Min);
        status.caption = "Comparing fuses Vdd max...";
        CompareFuses(s, SupplyLevel::Max);
    } else {
        CompareProgram(s, SupplyLevel::Normal);
        CompareFuses(s, SupplyLevel::Normal);
    }
    status.visible = false;
    status.caption.clear();
}

} // namespace vexor::operations
