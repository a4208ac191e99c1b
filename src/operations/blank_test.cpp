// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/blank_test.h"

#include "operations/device_identity.h"
#include "operations/pass_progress.h"
#include "protocols/icsp.h"
#include "session/error_log.h"

namespace vexor::operations {

int BlankTestEnd(const Session& s) {
    const auto last = static_cast<int>(s.device().LastProgramAddress);
    if (s.is14000()) return 0xFBF;
    // The factory calibration word is not tested: the test ends before it where it is the last
    // word (and steps over it where flash data memory follows it).
    const auto calibration = CalibrationWordAddress(s);
    if (calibration && *calibration == static_cast<std::uint32_t>(last)) return last - 1;
    return last;
}

BlankOutcome BlankTest(Session& s, bool checkIdentity, bool identityWhenBlank) {
    namespace p = protocols;
    auto& lines = s.lines;
    auto& cycles = s.image().CycleTable;
    const int end = BlankTestEnd(s);
    const auto calibration = CalibrationWordAddress(s);

    std::uint16_t blank = 0x3FFF;
    if (catalogue::IsTwelveBit(s.core)) {
        p::IncrementAddress(lines); // from the configuration word to address 0
        blank = 0xFFF;
    }
    BlankOutcome outcome = BlankOutcome::Blank;
    PassProgress progress(s, ProgressStep(end), end);
    for (int a = 0; a <= end; ++a) {
        progress.at(a);
        if (calibration && static_cast<std::uint32_t>(a) == *calibration) {
            p::IncrementAddress(lines);
            continue;
        }
        if (p::ReadData(lines, s.icsp) != blank) {
            if (checkIdentity && CheckIdentityPowered(s) == SessionIdentity::Refused) return BlankOutcome::Refused;
            lines.PowerDown();
            session::NoteFailure(s.context, session::ErrorLine::EraseError, static_cast<std::uint32_t>(a));
            if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::EraseError);
            const auto answer = s.context.frontend.message("PIC not erased, continue?", "Vexor 2 error",
                                                           session::Icon::Exclamation, session::Buttons::YesNo);
            outcome = answer == session::Answer::Yes ? BlankOutcome::Continue : BlankOutcome::Cancel;
            break;
        }
        p::IncrementAddress(lines);
        if (static_cast<std::size_t>(a) < cycles.size()) cycles[static_cast<std::size_t>(a)] = 0;
    }
    if (s.is14000()) {
        for (std::size_t a = 0xFC0; a <= 0xFFF; ++a) {
            cycles[a] = static_cast<std::int16_t>(p::ReadData(lines, s.icsp));
            p::IncrementAddress(lines);
        }
    }
    if (checkIdentity && identityWhenBlank && outcome == BlankOutcome::Blank &&
        CheckIdentityPowered(s) == SessionIdentity::Refused)
        return BlankOutcome::Refused;
    return outcome;
}

} // namespace vexor::operations
