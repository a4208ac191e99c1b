// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of every 12/14-bit program pass, once program memory, the data EEPROM and the ID
// words are written: the configuration word, and the verify of everything at the mode's
// levels ("normal" in prototype mode; VDD min, then VDD max in production mode).
//
// The order keeps the sessions few (operations/power_up.h). When the image's configuration
// word protects nothing (no code- or data-protection option on), it is written first, in the
// session that wrote the rest: then each level's verify of program memory, data EEPROM, IDs and
// configuration runs in one session of its own. (The 12-bit configuration word is reached only
// where an entry puts the counter, so on those parts the Program writes it at the start of the
// programming session, before program memory: Session::fusesWritten.) A word that protects
// memory would hide it from the verify, so then program memory is verified at every level
// first, the configuration word written, and verified at every level after.

#include <cstdint>
#include <optional>

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

struct TailPlan {
    // False: "Turbo Mode" on a pulse-programmed part; the word is written, nothing verified.
    bool verify = true;
    // A configuration word that does not read back ends the run (PassResult::configFailure).
    bool configFailureCounts = true;
    // The address a verify failure names when the compare found no address of its own.
    std::uint32_t fallbackAddress = 0;
    std::optional<std::int32_t> savedBandGap;
};

PassResult FusesAndVerify(Session& session, const TailPlan& plan);

// The image's configuration word leaves every memory readable: the part's configuration names
// (Context::FuseNameTable) name its protection options (CP, CP0, CP1, CPC, CPD), none of them
// is on, and none is ticked in the window's code-protection groups.
bool ConfigProtectsNothing(const Session& session);

} // namespace vexor::operations
