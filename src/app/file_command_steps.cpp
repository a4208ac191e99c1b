// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_command_steps.h"

#include "image/file_paths.h"

namespace vexor::app {

std::optional<std::string> ChosenName(std::optional<std::string> answer) {
    if (!answer || answer->empty()) return std::nullopt;
    return answer;
}

void RememberFolder(session::Context& c, const std::string& path) {
    if (auto folder = image::FolderOf(path)) c.settings.LastFolder = std::move(*folder);
}

void TellWriteFailure(session::Context& c, const std::string& path, const std::string& why) {
    c.frontend.message("File " + path + " could not be written: " + why, "Vexor 2 error", session::Icon::Critical);
}

} // namespace vexor::app
