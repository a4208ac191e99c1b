// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ReadSettings, run once at start-up: reads the settings file (or creates it with its
// defaults), sets PortBase, CustomPort, OperatingMode, DeviceName and LastFolder and the
// check marks of the port and mode items, and ends by entering the saved mode, which
// rewrites the file (so a short or damaged file is repaired at every start).
//
// A first line with none of the keys "LPT1", "LPT2", "LPT ", or "LPT " with an address that
// cannot be a port (0, or above FFFFh), selects LPT1 at 378h.

#include <functional>

#include "session/context.h"

namespace vexor::app {

// portKnown runs once PortBase has been set, before the mode is entered (and with it the
// first port writes), so that the owner can open the port back-end for that address.
void ReadSettings(session::Context& context, const std::function<void()>& portKnown = {});

inline constexpr const char* DefaultLastFolder = "C:\\Vexor2";

} // namespace vexor::app
