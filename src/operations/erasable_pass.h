// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program passes of the erasable 14-bit families: the word loop (families 1 and 8), the
// pair loop (6), the block loop (9, 10) and the rows of family 12, the data-memory pass when "Write EE Data" is ticked,
// and the tail: ID words, verify, configuration word, configuration verify. These families
// always verify; "Turbo Mode" has no effect on them.

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

// Called with the device powered and its address counter at 0.
PassResult ErasablePass(Session& session);

} // namespace vexor::operations
