#include "app/command_line_steps.h"

#include <algorithm>
#include <iostream>

#include "app/device_command_steps.h"
#include "app/device_selection.h"
#include "app/serial_file_lookup.h"
#include "image/file_paths.h"
#include "operations/program_command.h"
#include "session/data_eeprom_content.h"
#include "session/error_log.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/program_file_load.h"
#include "session/serialization.h"

namespace vexor::app {

namespace {

// "/D:NAME": the device as a click in the device list applies it.
void SelectDevice(session::Context& c, const std::string& name) {
    c.window.panelDevice.caption = name;
    const DeviceLoad load = ApplyDevice(c, true, !c.QuietMode);
    if (!c.QuietMode) return;
    if (load != DeviceLoad::Found)
        throw session::ProgramEnd(session::ExitUsage, "/D:" + name + ": no such device in the catalogue");
    if (c.DeviceRecord.CoreType == catalogue::CoreUnsupported)
        throw session::ProgramEnd(session::ExitUsage, "/D:" + name + ": the device is not supported");
}

// The window's ticks as the switches set them; the data EEPROM is written when asked, or by
// "/W" when the loaded file holds data-EEPROM content, unless --no-data-eeprom.
void ApplyRunOptions(session::Context& c, bool fileLoaded) {
    const auto& o = c.options;
    auto& w = c.window;
    if (o.blankTest) w.chkTestBlank.checked = true;
    if (o.autoErase) w.chkErase.checked = true;
    if (o.turbo) {
        const std::string mode = o.mode.value_or(c.settings.OperatingMode);
        if (mode == "PROD") {
            c.frontend.message("--turbo works in prototype mode only", "Vexor 2 error", session::Icon::Exclamation);
            if (c.QuietMode) throw session::ProgramEnd(session::ExitUsage, "--turbo works in prototype mode only");
        } else {
            w.chkTurbo.checked = true;
        }
    }
    if (o.dataEeprom)
        w.opEEdata.checked = *o.dataEeprom;
    else if (o.write)
        w.opEEdata.checked = fileLoaded && session::HoldsDataEeprom(c);
    if (o.icspDelay) {
        w.chkICSP.checked = true;
        w.cmbICSP.visible = true;
        w.cmbICSP.text = *o.icspDelay;
        c.lines.setIcsp(true, w.cmbICSP.text);
    }
    if (o.sound) w.chkSound.checked = true;
}

// The serial table's words from `words` into the image (as many as both hold).
void LayTable(session::Context& c, const std::vector<std::int32_t>& words) {
    auto& program = c.MemoryImage.ProgramWords;
    const auto start = static_cast<std::size_t>(std::max<std::int16_t>(c.sqtp.SerialStart, 0));
    for (std::size_t i = 0; i < words.size() && start + i < program.size(); ++i) program[start + i] = words[i];
}

std::vector<std::int32_t> CurrentTable(const session::Context& c) {
    const auto& program = c.MemoryImage.ProgramWords;
    const auto start = static_cast<std::size_t>(std::max<std::int16_t>(c.sqtp.SerialStart, 0));
    const std::size_t end =
        std::min(program.size(), start + static_cast<std::size_t>(std::max<std::int16_t>(c.sqtp.SerialSize, 0)));
    return {program.begin() + static_cast<std::ptrdiff_t>(std::min(start, end)),
            program.begin() + static_cast<std::ptrdiff_t>(end)};
}

} // namespace

void CommandLineSteps(session::Context& context) {
    auto& c = context;
    const auto& options = c.options;
    if (options.quiet) c.window.minimized = true;
    if (options.device) SelectDevice(c, *options.device);
    bool fileLoaded = false;
    if (options.file && session::LoadProgramFile(c, *options.file, false)) {
        // The file becomes the program file, as the Open command makes it, so that its serial
        // file is found and "/W" serializes an unattended run.
        c.MemoryImage.ImageFile = *options.file;
        c.MemoryImage.ImageFileTime = image::FileTimeText(*options.file).value_or("");
        LookUpSerialFile(c);
        fileLoaded = true;
    }
    ApplyRunOptions(c, fileLoaded);
    DeviceCommandSteps steps(c, std::cout);
    steps.beforeProgram();
    bool serialized = false;
    if (options.write) {
        serialized = session::SerializationActive(c);
        c.ProgrammedSerialWords.clear();
        operations::cmdWrite_Click(c);
        if (c.QuietMode && c.window.Statusbar.caption != "Operation OK")
            session::WriteErrorLog(c, session::ErrorLine::NotDone);
    }
    if (serialized && !c.ProgrammedSerialWords.empty()) {
        // The image holds the next device's number by now; the commands after "/W" see the
        // number the part in the socket was given, and the image then moves on again.
        const std::vector<std::int32_t> next = CurrentTable(c);
        LayTable(c, c.ProgrammedSerialWords);
        steps.afterProgram();
        LayTable(c, next);
    } else {
        steps.afterProgram();
    }
}

} // namespace vexor::app
