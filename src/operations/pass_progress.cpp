// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pass_progress.h"

#include <algorithm>

namespace vexor::operations {

PassProgress::PassProgress(Session& session, int step, int end)
    : session_(session), step_(step < 1 ? 1 : step), end_(end) {
    session_.window().Barra.percent = 0;
}

void PassProgress::at(int address) {
    session_.pacer.poll();
    if (address % step_ != 0 && address != end_) return;
    // A loop over a single address (end 0) is complete at once rather than a division by zero.
    const long percent = end_ <= 0 ? 100 : RoundHalfEven(100.0 * address / end_);
    session_.window().Barra.percent = static_cast<int>(std::clamp(percent, 0L, 100L));
    if (address == end_) session_.context.frontend.processEvents();
}

} // namespace vexor::operations
