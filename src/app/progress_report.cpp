#include "app/progress_report.h"

#include <ostream>

namespace vexor::app {

ProgressFrontend::~ProgressFrontend() {
    if (openLine_) err_ << '\n' << std::flush;
}

void ProgressFrontend::processEvents() {
    report();
    inner_.processEvents();
}

session::Answer ProgressFrontend::message(const std::string& text, const std::string& title, session::Icon icon,
                                          session::Buttons buttons) {
    if (openLine_) {
        err_ << '\n' << std::flush;
        openLine_ = false;
        last_.clear();
    }
    return inner_.message(text, title, icon, buttons);
}

void ProgressFrontend::report() {
    if (!window_) return;
    const auto& w = *window_;
    const bool shown = w.txtStatus.visible && !w.txtStatus.caption.empty();
    if (!shown && !w.Barra.visible) return;
    std::string line = shown ? w.txtStatus.caption : std::string();
    if (w.Barra.visible) line += (line.empty() ? "" : " ") + std::to_string(w.Barra.percent) + "%";
    if (line == last_) return;
    if (terminal_) {
        // Blanks over the rest of a longer line printed before.
        const std::size_t pad = last_.size() > line.size() ? last_.size() - line.size() : 0;
        err_ << '\r' << line << std::string(pad, ' ') << std::flush;
        openLine_ = true;
    } else {
        err_ << line << '\n' << std::flush;
    }
    last_ = std::move(line);
}

} // namespace vexor::app
