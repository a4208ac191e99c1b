// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_erase.h"

#include <vector>

#include "operations/cycle_wait.h"
#include "operations/enhanced_memory.h"
#include "operations/enhanced_session.h"

namespace vexor::operations {

namespace e = protocols::enhanced;

// An empty result means that no loss was recorded, which is also what the caller gets when the
// part could not be entered or entered again.
CalibrationLosses EnhancedErase(Session& s, bool eraseData) {
    auto& lines = s.lines;
    const auto timing = EnhancedTiming(s);
    const double eraseMs = s.enhanced ? s.enhanced->bulkEraseMs : 5.0;
    if (!EnterForCycles(s)) return {};
    // Must come before the erase: these are the only copies of the old values, from which the
    // losses are reported.
    const std::vector<std::uint16_t> before = EnhancedReadCalibration(s);
    // With the counter in configuration memory the bulk erase takes the user IDs too.
    e::LoadConfiguration(lines, 0x3FFF, timing);
    e::BulkEraseProgram(lines, timing);
    DocumentWait(lines, eraseMs, 10);
    if (eraseData) {
        e::BulkEraseData(lines, timing);
        DocumentWait(lines, eraseMs, 10);
    }
    CalibrationLosses lost;
    // The second reading is made in a newly entered session; if that entry fails, no comparison
    // takes place.
    if (ReenterByKey(s)) {
        const std::vector<std::uint16_t> after = EnhancedReadCalibration(s);
        // A word missing from the second reading counts as lost, and testing the size first keeps
        // the index in range.
        for (std::size_t k = 0; k < before.size(); ++k)
            if (k >= after.size() || after[k] != before[k])
                lost.push_back({catalogue::EnhancedCalibrationAddress + static_cast<std::uint32_t>(k), before[k]});
    }
    lines.PowerDown();
    return lost;
}

// Stops at the first word that is not 3FFFh, leaving the counter on it; after a full blank pass
// the counter is at last + 1.
bool EnhancedReadsBlank(Session& s, int last) {
    const auto timing = EnhancedTiming(s);
    for (int i = 0; i <= last; ++i) {
        s.pacer.poll();
        // Updated every 100 words: with last = 2047, word 1000 gives 48.85, shown as 49.
        if (i % 100 == 0) s.window().Barra.percent = static_cast<int>(RoundHalfEven(100.0 * i / last));
        if (EnhancedReadWord(s) != 0x3FFF) return false;
        e::IncrementAddress(s.lines, timing);
    }
    return true;
}

} // namespace vexor::operations
