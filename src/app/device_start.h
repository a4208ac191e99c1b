#pragma once
// The device start of the first activation: the device list is filled and the device named
// in the settings file is applied (device selection).
//
// Device selection is not built yet: this does nothing, and the device panel and list stay
// disabled.

#include "app/model/context.h"

namespace vexor::app {

void DeviceStart(model::Context& context);

} // namespace vexor::app
