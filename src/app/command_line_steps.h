#pragma once
// The command-line steps of the first activation, in this order whatever the order of the
// words: "/D:" selects the device, "/F:" loads the program file, "/W" programs the device.
// The end of a quiet run comes after them (Application::Form_Activate).
//
// The steps themselves are not built yet. So that no script takes a run that did nothing for
// a success, a command line that asks for any of them is told so: in a message, and in quiet
// mode by ending the run with the usage status (2).

#include "app/model/context.h"

namespace vexor::app {

void CommandLineSteps(model::Context& context);

inline constexpr const char* BatchStepsMissing = "The switches /D:, /F: and /W are not available in this version";

} // namespace vexor::app
