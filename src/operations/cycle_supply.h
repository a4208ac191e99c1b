// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The supply the programming and erase cycles of a command run at. Production mode moves the
// supply to the nominal 5.0 V for them (and back to the levels of its blank test and verify
// passes); a command in prototype mode runs at the level the programmer holds, which the Test
// dialog may have left anywhere: where that level lies outside the range the part's document
// gives for the command's cycles, the command moves it to 5.0 V first.

#include <optional>

#include "operations/session.h"

namespace vexor::operations {

// The level to power the part up at for a command whose cycles program (and, with erase, erase
// the part): its cycle level (the nominal 5.0 V, or below the supply ceiling of a part with one)
// when the programmer's present level lies outside the document's range for them, nullopt when
// it may stay.
std::optional<float> CycleSupplyLevel(const Session& session, bool erase = false);

} // namespace vexor::operations
