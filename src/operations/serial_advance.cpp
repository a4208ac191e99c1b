#include "operations/serial_advance.h"

#include <string>

#include "app/model/error_log.h"
#include "app/model/serialization.h"
#include "operations/insert_serial.h"

namespace vexor::operations {

bool AdvanceSerial(Session& s) {
    auto& c = s.context;
    if (!model::SerializationActive(c)) return true;
    auto& serial = c.sqtp;
    if (serial.SerialRandom == 1)
        serial.SerialNumber = RandomSerialNumber(serial.SerialSize);
    else
        serial.SerialNumber += serial.SerialIncrement;
    model::ShowSerialNumber(c, serial.SerialNumber);
    const std::string problem = model::SaveSerialFile(c);
    InsertSerial(c);
    if (problem.empty()) return true;

    c.frontend.message(problem, "Vexor 2 error", model::Icon::Critical);
    if (c.QuietMode) model::WriteErrorLog(c, model::ErrorLine::WriteDataError);
    auto& w = s.window();
    w.Barra.percent = 0;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.txtStatus.caption.clear();
    w.Statusbar.caption = "Writing error";
    return false;
}

} // namespace vexor::operations
