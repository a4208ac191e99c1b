// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --check-trace FILE.vcd with /D:PART: a recorded socket trace (Vexor's own --trace, or a
// logic analyser's capture exported as VCD, its channels named with --trace-channels) decoded
// and checked against the part's programming document. Prints every rule the trace breaks
// with its time and what the document asks, the memory the run wrote and the board's
// measured timings. Runs without a window or a port.

#include <iosfwd>

#include "session/options.h"

namespace vexor::app {

// The exit status: 0 when no rule is broken, ExitTraceRuleBroken when one is, ExitUsage for a
// part the check has no rules for, ExitFileNotFound for a trace that cannot be read or holds
// nothing to check.
int RunTraceCheck(const session::Options& options, std::ostream& out, std::ostream& err);

} // namespace vexor::app
