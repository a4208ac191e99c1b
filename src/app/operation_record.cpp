// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/operation_record.h"

#include <cstdio>
#include <ctime>
#include <ostream>
#include <unistd.h>

#include "session/checksum_view.h"
#include "session/error_log.h"
#include "session/program_end.h"
#include "session/serialization.h"
#include "session/settings_file.h"

namespace vexor::app {

namespace {

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string Seconds(std::uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u", ms / 1000, ms % 1000);
    return text;
}

std::string Trimmed(std::string step) {
    while (!step.empty() && (step.back() == '.' || step.back() == ' ')) step.pop_back();
    while (!step.empty() && step.front() == ' ') step.erase(step.begin());
    return step;
}

std::string Hex(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%Xh", address);
    return text;
}

void Append(session::Context& c, const session::RecordLine& line, std::ostream* err) {
    const std::string path = RecordPath(c);
    const std::string why = session::AppendRecord(path, line);
    if (why.empty()) {
        if (!err) c.recordWriteFailed = false; // a window tells the next failure again
        return;
    }
    const std::string text = "The production record " + path + " could not be written: " + why;
    if (err) {
        *err << "vexor: " << text << '\n' << std::flush;
        c.recordWriteFailed = true;
        return;
    }
    if (!c.recordWriteFailed) c.frontend.message(text, "Vexor 2 error", session::Icon::Exclamation);
    c.recordWriteFailed = true;
}

} // namespace

std::string_view OperationName(Operation operation) {
    switch (operation) {
    case Operation::Program:
        return "program";
    case Operation::Verify:
        return "verify";
    case Operation::Read:
        return "read";
    case Operation::Blank:
        return "blank";
    case Operation::Erase:
        return "erase";
    case Operation::Fuses:
        return "fuses";
    }
    return {};
}

std::string RecordPath(const session::Context& c) {
    if (c.options.record && !c.options.record->empty()) return *c.options.record;
    return c.file(session::RecordFileName);
}

bool SucceededStatus(const std::string& s) {
    return s == "Operation OK" || s == "Verify OK" || s == "Fuse OK" || s == "Blank" || s == "Erased" ||
           s.rfind("Read OK", 0) == 0;
}

session::RecordLine RecordOf(const session::Context& c, Operation operation, std::optional<double> serial,
                             std::uint32_t deviceMs, std::optional<int> status, const std::string& ended) {
    session::RecordLine l;
    l.time = session::LocalTimeText(std::time(nullptr));
    l.host = HostName();
    l.port = c.options.simulate ? std::string("simulated") : session::LastFourHex(c.lines.PortBase()) + "h";
    l.device = c.window.panelDevice.caption;
    l.file = c.MemoryImage.ImageFile;
    // A Program line carries the checksum of what the part was given, its own number included.
    l.checksum = operation == Operation::Program ? session::ProgrammedChecksumText(c) : session::ChecksumText(c);
    l.mode = c.settings.OperatingMode == "PROD" ? "production" : "prototype";
    l.operation = std::string(OperationName(operation));
    if (serial) l.serial = session::SerialNumberText(*serial, 0);
    const auto& failure = c.failure;
    const bool succeeded = !status && !failure.line && SucceededStatus(c.window.Statusbar.caption);
    if (succeeded) {
        l.result = "OK";
        l.status = "0";
    } else {
        if (failure.line) {
            l.result = std::string(session::ErrorLineText(*failure.line));
            l.step = Trimmed(failure.step);
            if (failure.address) l.address = Hex(*failure.address);
        } else if (status && !ended.empty()) {
            l.result = ended;
        } else if (!c.window.Statusbar.caption.empty()) {
            l.result = c.window.Statusbar.caption;
        } else {
            l.result = status ? "ended with status " + std::to_string(*status) : std::string("not done");
        }
        if (status)
            l.status = std::to_string(*status);
        else if (failure.line && c.QuietMode)
            l.status = std::to_string(session::ErrorLineStatus(*failure.line));
    }
    l.deviceTime = Seconds(deviceMs);
    return l;
}

void RecordEndedBefore(session::Context& c, Operation operation, const session::ProgramEnd& end,
                       const std::optional<std::string>& file, std::ostream* err) {
    session::RecordLine line = RecordOf(c, operation, std::nullopt, 0, end.status(), end.what());
    if (file) line.file = *file;
    line.checksum.clear(); // the image is not the file's
    Append(c, line, err);
}

void RunRecorded(session::Context& c, Operation operation, const std::function<void()>& command, std::ostream* err,
                 std::optional<double> serial) {
    c.failure = {};
    if (operation == Operation::Program) c.GivenSerialNumber.reset();
    const std::uint32_t started = c.clock.milliseconds();
    const auto serialOf = [&] {
        return serial ? serial : operation == Operation::Program ? c.GivenSerialNumber : std::nullopt;
    };
    if (c.commandStarted) c.commandStarted(OperationName(operation));
    try {
        command();
    } catch (const session::ProgramEnd& end) {
        if (c.commandEnded) c.commandEnded();
        Append(c, RecordOf(c, operation, serialOf(), c.clock.milliseconds() - started, end.status(), end.what()), err);
        throw;
    }
    if (c.commandEnded) c.commandEnded();
    Append(c, RecordOf(c, operation, serialOf(), c.clock.milliseconds() - started), err);
}

} // namespace vexor::app
