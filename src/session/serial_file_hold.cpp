// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/serial_file_hold.h"

#include <string>

#include "session/context.h"
#include "session/error_log.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/serial_file.h"
#include "session/serialization.h"

namespace vexor::session {

bool TakeSerialFile(Context& c, files::FileLock& lock, std::chrono::milliseconds patience) {
    const auto name = SerialFileName(c.MemoryImage.ImageFile);
    if (!name) return true;
    lock = files::FileLock::Take(*name, patience);
    if (lock.status() == files::LockStatus::Busy) {
        const std::string text = SerialFileBusyText(*name);
        c.frontend.message(text, "Vexor 2 error", Icon::Exclamation);
        if (c.QuietMode) throw ProgramEnd(ExitSerialFileBusy, text);
        return false;
    }
    if (lock.status() == files::LockStatus::Missing) return true;
    const SerialFileRead read = ReadSerialFile(*name);
    if (read.status == SerialFileStatus::Missing) return true;
    if (read.status != SerialFileStatus::Read) {
        c.frontend.message(SerialFileProblem(*name, read), "Vexor 2 error", Icon::Exclamation);
        if (c.QuietMode) WriteErrorLog(c, ErrorLine::SerialFileError);
        return false;
    }
    c.sqtp.SerialNumber = read.values.SerialNumber;
    c.sqtp.SerialStart = read.values.SerialStart;
    c.sqtp.SerialSize = read.values.SerialSize;
    c.sqtp.SerialIncrement = read.values.SerialIncrement;
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) ShowSerialNumber(c, c.sqtp.SerialNumber);
    return true;
}

} // namespace vexor::session
