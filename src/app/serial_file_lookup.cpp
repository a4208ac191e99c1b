#include "app/serial_file_lookup.h"

#include "app/model/error_log.h"
#include "app/model/serial_file.h"
#include "app/model/serialization.h"

namespace vexor::app {

void LookUpSerialFile(model::Context& c) {
    const auto name = model::SerialFileName(c.MemoryImage.ImageFile);
    const model::SerialFileRead read = name ? model::ReadSerialFile(*name) : model::SerialFileRead{};
    switch (read.status) {
    case model::SerialFileStatus::Read:
        model::ShowSerializationOn(c, true);
        c.sqtp.SerialNumber = read.values.SerialNumber;
        c.sqtp.SerialStart = read.values.SerialStart;
        c.sqtp.SerialSize = read.values.SerialSize;
        c.sqtp.SerialIncrement = read.values.SerialIncrement;
        break;
    case model::SerialFileStatus::Missing:
        model::ShowSerializationOn(c, false);
        break;
    case model::SerialFileStatus::Unreadable:
    case model::SerialFileStatus::Garbage:
        model::ShowSerializationOn(c, false);
        c.frontend.message(model::SerialFileProblem(*name, read), "Vexor 2 error", model::Icon::Exclamation);
        if (c.QuietMode) model::WriteErrorLog(c, model::ErrorLine::FileNotFound);
        break;
    }
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) model::ShowSerialNumber(c, c.sqtp.SerialNumber);
}

} // namespace vexor::app
