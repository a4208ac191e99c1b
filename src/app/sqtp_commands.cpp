#include "app/sqtp_commands.h"

#include "app/model/serialization.h"
#include "app/model/sqtp_dialog.h"

namespace vexor::app {

namespace {

bool TellNoProgramFile(model::Context& c) {
    if (!c.MemoryImage.ImageFile.empty()) return false;
    c.frontend.message(OpenHexFirst, "Vexor error", model::Icon::Exclamation);
    return true;
}

void ShowDialog(model::Context& c) {
    model::SqtpDialog dialog(c);
    c.frontend.showSerialDialog(dialog);
}

} // namespace

void mnuSQTP_Click(model::Context& c) {
    if (c.window.mnuSQTP.checked) {
        model::ShowSerializationOn(c, false);
        return;
    }
    if (TellNoProgramFile(c)) return;
    model::ShowSerializationOn(c, true);
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) return;
    ShowDialog(c);
    model::ShowSerialNumber(c, c.sqtp.SerialNumber);
}

void ledSQTP_Click(model::Context& c) {
    if (TellNoProgramFile(c)) return;
    ShowDialog(c);
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) model::ShowSerialNumber(c, c.sqtp.SerialNumber);
}

} // namespace vexor::app
