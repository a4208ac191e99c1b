// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board file, board.ini in the program folder (beside vexor2.ini): the waits of a
// programmer board that was measured to need other waits than the defaults. Optional; it
// changes nothing but those waits. One setting per line, "NAME = MILLISECONDS":
//
//   # lines starting with # or ; are comments, blank lines are ignored
//   power_up_ms = 100          supply and programming voltage on, until the first command
//   power_up_18_pin_ms = 100   supply on, until the programming voltage, on 18-pin parts
//   power_off_ms = 250         supply off, until it comes on again
//   level_change_ms = 250      supply level moved, until the part is used at it
//   reset_pulse_ms = 250       step line held low to bring the level back to 5.0 V
//   after_operation_ms = 500   after an operation that did its work
//
// A value is a decimal number of milliseconds (a fraction allowed: 12.5) inside the name's
// range (BoardWaitRange). A line that names no known wait, gives a value that is no number
// or lies outside the range, or gives a wait a second time, is refused with its line number
// and the reason, and that wait keeps its default (or its first value).

#include <string>
#include <string_view>
#include <vector>

#include "hardware/board_waits.h"

namespace vexor::session {

inline constexpr std::string_view BoardFileName = "board.ini";

struct BoardFile {
    hardware::BoardWaits waits;
    bool found = false;                // the file exists (read or refused)
    std::vector<std::string> problems; // one line each: "board.ini line 3: ...", or the file refused
};

// One wait of the file: its name there, where it lives in BoardWaits, and the values it may take.
struct BoardWaitEntry {
    std::string_view name;
    float hardware::BoardWaits::*field;
    float minMs;
    float maxMs;
};
// In the file's order above.
const std::vector<BoardWaitEntry>& BoardWaitEntries();

// The settings of text (the file's contents) over the defaults.
BoardFile ParseBoardFile(std::string_view text);
// The file at path: missing gives the defaults with found false and no problem; a file that
// is no regular file of sane size is refused whole (one problem, the defaults).
BoardFile ReadBoardFile(const std::string& path);

// "  power_up_ms          100\n" ... : every wait and its value, one per line.
std::string BoardWaitsText(const hardware::BoardWaits& waits);

} // namespace vexor::session
