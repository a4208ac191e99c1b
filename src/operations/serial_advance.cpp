#include "operations/serial_advance.h"

#include <algorithm>
#include <string>

#include "operations/insert_serial.h"
#include "session/error_log.h"
#include "session/serialization.h"

namespace vexor::operations {

bool AdvanceSerial(Session& s) {
    auto& c = s.context;
    if (!session::SerializationActive(c)) return true;
    auto& serial = c.sqtp;
    const auto& words = c.MemoryImage.ProgramWords;
    const auto first = static_cast<std::size_t>(std::max<std::int16_t>(serial.SerialStart, 0));
    const std::size_t end =
        std::min(words.size(), first + static_cast<std::size_t>(std::max<std::int16_t>(serial.SerialSize, 0)));
    c.ProgrammedSerialWords.assign(words.begin() + static_cast<std::ptrdiff_t>(std::min(first, end)),
                                   words.begin() + static_cast<std::ptrdiff_t>(end));
    if (serial.SerialRandom == 1)
        serial.SerialNumber = RandomSerialNumber(serial.SerialSize);
    else
        serial.SerialNumber += serial.SerialIncrement;
    session::ShowSerialNumber(c, serial.SerialNumber);
    const std::string problem = session::SaveSerialFile(c);
    InsertSerial(c);
    if (problem.empty()) return true;

    c.frontend.message(problem, "Vexor 2 error", session::Icon::Critical);
    if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::WriteDataError);
    auto& w = s.window();
    w.Barra.percent = 0;
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.txtStatus.caption.clear();
    w.Statusbar.caption = "Writing error";
    return false;
}

} // namespace vexor::operations
