// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One serial number per part, whatever the number of programs using the serial file: the
// Program command holds the serial file locked from reading the number to rewriting it with
// the next one (operations/serial_advance.h), so that two copies of the program on one PC never
// give the same number.

#include <chrono>
#include <string>

#include "files/file_lock.h"

namespace vexor::session {

class Context;

// A Program run of the other copy holds the file for a moment only (read, write the next number);
// longer than this, it has hung. A
// quiet run waits that long; the window waits only a few seconds, which it spends frozen, and
// then tells the user, who can give the command again.
inline constexpr std::chrono::milliseconds SerialLockPatience{60000};
inline constexpr std::chrono::milliseconds WindowSerialLockPatience{3000};

// How long the Program command of this run waits for the serial file.
inline std::chrono::milliseconds SerialLockPatienceOf(bool quietMode) {
    return quietMode ? SerialLockPatience : WindowSerialLockPatience;
}

// What the user is told of a serial file another copy holds longer than the patience.
inline std::string SerialFileBusyText(const std::string& name) {
    return "The serial file " + name + " is in use by another copy of the program";
}

// Locks the serial file of ImageFile into lock and takes the numbers it holds now (another
// copy of the program may have moved them on since the program file was opened). A file held
// longer than patience is told ("... is in use by another copy of the program") and,
// in quiet mode, ends the program with ExitSerialFileBusy; a file that cannot be read any
// more is told as at opening and, in quiet mode, ends it with the "Arquivo de série inválido"
// line. Returns false when the command must stop. A program file without a serial file name
// or whose serial file has gone is left to the caller (true, nothing locked).
bool TakeSerialFile(Context& context, files::FileLock& lock, std::chrono::milliseconds patience = SerialLockPatience);

} // namespace vexor::session
