#include "operations/compare_command.h"

#include "operations/compare.h"
#include "operations/compare18f.h"
#include "operations/device_operation.h"
#include "operations/eeprom_read_ops.h"

namespace vexor::operations {

void cmdCompare_Click(session::Context& c) {
    if (c.window.operationRunning) return;
    if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
        CompareEEP(c);
        return;
    }
    DeviceOperation operation(c);
    Session s(c);
    auto& status = c.window.txtStatus;
    status.visible = true;
    status.caption = "Comparing...";
    c.window.Statusbar.caption.clear();
    const auto compareMemory = [&s](SupplyLevel level) {
        if (s.core == catalogue::CorePic18)
            Compare18F(s, level);
        else
            CompareProgram(s, level);
    };
    if (s.production()) {
        status.caption = "Comparing at Vdd min...";
        compareMemory(SupplyLevel::Min);
        status.caption = "Comparing at Vdd max...";
        compareMemory(SupplyLevel::Max);
    } else {
        compareMemory(SupplyLevel::Normal);
    }
    // The configuration word compare speaks the 12/14-bit protocol; on a PIC18 it would run
    // stray core instructions. Compare18F compares the PIC18 configuration bytes itself.
    if (s.core != catalogue::CorePic18 && s.production()) {
        status.caption = "Comparing fuses Vdd min...";
        CompareFuses(s, SupplyLevel::Min);
        status.caption = "Comparing fuses Vdd max...";
        CompareFuses(s, SupplyLevel::Max);
    } else if (s.core != catalogue::CorePic18) {
        CompareFuses(s, SupplyLevel::Normal);
    }
    status.visible = false;
    status.caption.clear();
}

} // namespace vexor::operations
