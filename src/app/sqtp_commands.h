// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serialization (SQTP) commands of the main window: Config > "SQTP" (mnuSQTP) switches
// serialization on and off; a click on the indicator ledSQTP or its caption Label4 opens the
// dialog frmSQTP. Both need a program file: the serial file is named after it.

#include "session/context.h"

namespace vexor::app {

inline constexpr const char* OpenHexFirst = "You need to open a HEX file first...";

// Ticked: unticked and the indicator grey. No program file: OpenHexFirst ("Vexor error"); a
// device whose memory cannot hold the number (a serial EEPROM): refused with a message, nothing
// changes.
// Otherwise ticked and the indicator cyan; when SerialSize or SerialIncrement is still 0 the
// dialog opens, and afterwards the indicator shows SerialNumber.
void mnuSQTP_Click(session::Context& context);

// No program file: OpenHexFirst; a device that cannot hold the number: refused. Otherwise the dialog; afterwards, when
// SerialSize and SerialIncrement are both non-zero, the indicator shows SerialNumber. The tick stays.
void ledSQTP_Click(session::Context& context);
inline void Label4_Click(session::Context& context) {
    ledSQTP_Click(context);
}

} // namespace vexor::app
