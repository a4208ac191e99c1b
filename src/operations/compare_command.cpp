// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/compare_command.h"

#include "operations/compare.h"
#include "operations/compare18f.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/eeprom_read_ops.h"
#include "operations/no_port.h"
#include "operations/power_up.h"
#include "operations/result_status.h"

namespace vexor::operations {

namespace {

// Every compare step starts by clearing VerifyFailed; a difference found at one supply level
// stays a failure whatever the next level finds. The steps of one level share its session:
// program memory and the IDs from a fresh entry, then the configuration word, which Load
// Configuration reaches from there (on the 12-bit parts the configuration word is read first,
// where the entry puts the counter, and program memory after it).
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
    const bool production = s.production();
    for (const auto level : VerifyLevels(s)) {
        const bool min = level == SupplyLevel::Min;
        const auto memory = [&] {
            if (production) status.caption = min ? "Comparing at Vdd min..." : "Comparing at Vdd max...";
            if (s.core == catalogue::CorePic18)
                Compare18F(s, level);
            else
                CompareProgram(s, level);
        };
        // The configuration word compare speaks the 12/14-bit protocol; on a PIC18 it would run
        // stray core instructions. Compare18F compares the PIC18 configuration bytes itself.
        const auto fuses = [&] {
            if (s.core == catalogue::CorePic18) return;
            if (production) status.caption = min ? "Comparing fuses Vdd min..." : "Comparing fuses Vdd max...";
            CompareFuses(s, level);
        };
        if (catalogue::IsTwelveBit(s.core)) {
            step(fuses);
            step(memory);
        } else {
            step(memory);
            step(fuses);
        }
    }
    RestSupply(s, !failed);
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
