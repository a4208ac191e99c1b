// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/operating_mode.h"

#include "session/settings_file.h"

namespace vexor::app {

namespace {

void LimitPanels(session::WindowModel& w, bool enabled) {
    for (session::Indicator* element : {&w.panelMin, &w.ledMin, &w.panelMax, &w.ledMax}) element->enabled = enabled;
    w.ledMin.textColor = enabled ? session::Green : session::Grey;
    w.ledMax.textColor = enabled ? session::Red : session::Grey;
}

// The idle sequence waits 250 ms and lets the window process events meanwhile; no other
// command may drive the port until it is done.
void IdleLines(session::Context& context) {
    bool& running = context.window.operationRunning;
    const bool before = running;
    running = true;
    context.lines.InitLines();
    running = before;
}

} // namespace

void mnuProd_Click(session::Context& context) {
    auto& w = context.window;
    w.mnuProt.checked = false;
    w.mnuProd.checked = true;
    LimitPanels(w, true);
    w.txtMode.caption = "Production";
    w.chkTurbo.checked = false;
    w.chkTurbo.enabled = false;
    context.settings.OperatingMode = "PROD";
    session::WriteSettings(context, std::nullopt, "PROD");
    IdleLines(context);
}

void mnuProt_Click(session::Context& context) {
    auto& w = context.window;
    w.mnuProt.checked = true;
    w.mnuProd.checked = false;
    LimitPanels(w, false);
    w.txtMode.caption = "Prototype";
    w.chkTurbo.enabled = true;
    context.settings.OperatingMode = "PROT";
    session::WriteSettings(context, std::nullopt, "PROT");
    IdleLines(context);
}

void EnterOperatingMode(session::Context& context) {
    if (context.settings.OperatingMode == "PROT")
        mnuProt_Click(context);
    else
        mnuProd_Click(context);
}

} // namespace vexor::app
