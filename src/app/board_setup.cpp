// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/board_setup.h"

#include "session/board_file.h"

namespace vexor::app {

void LoadBoardFile(session::Context& c) {
    const session::BoardFile board = session::ReadBoardFile(c.file(session::BoardFileName));
    c.lines.setBoardWaits(board.waits);
    if (board.problems.empty()) return;
    std::string text = "The board file refused these settings; the waits they name keep their values:";
    for (const auto& problem : board.problems) text += "\n" + problem;
    c.frontend.message(text, "Vexor 2 error", session::Icon::Exclamation);
}

std::string BoardWaitsReport(const std::string& programFolder) {
    const std::string path = session::FolderFile(programFolder, session::BoardFileName);
    const session::BoardFile board = session::ReadBoardFile(path);
    std::string text = board.found ? "Board waits from " + path + " (ms):\n"
                                   : "Board waits (ms), the defaults (there is no " + path + "):\n";
    text += session::BoardWaitsText(board.waits);
    for (const auto& problem : board.problems) text += "Refused: " + problem + '\n';
    return text;
}

} // namespace vexor::app
