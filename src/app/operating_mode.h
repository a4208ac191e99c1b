// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Prototype and production mode: the check marks, the supply-limit panels, the mode shown beside
// the status line ("Production" or "Prototype") and the Turbo box
// they switch, the settings rewrite and the idle lines. Both run in full even when the mode
// chosen is already active.

#include "session/context.h"

namespace vexor::app {

// Production: limit panels enabled (minimum green, maximum red), Turbo unticked and disabled,
// "PROD" written, InitLines.
void mnuProd_Click(session::Context& context);
// Prototype: limit panels disabled and grey, Turbo enabled (tick kept), "PROT" written, InitLines.
void mnuProt_Click(session::Context& context);

// Enters the mode a settings file names: prototype for "PROT", production for any other text.
void EnterOperatingMode(session::Context& context);

} // namespace vexor::app
