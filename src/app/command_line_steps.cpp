// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line_steps.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/device_command_steps.h"
#include "app/device_selection.h"
#include "app/operation_record.h"
#include "app/serial_file_lookup.h"
#include "image/file_paths.h"
#include "operations/insert_serial.h"
#include "operations/program_command.h"
#include "session/checksum_view.h"
#include "session/data_eeprom_content.h"
#include "session/error_log.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/program_file_load.h"
#include "session/serial_file.h"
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

// The window's ticks as the switches set them; the data EEPROM is written and compared when
// asked, or by "/W" and --verify when the loaded file holds data-EEPROM content, unless
// --no-data-eeprom.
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
    else if (o.write || o.verify)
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

// Stops a run that cannot number its parts as asked: told, and a quiet run ends with the line.
// False: "/W" does not run.
bool SerialFileRefused(session::Context& c, const std::string& text) {
    session::NoteFailure(c, session::ErrorLine::SerialFileError);
    c.frontend.message(text, "Vexor 2 error", session::Icon::Exclamation);
    if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::SerialFileError);
    return false;
}

// What a serialized run needs before "/W": --serial makes the serial file a must; without it a
// quiet run that finds none says that its parts get no numbers.
bool SerialFileReady(session::Context& c, std::ostream& err) {
    const auto& o = c.options;
    if (!o.write || session::SerializationActive(c)) return true;
    const auto name = session::SerialFileName(c.MemoryImage.ImageFile);
    if (o.serial) {
        if (!name) return SerialFileRefused(c, "--serial needs a program file (/F:) to name the serial file after");
        const auto read = session::ReadSerialFile(*name);
        if (read.status == session::SerialFileStatus::Missing)
            return SerialFileRefused(c, "--serial: the serial file " + *name + " is missing");
        if (read.status == session::SerialFileStatus::Read)
            return SerialFileRefused(c, "--serial: the serial file " + *name +
                                            " holds no number to give (its size or increment is 0)");
        return false; // unreadable or garbage: the file lookup has told it
    }
    if (c.QuietMode && session::FamilyTakesSerial(c.DeviceRecord.CoreType))
        err << "vexor: numbering is off: no serial file " << (name ? *name : std::string("(no program file)"))
            << " (--serial makes it a must)\n"
            << std::flush;
    return true;
}

// "Programmed, checksum 1A2Bh, serial number 1000" on out, for the log of a quiet run (a window
// left open shows the checksum beside the file name).
void TellProgrammed(const session::Context& c, std::ostream& out) {
    const std::string checksum = session::ProgrammedChecksumText(c);
    out << "Programmed";
    if (!checksum.empty()) out << ", checksum " << checksum;
    if (c.GivenSerialNumber) out << ", serial number " << session::SerialNumberText(*c.GivenSerialNumber, 0);
    out << '\n' << std::flush;
}

// A --verify without "/W" of an image that holds a serial table: with --serial-number N the part
// is compared with N; without it the table is left out of the comparison, and that is said.
// The number compared, if any.
std::optional<double> PrepareStandaloneVerify(session::Context& c, std::ostream& out) {
    const auto& o = c.options;
    const bool serialized = session::SerializationActive(c) && !operations::SerialRefusal(c);
    if (o.serialNumber) {
        if (!serialized) {
            SerialFileRefused(c, "--serial-number needs the serial file of the program file: its address and "
                                 "size tell where the number stands");
            return std::nullopt;
        }
        const auto number = static_cast<double>(*o.serialNumber);
        auto saved = c.sqtp;
        c.sqtp.SerialNumber = number;
        c.sqtp.SerialRandom = 0;
        if (const auto refusal = operations::SerialRefusal(c)) {
            c.sqtp = saved;
            SerialFileRefused(c, "--serial-number: " + *refusal);
            return std::nullopt;
        }
        operations::LaySerialNumber(c, number);
        c.sqtp = saved;
        return number;
    }
    if (!serialized) return std::nullopt;
    const auto first = static_cast<std::uint32_t>(c.sqtp.SerialStart);
    const auto count = static_cast<std::uint32_t>(c.sqtp.SerialSize);
    c.CompareLeftOut = {first, count};
    char range[64];
    std::snprintf(range, sizeof range, "%Xh-%Xh", first, first + count - 1);
    out << "The serial number at " << range << " is not compared (--serial-number N compares it)\n" << std::flush;
    return std::nullopt;
}

// The first device command of the run, in the order the commands run.
std::optional<Operation> FirstCommand(const session::Options& o) {
    if (o.erase) return Operation::Erase;
    if (o.blank) return Operation::Blank;
    if (o.write) return Operation::Program;
    if (o.fuses) return Operation::Fuses;
    if (o.verify) return Operation::Verify;
    if (o.readFile) return Operation::Read;
    return std::nullopt;
}

} // namespace

void CommandLineSteps(session::Context& context, std::ostream& err) {
    auto& c = context;
    const auto& options = c.options;
    if (options.quiet) c.window.minimized = true;
    if (options.device) SelectDevice(c, *options.device);
    bool fileLoaded = false;
    bool write = false;
    // A quiet run that ends here (its file refused, its serial file unusable) leaves the line of
    // the command it did not get to in the record.
    std::optional<Operation> pending = FirstCommand(options);
    try {
        if (options.file && session::LoadProgramFile(c, *options.file, false)) {
            // The file becomes the program file, as the Open command makes it, so that its serial
            // file is found and "/W" serializes an unattended run.
            c.MemoryImage.ImageFile = *options.file;
            c.MemoryImage.ImageFileTime = image::FileTimeText(*options.file).value_or("");
            LookUpSerialFile(c);
            fileLoaded = true;
        }
        ApplyRunOptions(c, fileLoaded);
        if (options.write) pending = Operation::Program; // the serial file is the Program's
        write = options.write && SerialFileReady(c, err);
    } catch (const session::ProgramEnd& end) {
        if (pending) RecordEndedBefore(c, *pending, end, options.file, &err);
        throw;
    }
    DeviceCommandSteps steps(c, std::cout, err);
    steps.beforeProgram();
    if (write) {
        c.ProgrammedSerialWords.clear();
        RunRecorded(
            c, Operation::Program,
            [&c] {
                operations::cmdWrite_Click(c);
                if (c.QuietMode && c.window.Statusbar.caption != "Operation OK")
                    session::WriteErrorLog(c, session::ErrorLine::NotDone);
            },
            &err);
        if (c.QuietMode && c.window.Statusbar.caption == "Operation OK") TellProgrammed(c, std::cout);
    }
    if (write && c.GivenSerialNumber && !c.ProgrammedSerialWords.empty()) {
        // The image holds the next device's number by now; the commands after "/W" see the
        // number the part in the socket was given, and the image then moves on again.
        const std::vector<std::int32_t> next = operations::SerialTableWords(c);
        LayTable(c, c.ProgrammedSerialWords);
        steps.comparedSerial(c.GivenSerialNumber);
        steps.afterProgram();
        LayTable(c, next);
    } else if (options.verify && !options.write) {
        const std::vector<std::int32_t> table = operations::SerialTableWords(c);
        steps.comparedSerial(PrepareStandaloneVerify(c, std::cout));
        steps.afterProgram();
        c.CompareLeftOut = {};
        if (options.serialNumber) LayTable(c, table);
    } else {
        steps.afterProgram();
    }
}

} // namespace vexor::app
