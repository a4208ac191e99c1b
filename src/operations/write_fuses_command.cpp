// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/write_fuses_command.h"

#include "catalogue/device_ids.h"
#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/enhanced_fuses.h"
#include "operations/no_port.h"
#include "operations/not_available.h"
#include "operations/power_up.h"
#include "operations/write_fuses.h"
#include "session/board_vpp_note.h"

namespace vexor::operations {

namespace {

// The device-ID check in the session that writes the configuration word: it leaves the counter
// in configuration memory, where the 14-bit configuration word is. (The 12-bit parts carry no
// ID.) False when the command stops here.
bool IdentityConfirmed(Session& s) {
    if (!catalogue::FindDeviceId(s.name) || catalogue::IsTwelveBit(s.core)) return true;
    if (!EnterAt(s, ProgramLevel(s))) return false;
    return CheckIdentityPowered(s) != SessionIdentity::Refused;
}

} // namespace

void cmdWriteFuse_Click(session::Context& c) {
    if (c.window.operationRunning) return;
    if (RefusedWithoutPort(c)) return;
    if (RefuseUnbuiltFamily(c, "Write Fuses")) return;
    if (!session::ConfirmBoardVpp(c)) {
        c.window.Statusbar.caption = "Operation cancelled";
        return;
    }
    DeviceOperation operation(c);
    Session s(c);
    if (s.keyEntry()) {
        EnhancedWriteFusesCommand(s);
        return;
    }
    if (!IdentityConfirmed(s)) {
        RestSupply(s, false);
        c.window.Statusbar.caption = "Operation cancelled";
        return;
    }
    const bool ok = WriteFuses(s);
    RestSupply(s, false);
    auto& w = c.window;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.Statusbar.caption.clear();
    if (!ok) {
        c.frontend.message("Error writing fuses", "Vexor 2 error", session::Icon::Critical);
        w.Statusbar.caption = "Fuse error";
    } else {
        w.Statusbar.caption = "Fuse OK";
    }
}

} // namespace vexor::operations
