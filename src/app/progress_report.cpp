// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/progress_report.h"

#include <ostream>

#include "session/serialization.h"

namespace vexor::app {

ProgressFrontend::~ProgressFrontend() {
    endLine();
}

void ProgressFrontend::begin(std::function<std::string()> header) {
    endLine();
    header_ = std::move(header);
}

void ProgressFrontend::end() {
    header();
    endLine();
    last_.clear();
}

void ProgressFrontend::header() {
    if (!header_) return;
    endLine();
    err_ << header_() << '\n' << std::flush;
    header_ = nullptr;
}

void ProgressFrontend::endLine() {
    if (!openLine_) return;
    err_ << '\n' << std::flush;
    openLine_ = false;
}

void ProgressFrontend::processEvents() {
    report();
    inner_.processEvents();
}

session::Answer ProgressFrontend::message(const std::string& text, const std::string& title, session::Icon icon,
                                          session::Buttons buttons) {
    header();
    if (openLine_) {
        endLine();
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
    header();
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

std::string ProgressHeader(const session::Context& c, std::string_view operation) {
    std::string text(operation);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += " " + (c.window.panelDevice.caption.empty() ? std::string("(no device)") : c.window.panelDevice.caption);
    if (!c.MemoryImage.ImageFile.empty()) text += ", file " + c.MemoryImage.ImageFile;
    if (operation == "program" && c.GivenSerialNumber)
        text += ", serial number " + session::SerialNumberText(*c.GivenSerialNumber, 0);
    return text;
}

} // namespace vexor::app
