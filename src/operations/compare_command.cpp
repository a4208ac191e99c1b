#include "operations/compare_command.h"

#include "operations/compare.h"
#include "operations/compare18f.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_read_ops.h"
#include "operations/no_port.h"
#include "operations/result_status.h"

namespace vexor::operations {

namespace {

// Every compare step starts by clearing VerifyFailed; a difference found at one supply level
// stays a failure whatever the next level finds.
void CompareAll(session::Context& c) {
    DeviceOperation operation(c);
    Session s(c);
    if (!ConfirmDeviceIdentity(s)) {
        c.VerifyFailed = true; // nothing was compared
        return;
    }
    auto& status = c.window.txtStatus;
    status.visible = true;
    status.caption = "Comparing...";
    bool failed = false;
    const auto step = [&c, &failed](auto&& compare) {
        compare();
        failed = failed || c.VerifyFailed;
    };
    const auto compareMemory = [&s](SupplyLevel level) {
        if (s.core == catalogue::CorePic18)
            Compare18F(s, level);
        else
            CompareProgram(s, level);
    };
    if (s.production()) {
        status.caption = "Comparing at Vdd min...";
        step([&] { compareMemory(SupplyLevel::Min); });
        status.caption = "Comparing at Vdd max...";
        step([&] { compareMemory(SupplyLevel::Max); });
    } else {
        step([&] { compareMemory(SupplyLevel::Normal); });
    }
    // The configuration word compare speaks the 12/14-bit protocol; on a PIC18 it would run
    // stray core instructions. Compare18F compares the PIC18 configuration bytes itself.
    if (s.core != catalogue::CorePic18 && s.production()) {
        status.caption = "Comparing fuses Vdd min...";
        step([&] { CompareFuses(s, SupplyLevel::Min); });
        status.caption = "Comparing fuses Vdd max...";
        step([&] { CompareFuses(s, SupplyLevel::Max); });
    } else if (s.core != catalogue::CorePic18) {
        step([&] { CompareFuses(s, SupplyLevel::Normal); });
    }
    c.VerifyFailed = failed;
    status.visible = false;
    status.caption.clear();
}

} // namespace

void cmdCompare_Click(session::Context& c) {
    if (c.window.operationRunning) return;
    c.window.Statusbar.caption.clear();
    if (RefusedWithoutPort(c)) {
        c.VerifyFailed = true; // nothing was compared
        return;
    }
    if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
        c.VerifyFailed = false;
        CompareEEP(c);
    } else {
        CompareAll(c);
    }
    if (c.DeviceRecord.LastProgramAddress == 0) return; // "Select Processor" was all
    c.window.Statusbar.caption = c.VerifyFailed ? VerifyFailedStatus : VerifyOkStatus;
}

} // namespace vexor::operations
