#pragma once
// The Open command's look for the serial-number file of the loaded program file (the program
// file's name with its last three characters replaced by "SQT"), which sets the serialization
// indicator and the running values from it.
//
// Serialization is not built yet: this does nothing, and the indicator stays off.

#include "app/model/context.h"

namespace vexor::app {

void LookUpSerialFile(model::Context& context);

} // namespace vexor::app
