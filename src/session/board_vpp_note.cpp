// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/board_vpp_note.h"

#include "catalogue/vpp_note.h"

namespace vexor::session {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void ShowBoardVppNote(Context& c) {
    auto& label = c.window.lblVppNote;
    const auto note = catalogue::BoardVppNote(Trimmed(c.window.panelDevice.caption));
    label.caption = note.value_or(std::string());
    label.visible = note.has_value();
}

bool ConfirmBoardVpp(Context& c) {
    const std::string name = Trimmed(c.window.panelDevice.caption);
    const auto note = catalogue::BoardVppNote(name);
    if (!note) return true;
    if (c.QuietMode) {
        if (c.note) c.note(*note);
        return true;
    }
    if (c.boardVppConfirmed.count(name) != 0) return true;
    const Answer answer = c.frontend.message(*note + ".\nProgramming mode may not be entered reliably. Go on?",
                                             "Vexor 2 Alert", Icon::Exclamation, Buttons::YesNo);
    if (answer != Answer::Yes) return false;
    c.boardVppConfirmed.insert(name);
    return true;
}

} // namespace vexor::session
