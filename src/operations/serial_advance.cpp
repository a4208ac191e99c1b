// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/serial_advance.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/file_lock.h"
#include "operations/insert_serial.h"
#include "session/error_log.h"
#include "session/serial_file.h"
#include "session/serial_file_hold.h"
#include "session/serialization.h"

namespace vexor::operations {

namespace {

constexpr const char* ErrorTitle = "Vexor 2 error";

// Tells why no number was taken; a quiet run ends with the line. Nothing was written.
bool Refuse(session::Context& c, const std::string& text, session::ErrorLine line,
            session::Icon icon = session::Icon::Exclamation) {
    session::NoteFailure(c, line);
    c.frontend.message(text, ErrorTitle, icon);
    if (c.QuietMode) session::WriteErrorLog(c, line);
    c.window.Statusbar.caption = "Serial file error";
    return false;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

bool TakeSerialNumber(session::Context& c) {
    c.GivenSerialNumber.reset();
    c.ProgrammedSerialWords.clear();
    if (!session::SerializationActive(c)) return true;
    const auto name = session::SerialFileName(c.MemoryImage.ImageFile);
    if (!name) return Refuse(c, "You need to open a HEX file first...", session::ErrorLine::SerialFileError);
    // The numbers in memory are checked first, so that a window never writes a file it refuses;
    // the file's own numbers are checked again once it is locked.
    if (const auto refusal = SerialRefusal(c)) return Refuse(c, *refusal, session::ErrorLine::SerialFileError);
    if (!c.QuietMode && !Exists(*name)) {
        // Values entered in the dialog and cancelled, or a file removed since: the window keeps
        // the numbers in memory, and they go to the file before one is taken from it.
        const std::string problem = session::SaveSerialFile(c);
        if (!problem.empty()) return Refuse(c, problem, session::ErrorLine::SerialWriteError, session::Icon::Critical);
    }
    files::FileLock lock;
    if (!session::TakeSerialFile(c, lock, session::SerialLockPatienceOf(c.QuietMode))) {
        session::NoteFailure(c, session::ErrorLine::SerialFileError);
        c.window.Statusbar.caption = "Serial file error";
        return false;
    }
    if (!lock.locked()) {
        const std::string why =
            lock.status() == files::LockStatus::Failed ? "cannot be locked: " + lock.why() : std::string("is missing");
        return Refuse(c, "The serial file " + *name + " " + why, session::ErrorLine::SerialFileError);
    }
    if (!session::SerializationActive(c))
        return Refuse(c, "The serial file " + *name + " holds no number to give (its size or increment is 0)",
                      session::ErrorLine::SerialFileError);
    if (const auto refusal = SerialRefusal(c))
        return Refuse(c, *refusal + " (serial file " + *name + ")", session::ErrorLine::SerialFileError);

    auto& s = c.sqtp;
    const bool random = s.SerialRandom == 1;
    const double number = random ? RandomSerialNumber(s.SerialSize) : s.SerialNumber;
    const double next = random ? RandomSerialNumber(s.SerialSize) : s.SerialNumber + s.SerialIncrement;
    const std::string why = session::WriteSerialFile(*name, {next, s.SerialStart, s.SerialSize, s.SerialIncrement});
    if (!why.empty())
        return Refuse(
            c, "The serial file " + *name + " could not be advanced: " + why + ". Nothing was written to the part",
            session::ErrorLine::SerialWriteError, session::Icon::Critical);
    lock.release(); // the file holds the next number: another copy may take it now

    s.SerialNumber = next;
    session::ShowSerialNumber(c, next);
    c.GivenSerialNumber = number;
    LaySerialNumber(c, number);
    c.ProgrammedSerialWords = SerialTableWords(c);
    c.frontend.processEvents();
    return true;
}

bool AdvanceSerial(Session& s) {
    auto& c = s.context;
    if (!c.GivenSerialNumber) return true;
    session::ShowSerialNumber(c, c.sqtp.SerialNumber);
    if (c.sqtp.SerialRandom != 1) LaySerialNumber(c, c.sqtp.SerialNumber);
    return true;
}

} // namespace vexor::operations
