// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before Program writes anything to a part that keeps a factory oscillator calibration word at
// its last program address (the 12F629/675 and 16F630/676, the erasable 12-bit parts, the
// one-time-programmable parts with a calibration word): that word is read first. A word that
// reads erased (3FFFh, FFFh on the 12-bit core) means the part's code would call or load no
// calibration value, so the part would not start as it should: Program stops before writing
// and says how to restore it, unless the image supplies the word (on the families whose
// Program writes it into an erased word: the 12F629/675 and 16F630/676 get it written here) or
// the user goes on (--yes answers the question).
// In quiet mode without --yes the error log gets "Erro na palavra de calibração" (status 19).

#include <cstdint>
#include <optional>

#include "operations/session.h"

namespace vexor::operations {

// Whether the part's family keeps a calibration word at the last program address.
bool KeepsCalibrationWord(const Session& session);

// The check, in a session of its own (the part switched off again). True when Program may go
// on: the family keeps no such word, the word holds a value, the image supplies it, no chip
// answers as the part (the Program's own ID check tells that), or the user goes on.
bool CalibrationWordPresent(Session& session);

// The check inside a session of the Program, before anything is erased or written there: the
// counter walked from program address from (empty: where an entry puts it) to the last address
// and the word read. Kept: the Program goes on; the part is left powered with its counter at
// the last address, or switched off where no chip answered as the part. On the 12F629/675 and
// 16F630/676 an erased word the image supplies is left to the program pass
// (Session::calibrationBack). GoOn and Refused: the word reads erased; it was told with the
// part switched off, and the user went on or did not. Unchecked: the part keeps no calibration
// word there; nothing was read and the counter is where it was.
enum class CalibrationVerdict { Kept, GoOn, Refused, Unchecked };
CalibrationVerdict CheckCalibrationInSession(Session& session, std::optional<std::uint32_t> from);

} // namespace vexor::operations
