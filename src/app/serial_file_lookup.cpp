// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/serial_file_lookup.h"

#include "session/error_log.h"
#include "session/serial_file.h"
#include "session/serialization.h"

namespace vexor::app {

void LookUpSerialFile(session::Context& c) {
    const auto name = session::SerialFileName(c.MemoryImage.ImageFile);
    const session::SerialFileRead read = name ? session::ReadSerialFile(*name) : session::SerialFileRead{};
    switch (read.status) {
    case session::SerialFileStatus::Read:
        session::ShowSerializationOn(c, true);
        c.sqtp.SerialNumber = read.values.SerialNumber;
        c.sqtp.SerialStart = read.values.SerialStart;
        c.sqtp.SerialSize = read.values.SerialSize;
        c.sqtp.SerialIncrement = read.values.SerialIncrement;
        break;
    case session::SerialFileStatus::Missing:
        session::ShowSerializationOn(c, false);
        break;
    case session::SerialFileStatus::Unreadable:
    case session::SerialFileStatus::Garbage:
        session::ShowSerializationOn(c, false);
        c.frontend.message(session::SerialFileProblem(*name, read), "Vexor 2 error", session::Icon::Exclamation);
        if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::SerialFileError);
        break;
    }
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) session::ShowSerialNumber(c, c.sqtp.SerialNumber);
}

} // namespace vexor::app
