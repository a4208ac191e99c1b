// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_fuses.h"

#include "operations/device_identity.h"
#include "operations/enhanced_compare.h"
#include "operations/enhanced_memory.h"
#include "operations/enhanced_session.h"

namespace vexor::operations {

std::string LvpQuestion(const std::string& part) {
    return "Configuration word 2 turns LVP off. Without LVP a " + part +
           " can only be programmed with 8-9 V on MCLR, which this programmer cannot give: it could never be "
           "programmed here again. The part also refuses to clear LVP when it is entered by its low-voltage key, "
           "so the configuration will not verify. Write it anyway?";
}

// The question is put only when both conditions hold: a key-entry part and an image with LVP
// cleared. ImageClearsLvp looks at the image alone, so this can run before the part is entered.
bool LvpClearingAccepted(Session& s) {
    if (!s.keyEntry() || !ImageClearsLvp(s)) return true;
    const auto answer = s.context.frontend.message(LvpQuestion(s.name), "Vexor 2 Alert", session::Icon::Exclamation,
                                                   session::Buttons::YesNo);
    // Only an explicit Yes goes on; any other answer counts as a refusal.
    if (answer == session::Answer::Yes) return true;
    s.window().Statusbar.caption = LvpCancelledStatus;
    return false;
}

void EnhancedWriteFusesCommand(Session& s) {
    auto& c = s.context;
    auto& w = s.window();
    // Lives until the function ends, so its scope covers the early returns as well as the write.
    const SupplyRestore restore(s);
    // Asked ahead of the identity check and the write, so a refusal leaves the configuration words
    // untouched.
    if (!LvpClearingAccepted(s)) return;
    if (!ConfirmDeviceIdentity(s)) {
        w.Statusbar.caption = "Operation cancelled";
        return;
    }
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "Writing fuses...";
    // A part that cannot be entered is treated as Differs and so ends in the plain error message;
    // LvpKept can only come from a write that was carried out and read back.
    const ConfigWrite result = EnterForCycles(s) ? EnhancedWriteConfiguration(s) : ConfigWrite::Differs;
    s.lines.PowerDown();
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.Statusbar.caption.clear();
    if (result == ConfigWrite::Written) {
        w.Statusbar.caption = "Fuse OK";
        return;
    }
    if (result == ConfigWrite::LvpKept)
        c.frontend.failure("Error writing fuses", LvpKeptMessage, "Vexor 2 error", session::Icon::Critical);
    else
        c.frontend.message("Error writing fuses", "Vexor 2 error", session::Icon::Critical);
    // Set after the message call, so the status line, cleared above, stays empty until that call
    // returns.
    w.Statusbar.caption = "Fuse error";
}

} // namespace vexor::operations
