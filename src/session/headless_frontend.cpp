// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/headless_frontend.h"

#include <ostream>

#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::session {

namespace {

std::string Titled(const std::string& title, const std::string& text) {
    return title.empty() ? text : title + ": " + text;
}

} // namespace

Answer HeadlessFrontend::message(const std::string& text, const std::string& title, Icon, Buttons buttons) {
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
        unanswerable(Titled(title, text) + " (--yes answers Yes)");
    if (buttons != Buttons::Ok) unanswerable(Titled(title, text));
    err_ << Titled(title, text) << '\n';
    return Answer::Ok;
}

std::optional<std::string> HeadlessFrontend::input(const std::string& prompt, const std::string& title,
                                                   const std::string&) {
    unanswerable(Titled(title, prompt));
}

std::optional<std::string> HeadlessFrontend::openFile(const FileDialog& dialog) {
    unanswerable(Titled("Open", dialog.title));
}

std::optional<std::string> HeadlessFrontend::saveFile(const FileDialog& dialog) {
    unanswerable(Titled("Save", dialog.title));
}

void HeadlessFrontend::unanswerable(const std::string& what) {
    const std::string line = what + " (no display to answer it on; the run ends)";
    err_ << line << '\n' << std::flush;
    throw ProgramEnd(ExitNoAnswer, line);
}

} // namespace vexor::session
