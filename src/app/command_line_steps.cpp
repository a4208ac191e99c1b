#include "app/command_line_steps.h"

#include <iostream>

#include "app/device_command_steps.h"
#include "app/device_record_load.h"
#include "app/serial_file_lookup.h"
#include "image/file_paths.h"
#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/program_file_load.h"

namespace vexor::app {

void CommandLineSteps(session::Context& context) {
    auto& c = context;
    const auto& options = c.options;
    if (options.quiet) c.window.minimized = true;
    if (options.device) {
        const std::string& name = *options.device;
        c.settings.DeviceName = name;
        c.window.panelDevice.caption = name;
        const DeviceLoad load = LoadSelectedDevice(c, name);
        c.lines.setDevice(name, c.DeviceRecord.PinCount);
        if (load != DeviceLoad::Found && c.QuietMode)
            throw session::ProgramEnd(session::ExitUsage, "/D:" + name + ": no such device in the catalogue");
    }
    if (options.file && session::LoadProgramFile(c, *options.file, false)) {
        // The file becomes the program file, as the Open command makes it, so that its serial
        // file is found and "/W" serializes an unattended run.
        c.MemoryImage.ImageFile = *options.file;
        c.MemoryImage.ImageFileTime = image::FileTimeText(*options.file).value_or("");
        LookUpSerialFile(c);
    }
    DeviceCommandSteps steps(c, std::cout);
    steps.beforeProgram();
    if (options.write) {
        operations::cmdWrite_Click(c);
        if (c.QuietMode && c.window.Statusbar.caption != "Operation OK")
            throw session::ProgramEnd(session::ExitUsage, "/W: the device was not programmed");
    }
    steps.afterProgram();
}

} // namespace vexor::app
