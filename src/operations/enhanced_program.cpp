// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_program.h"

#include <optional>

#include "operations/blank_test.h"
#include "operations/compare.h"
#include "operations/device_identity.h"
#include "operations/enhanced_erase.h"
#include "operations/enhanced_fuses.h"
#include "operations/enhanced_memory.h"
#include "operations/enhanced_session.h"
#include "operations/erase_operation.h"
#include "operations/pass_progress.h"
#include "operations/program_ends.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace e = protocols::enhanced;

// The blank test of program memory, at VDD min in production mode. nullopt when the part does
// not take that level (the message has been shown; nothing was powered).
std::optional<BlankOutcome> BlankTestByKey(Session& s) {
    auto& lines = s.lines;
    const std::optional<float> level = s.production() ? std::optional<float>(s.context.VddMin) : std::nullopt;
    if (!EnterByKey(s, level, 100, true)) return std::nullopt;
    auto& cycles = s.image().CycleTable;
    const int last = static_cast<int>(s.device().LastProgramAddress);
    PassProgress progress(s, ProgressStep(last), last);
    for (int a = 0; a <= last; ++a) {
        progress.at(a);
        if (EnhancedReadWord(s) != 0x3FFF) {
            lines.PowerDown();
            if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::EraseError);
            const auto answer = s.context.frontend.message("PIC not erased, continue?", "Vexor 2 error",
                                                           session::Icon::Exclamation, session::Buttons::YesNo);
            return answer == session::Answer::Yes ? BlankOutcome::Continue : BlankOutcome::Cancel;
        }
        e::IncrementAddress(lines, EnhancedTiming(s));
        if (static_cast<std::size_t>(a) < cycles.size()) cycles[static_cast<std::size_t>(a)] = 0;
    }
    lines.PowerDown();
    return BlankOutcome::Blank;
}

// Program memory, user IDs and (when written) the data EEPROM, each read back as it is written.
PassResult WriteMemories(Session& s, bool writeData) {
    if (!EnterForCycles(s)) return PassResult::writeFailure(0);
    PassResult result = EnhancedWriteProgramMemory(s);
    if (result.kind == PassResult::Kind::Success) result = EnhancedWriteUserIds(s);
    if (result.kind == PassResult::Kind::Success && writeData) result = EnhancedWriteDataMemory(s);
    s.lines.PowerDown();
    return result;
}

// Every compare at the verify levels; false after the first that found a difference (told).
template <typename Compare> bool Verified(Session& s, Compare compare) {
    for (const auto level : VerifyLevels(s)) {
        compare(s, level);
        if (s.context.VerifyFailed) return false;
    }
    return true;
}

} // namespace

void ProgramEnhanced(Session& s) {
    auto& w = s.window();
    const SupplyRestore restore(s);
    if (!LvpClearingAccepted(s)) {
        CancelledEnd(s);
        w.Statusbar.caption = LvpCancelledStatus;
        return;
    }
    if (!ConfirmDeviceIdentity(s)) {
        CancelledEnd(s);
        return;
    }
    w.Barra.percent = 0;
    w.Barra.visible = true;
    w.txtStatus.visible = true;
    s.lines.SetData(0);

    bool erased = false;
    if (w.chkTestBlank.checked) {
        if (w.chkErase.checked) {
            if (!EraseDevice(s, 0)) {
                EraseFailureEnd(s); // the erase has told what went wrong
                return;
            }
            erased = true;
            w.txtStatus.visible = true;
        }
        w.txtStatus.caption = "Testing blank...";
        const auto blank = BlankTestByKey(s);
        if (!blank) {
            SupplyFailureEnd(s);
            return;
        }
        if (*blank == BlankOutcome::Cancel) {
            CancelledEnd(s);
            return;
        }
    }
    if (!erased) {
        // Programming only clears bits: the part is erased before it is written, its data EEPROM
        // kept unless this run writes it.
        w.txtStatus.caption = "erasing...";
        const CalibrationLosses lost = EnhancedErase(s, false);
        if (!lost.empty()) {
            CalibrationLostEnd(s, lost);
            return;
        }
    }

    w.txtStatus.caption = "Writing data...";
    w.Barra.percent = 0;
    const bool writeData = w.opEEdata.checked && s.device().LastDataAddress > 0;
    const PassResult written = WriteMemories(s, writeData);
    if (written.kind != PassResult::Kind::Success) {
        WriteFailureEnd(s, written.address);
        return;
    }
    if (!Verified(s, CompareProgram)) {
        VerifyFailureEnd(s);
        return;
    }

    w.Barra.visible = true;
    w.txtStatus.visible = true;
    w.txtStatus.caption = "Writing fuses...";
    const ConfigWrite config = EnterForCycles(s) ? EnhancedWriteConfiguration(s) : ConfigWrite::Differs;
    s.lines.PowerDown();
    // A word 2 that kept LVP on goes on to its verify, which tells why.
    if (config == ConfigWrite::Differs) {
        ConfigFailureEnd(s);
        return;
    }
    if (!Verified(s, CompareFuses)) {
        VerifyFailureEnd(s);
        return;
    }
    SuccessEnd(s);
}

} // namespace vexor::operations
