// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer board's waits at start-up and in the --version --verbose report, from the
// board file of the program folder (session/board_file.h).

#include <string>

#include "session/context.h"

namespace vexor::app {

// Reads board.ini of the program folder into the lines' waits. Settings the file refuses are
// told in one message (title "Vexor 2 error"; in an unattended run on standard error) and
// keep their defaults; a missing file is no error.
void LoadBoardFile(session::Context& context);

// Where the waits come from and every wait in force, one per line, then what the file
// refused:
//   Board waits from /home/ann/.config/vexor/board.ini (ms):
//     power_up_ms          100
//     ...
std::string BoardWaitsReport(const std::string& programFolder);

} // namespace vexor::app
