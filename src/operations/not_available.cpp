#include "operations/not_available.h"

#include "app/model/exit_status.h"
#include "app/model/program_end.h"
#include "catalogue/device_record.h"

namespace vexor::operations {

bool RefuseUnbuiltFamily(model::Context& c, const std::string& command) {
    const auto core = c.DeviceRecord.CoreType;
    if (core != catalogue::CoreEeprom && core != catalogue::CorePic18) return false;
    const std::string text = command + " is not available for " +
                             (core == catalogue::CoreEeprom ? "serial EEPROMs" : "PIC18 parts") + " in this version";
    c.frontend.message(text, "Vexor 2 error", model::Icon::Exclamation);
    if (c.QuietMode) throw model::ProgramEnd(model::ExitUsage, text);
    return true;
}

} // namespace vexor::operations
