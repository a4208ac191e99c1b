// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/not_available.h"

#include "catalogue/device_record.h"
#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::operations {

bool RefuseUnbuiltFamily(session::Context& c, const std::string& command) {
    const auto core = c.DeviceRecord.CoreType;
    if (core != catalogue::CoreEeprom && core != catalogue::CorePic18) return false;
    const std::string text = command + " is not available for " +
                             (core == catalogue::CoreEeprom ? "serial EEPROMs" : "PIC18 parts") + " in this version";
    c.frontend.message(text, "Vexor 2 error", session::Icon::Exclamation);
    if (c.QuietMode) throw session::ProgramEnd(session::ExitUsage, text);
    return true;
}

} // namespace vexor::operations
