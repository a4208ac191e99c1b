// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/text_file.h"

#include "files/replace_file.h"

namespace vexor::session {

std::string WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string contents;
    for (const auto& line : lines) {
        contents += line;
        contents += "\r\n";
    }
    return files::ReplaceFileContents(path, contents);
}

} // namespace vexor::session
