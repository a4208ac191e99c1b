#include "app/device_start.h"

namespace vexor::app {

void DeviceStart(model::Context&) {}

} // namespace vexor::app
