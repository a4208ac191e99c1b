// SPDX-License-Identifier: GPL-3.0-or-later
// The board file as start-up reads it: any bytes in board.ini. Every wait that comes out lies
// inside its name's range, and every refused line is told.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "session/board_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vexor::session::BoardFile file = vexor::session::ParseBoardFile(text);
    const vexor::hardware::BoardWaits defaults;
    for (const auto& entry : vexor::session::BoardWaitEntries()) {
        const float value = file.waits.*(entry.field);
        if (value == defaults.*(entry.field)) continue;
        if (!(value >= entry.minMs && value <= entry.maxMs)) std::abort();
    }
    for (const auto& problem : file.problems)
        if (problem.rfind("board.ini line ", 0) != 0 || problem.size() > 300) std::abort();
    return 0;
}
