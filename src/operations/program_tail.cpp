// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/program_tail.h"

#include "catalogue/config_word.h"
#include "operations/compare.h"
#include "operations/write_fuses.h"

namespace vexor::operations {

bool ConfigProtectsNothing(const Session& s) {
    const auto& w = s.window();
    if (w.CP0.on.checked || w.CP1.on.checked) return false;
    // Without the part's configuration names nothing tells where its protection bits are.
    bool named = false;
    for (const char* name : {"CP", "CP0", "CP1", "CPC", "CPD"}) {
        const std::int16_t mask = catalogue::FuseMask(s.context.FuseNameTable, name);
        named = named || mask != 0;
        // Protection is on where its bits are programmed (0).
        if (catalogue::OptionHoldsOn(s.image().ConfigWord, mask, 0)) return false;
    }
    return named;
}

PassResult FusesAndVerify(Session& s, const TailPlan& plan) {
    auto& c = s.context;
    const auto failedAt = [&] { return PassResult::writeFailure(s.differingAt.value_or(plan.fallbackAddress)); };
    const auto writeFuses = [&] {
        if (!s.fusesWritten) s.fusesWritten = WriteFuses(s, plan.savedBandGap);
        return *s.fusesWritten || !plan.configFailureCounts;
    };
    if (!plan.verify) return writeFuses() ? PassResult::success() : PassResult::configFailure();

    const auto levels = VerifyLevels(s);
    const bool twelveBit = catalogue::IsTwelveBit(s.core);
    if (ConfigProtectsNothing(s)) {
        if (!writeFuses()) return PassResult::configFailure();
        for (const auto level : levels) {
            // The 12-bit configuration word is read where the entry puts the counter, before
            // the compare steps on to program memory.
            if (twelveBit) {
                CompareFuses(s, level);
                if (c.VerifyFailed) return failedAt();
            }
            CompareProgram(s, level);
            if (c.VerifyFailed) return failedAt();
            if (!twelveBit) {
                CompareFuses(s, level);
                if (c.VerifyFailed) return failedAt();
            }
        }
        s.verified = true;
        return PassResult::success();
    }
    for (const auto level : levels) {
        CompareProgram(s, level);
        if (c.VerifyFailed) return failedAt();
    }
    if (!writeFuses()) return PassResult::configFailure();
    for (const auto level : levels) {
        CompareFuses(s, level);
        if (c.VerifyFailed) return failedAt();
    }
    s.verified = true;
    return PassResult::success();
}

} // namespace vexor::operations
