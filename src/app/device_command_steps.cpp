// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/device_command_steps.h"

#include <ostream>

#include "app/operation_record.h"

#include "image/hex_file_writer.h"
#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/read_operation.h"
#include "operations/session.h"
#include "operations/write_fuses_command.h"
#include "session/checksum_view.h"
#include "session/error_log.h"
#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::app {

DeviceCommandSteps::DeviceCommandSteps(session::Context& context, std::ostream& out, std::ostream& err)
    : context_(context), out_(out), err_(err), savedMode_(context.settings.OperatingMode) {
    if (context_.options.mode) context_.settings.OperatingMode = *context_.options.mode;
}

DeviceCommandSteps::~DeviceCommandSteps() {
    context_.settings.OperatingMode = savedMode_;
}

void DeviceCommandSteps::beforeProgram() {
    const auto& o = context_.options;
    if (o.erase)
        RunRecorded(
            context_, Operation::Erase, [this] { erase(); }, &err_);
    if (o.blank)
        RunRecorded(
            context_, Operation::Blank, [this] { blank(); }, &err_);
}

void DeviceCommandSteps::afterProgram() {
    const auto& o = context_.options;
    if (o.fuses)
        RunRecorded(
            context_, Operation::Fuses, [this] { fuses(); }, &err_);
    if (o.verify)
        RunRecorded(
            context_, Operation::Verify, [this] { verify(); }, &err_, comparedSerial_);
    if (o.readFile)
        RunRecorded(
            context_, Operation::Read, [this, &o] { read(*o.readFile); }, &err_);
}

void DeviceCommandSteps::tell(const std::string& line) {
    if (!context_.QuietMode) out_ << line << '\n' << std::flush;
}

void DeviceCommandSteps::fail(const std::string& text, int status) {
    context_.frontend.message(text, "Vexor 2 error", session::Icon::Exclamation);
    if (context_.QuietMode) throw session::ProgramEnd(status, text);
}

bool DeviceCommandSteps::deviceSelected() {
    if (context_.DeviceRecord.LastProgramAddress != 0) return true;
    fail("Select Processor first", session::ExitUsage);
    return false;
}

void DeviceCommandSteps::erase() {
    if (!deviceSelected()) return;
    const auto core = context_.DeviceRecord.CoreType;
    const std::string& name = context_.window.panelDevice.caption;
    // The window offers Erase for the erasable families (and the serial EEPROMs and PIC18
    // parts, which the command itself turns away while their erase is not built).
    if (!operations::IsErasable(core) && core != catalogue::CoreEeprom && core != catalogue::CorePic18) {
        fail(name + " cannot be erased", session::ExitUsage);
        return;
    }
    if (operations::cmdFill_MouseUp(context_, 0)) tell("Erased " + name);
}

void DeviceCommandSteps::blank() {
    if (!deviceSelected()) return;
    const std::string& name = context_.window.panelDevice.caption;
    switch (operations::cmdBlank_Click(context_)) {
    case operations::BlankResult::Blank:
        tell(name + " is blank");
        break;
    case operations::BlankResult::NotBlank: // quiet mode has ended with its error-log line
        tell(name + " is not blank");
        break;
    case operations::BlankResult::NotChecked:
        if (context_.QuietMode) session::WriteErrorLog(context_, session::ErrorLine::NotDone);
        tell("Blank test not run");
        break;
    }
}

void DeviceCommandSteps::fuses() {
    if (!deviceSelected()) return;
    operations::cmdWriteFuse_Click(context_);
    const std::string& status = context_.window.Statusbar.caption;
    if (status == "Fuse OK") {
        tell("Configuration word written");
    } else if (status == "Fuse error") {
        if (context_.QuietMode) session::WriteErrorLog(context_, session::ErrorLine::WriteFusesError);
        tell("Configuration word not written");
    }
}

void DeviceCommandSteps::verify() {
    if (!deviceSelected()) return;
    context_.VerifyFailed = false;
    // "/W" of this run read back everything it wrote at the same levels, and nothing has
    // written to the part since: the part is not read a second time.
    if (!context_.options.write || context_.options.fuses || !context_.ProgramVerified) {
        operations::cmdCompare_Click(context_);
        // A difference in quiet mode has ended the run with its error-log line; a compare that
        // failed without one could not run (a supply level the programmer cannot produce).
        if (context_.VerifyFailed && context_.QuietMode) session::WriteErrorLog(context_, session::ErrorLine::NotDone);
        if (context_.VerifyFailed) {
            tell("The device differs from the image");
            return;
        }
    }
    // A quiet run's log holds the checksum; a window left open shows it beside the file name.
    const std::string checksum = context_.QuietMode ? session::ChecksumText(context_) : std::string();
    out_ << "Verified" << (checksum.empty() ? std::string() : ", checksum " + checksum) << '\n' << std::flush;
}

void DeviceCommandSteps::read(const std::string& file) {
    if (!deviceSelected()) return;
    if (!operations::cmdRead_MouseUp(context_, 0)) {
        if (context_.QuietMode) session::WriteErrorLog(context_, session::ErrorLine::NotDone);
        return;
    }
    const auto& record = context_.DeviceRecord;
    const image::SelectedDevice device{context_.window.panelDevice.caption, record};
    // Every word that was read, the calibration word at the last address included.
    const image::HexRange range{0, static_cast<std::int32_t>(record.LastProgramAddress) + 1};
    const auto saved = image::SaveHexFile(context_.MemoryImage, device, file, range, true);
    if (saved.Status != image::SaveStatus::Saved) {
        fail(file + " could not be written: " + saved.Error, session::ExitReadSaveError);
        return;
    }
    tell("Read " + context_.window.panelDevice.caption + " into " + file);
}

} // namespace vexor::app
