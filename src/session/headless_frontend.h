// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frontend of unattended runs with no display. A message with only an OK button is told
// on the error stream and the run goes on; a question, an input box or a file dialog needs
// an answer nobody can give, so it is told there and the run ends (ProgramEnd, status 1)
// rather than hanging or going on as if answered. Sound and events do nothing.

#include <iosfwd>

#include "session/frontend.h"

namespace vexor::session {

class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(std::ostream& err) : err_(err) {}

    Answer message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<std::string> openFile(const FileDialog& dialog) override;
    std::optional<std::string> saveFile(const FileDialog& dialog) override;
    void playSound(const std::string&) override {}
    void processEvents() override {}
    bool shiftHeld() override { return false; }

private:
    [[noreturn]] void unanswerable(const std::string& what);

    std::ostream& err_;
};

} // namespace vexor::session
