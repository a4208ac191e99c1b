// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/adjust_command.h"

#include "app/about_text.h"
#include "operations/device_operation.h"
#include "operations/no_port.h"

namespace vexor::app {

void cmdAjuste_Click(session::Context& context, const std::function<void(hardware::AdjustDialog&)>& show) {
    if (context.window.operationRunning) return;
    if (operations::RefusedWithoutPort(context)) return;
    operations::DeviceOperation operation(context);
    hardware::AdjustDialog dialog(context.lines); // switches every line off however it ends
    // A signal closes the dialog (lines off, programming voltages first); the program then
    // ends here, outside the dialog's handlers.
    operation.holdInterrupts(true);
    show(dialog);
    operation.holdInterrupts(false);
    dialog.close();
    operation.endIfInterrupted();
}

void AdjustLevel_Click(session::Context& context, hardware::AdjustDialog& dialog) {
    // A cancelled box is an empty entry.
    const auto text = context.frontend.input("Enter the new VDD");
    const hardware::VddEntry entry = dialog.enterLevel(text.value_or(""));
    if (!entry.accepted) context.frontend.message(entry.error, DefaultTitle, session::Icon::Critical);
}

} // namespace vexor::app
