// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress of one loop over the addresses 0..end on Barra: updated at every step-th
// address and at the last one, to address / end x 100 %. A pass starts the bar at 0 %; the
// addresses of a loop only grow, so within one pass the bar never goes back. The last
// address lets the user interface process its events: a pass shows its end before the next
// step's caption replaces it, however quickly the part took it.

#include "operations/session.h"

namespace vexor::operations {

class PassProgress {
public:
    // step: the loop's progress step (ProgressStep of the pass); end: the loop's last address.
    PassProgress(Session& session, int step, int end);
    // Called at every address of the loop.
    void at(int address);

private:
    Session& session_;
    int step_;
    int end_;
};

} // namespace vexor::operations
