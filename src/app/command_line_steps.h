#pragma once
// The command-line steps of the first activation, in this order whatever the order of the
// words: "/D:" selects the device, "/F:" loads the program file, --erase and --blank, "/W"
// programs the device, then --fuses, --verify and --read (app/device_command_steps.h).
// The end of a quiet run comes after them (Application::Form_Activate).
//
// "/D:NAME" applies only the device's catalogue line (the record, its supply limits) and the
// name: the device panel's caption, DeviceName and the lines' device. The fuse panel, the
// socket picture, the blanked image and the settings file stay as the device applied at
// start-up left them; the file of "/F:" blanks the named device's program range itself.
//
// "/F:PATH" also makes the file the program file (ImageFile and its date-time) and looks up
// its serial file as the Open command does, so that "/W" serializes.
//
// In quiet mode a step that cannot do its work never lets the run end as a success: a "/D:"
// name the catalogue lacks, and a Program command that did not run to its end (no device, or
// a question answered No), end the run with the usage status (2) after their message; the
// failures of the file reader and of the Program command end it with their own error-log line
// and status.

#include "session/context.h"

namespace vexor::app {

void CommandLineSteps(session::Context& context);

} // namespace vexor::app
