// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Test" button (cmdAjuste_Click): the hardware test dialog "Vexor Adjust", shown modally
// by the window, and the click on its level label. While the dialog is open the window's
// commands are disabled; SIGINT/SIGTERM close it, which switches the lines off (programming
// voltages first), and then end the program with 128 + N. When it closes, by OK or any other
// way, every line is switched off once.

#include <functional>

#include "hardware/adjust_dialog.h"
#include "session/context.h"

namespace vexor::app {

// show: runs the dialog over the logic until it closes (the window's frmAdjust), closing it
// when operations::InterruptWatch::pending() turns non-zero. Ignored while a device
// operation runs.
void cmdAjuste_Click(session::Context& context, const std::function<void(hardware::AdjustDialog&)>& show);

// The level label: "Enter the new VDD" (no title, empty default); a refused level is told
// ("Voltage to high" or "wrong value", critical icon) and changes nothing; a cancelled box
// counts as an empty entry ("wrong value").
void AdjustLevel_Click(session::Context& context, hardware::AdjustDialog& dialog);

} // namespace vexor::app
