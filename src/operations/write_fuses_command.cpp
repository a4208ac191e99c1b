#include "operations/write_fuses_command.h"

#include "operations/device_identity.h"
#include "operations/device_operation.h"
#include "operations/enhanced_fuses.h"
#include "operations/no_port.h"
#include "operations/not_available.h"
#include "operations/write_fuses.h"
#include "session/board_vpp_note.h"

namespace vexor::operations {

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
    if (!ConfirmDeviceIdentity(s)) {
        c.window.Statusbar.caption = "Operation cancelled";
        return;
    }
    const bool ok = WriteFuses(s);
    s.lines.VppOn(false);
    s.lines.Vdd(false);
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
