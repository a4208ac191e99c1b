// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sqtp_commands.h"

#include "session/serialization.h"
#include "session/sqtp_dialog.h"

namespace vexor::app {

namespace {

bool TellNoProgramFile(session::Context& c) {
    if (!c.MemoryImage.ImageFile.empty()) return false;
    c.frontend.message(OpenHexFirst, "Vexor error", session::Icon::Exclamation);
    return true;
}

// A family whose memory cannot hold the number is refused before anything is switched on.
bool TellNoSerialFamily(session::Context& c) {
    if (c.DeviceRecord.LastProgramAddress == 0 || session::FamilyTakesSerial(c.DeviceRecord.CoreType)) return false;
    c.frontend.message(session::NoSerialFamilyText(c.window.panelDevice.caption), "Vexor error",
                       session::Icon::Exclamation);
    return true;
}

void ShowDialog(session::Context& c) {
    session::SqtpDialog dialog(c);
    c.frontend.showSerialDialog(dialog);
}

} // namespace

void mnuSQTP_Click(session::Context& c) {
    if (c.window.mnuSQTP.checked) {
        session::ShowSerializationOn(c, false);
        return;
    }
    if (TellNoProgramFile(c) || TellNoSerialFamily(c)) return;
    session::ShowSerializationOn(c, true);
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) return;
    ShowDialog(c);
    session::ShowSerialNumber(c, c.sqtp.SerialNumber);
}

void ledSQTP_Click(session::Context& c) {
    if (TellNoProgramFile(c) || TellNoSerialFamily(c)) return;
    ShowDialog(c);
    if (c.sqtp.SerialSize != 0 && c.sqtp.SerialIncrement != 0) session::ShowSerialNumber(c, c.sqtp.SerialNumber);
}

} // namespace vexor::app
