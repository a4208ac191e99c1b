// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Erase button (cmdFill_MouseUp) for the 12- and 14-bit PICs, and the erase that the
// Program command's Auto Erase runs. Each family gets the erase of its programming
// document; ConfigFamily 21 parts (12F629/675) keep their factory calibration: the word at
// the last program address and the bandgap bits 12-13 of the configuration word are read
// first (Context::SavedCalWord, SavedBandGap) and written back after the bulk erase. The
// erasable 12-bit parts (CoreType 11) keep their calibration word and its backup the same way.

#include "operations/session.h"
#include "session/context.h"

namespace vexor::operations {

// shift != 0 (a modifier key held): the calibration word of a family-21 part is written as
// 3FFFh instead of the saved value; the bandgap bits are restored either way. A CoreType 11
// part is then left erased, its calibration words included. Ignored while
// another device operation runs; refused without a port (no_port.h). A part with a device ID
// is checked first (device_identity.h): an empty socket or another part is not erased unless
// the user goes on. The status line is cleared first and reads "Erased" when the erase ran (a
// blank test tells whether it worked). True when the erase ran; false too when a calibration
// word kept through the erase did not read back.
bool cmdFill_MouseUp(session::Context& context, int shift);

// The erase itself inside a running operation (the Program command's Auto Erase passes shift
// 0): powers the device up as the erase does, erases, and powers it down again. Every
// calibration word, backup copy and bandgap bit written back is read back; one that did not
// take is told with the value it held (calibration_loss.h), the status line reads "Erased;
// calibration not kept", a quiet run ends with "Erro na palavra de calibração" (status 19), and
// the result is false. With onlyWhereProtected (the Program's erase before writing), a part
// with the code-protect-disable sequence whose configuration word reads every protection bit
// off takes its bulk erases without that sequence and without the new entry after it: the
// documents refuse those bulk erases only while protection is on.
bool EraseDevice(Session& session, int shift, bool onlyWhereProtected = false);

} // namespace vexor::operations
