#pragma once
// After a successful Program with serialization active: the serial table's words as programmed
// are kept (ProgrammedSerialWords, for a verify of that device), SerialNumber
// advances (by SerialIncrement, or to a random number from 1 to 10^SerialSize), the indicator
// shows it, the serial file is rewritten and InsertSerial lays the next number into the image.
//
// The serial file is on the disk before this returns, so no device is reported programmed
// while the file still holds its number.

#include "operations/session.h"

namespace vexor::operations {

// False when the new number could not be saved: told in a message (quiet mode: "Erro gravando
// dados" and the end of the program), progress and status hidden, "Writing error" on the status
// line. The number in memory has advanced all the same, so this session never repeats it.
bool AdvanceSerial(Session& session);

} // namespace vexor::operations
