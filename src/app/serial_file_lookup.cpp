#include "app/serial_file_lookup.h"

namespace vexor::app {

void LookUpSerialFile(model::Context&) {}

} // namespace vexor::app
