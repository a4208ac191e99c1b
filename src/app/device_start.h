// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device start of the first activation: the device list is filled from the catalogue and
// the device named in the settings file is applied (device selection). A missing catalogue is
// told once; the list then stays empty and no device is usable.

#include "session/context.h"

namespace vexor::app {

void DeviceStart(session::Context& context);

} // namespace vexor::app
