// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"

#include "files/input_file.h"

namespace vexor::catalogue {

std::vector<std::string> SplitCatalogueLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false; // characters seen since the last line end
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(current);
    return lines;
}

std::optional<std::string> ReadCatalogueText(const std::filesystem::path& file) {
    files::InputFile read = files::ReadInputFile(file.string(), LargestCatalogueFile);
    if (read.status != files::InputStatus::Read) return std::nullopt;
    return std::move(read.contents);
}

std::optional<std::vector<std::string>> ReadCatalogueLines(const std::filesystem::path& file) {
    const auto text = ReadCatalogueText(file);
    if (!text) return std::nullopt;
    return SplitCatalogueLines(*text);
}

bool LineStartsWithKey(std::string_view line, std::string_view key) {
    if (line.size() < key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != key[i]) return false;
    }
    return true;
}

} // namespace vexor::catalogue
