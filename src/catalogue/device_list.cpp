// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/device_list.h"

#include "catalogue/catalogue_file.h"

namespace vexor::catalogue {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// One comma-separated field starting at pos; pos ends on the delimiter (comma or line end) or
// at the end of the text.
std::string ReadField(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    std::string field;
    if (pos < text.size() && text[pos] == '"') {
        ++pos;
        while (pos < text.size() && text[pos] != '"' && !IsLineEnd(text[pos])) field.push_back(text[pos++]);
        if (pos < text.size() && text[pos] == '"') ++pos;
        while (pos < text.size() && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos; // text after the quote
        return field;
    }
    while (pos < text.size() && text[pos] != ',' && !IsLineEnd(text[pos])) field.push_back(text[pos++]);
    return field;
}

bool IsDeviceField(std::string_view field) {
    if (field.size() < 3) return false;
    std::string head(field.substr(0, 3));
    for (char& c : head)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return head == "PIC" || head == "EEP";
}

} // namespace

std::vector<std::string> ListDeviceNamesInText(std::string_view text) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string field = ReadField(text, pos);
        // Step over the delimiter: a comma, or one line end (CR LF counts as one).
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
        }
        if (!IsDeviceField(field)) continue;
        const std::size_t blank = field.find(' ', 3);
        // A field without a blank is no valid entry; its name is taken to the field's end.
        names.push_back(blank == std::string::npos ? field.substr(3) : field.substr(3, blank - 3 + 1));
    }
    return names;
}

std::optional<std::vector<std::string>> ListDeviceNames(const std::filesystem::path& file) {
    const auto text = ReadCatalogueText(file);
    if (!text) return std::nullopt;
    return ListDeviceNamesInText(*text);
}

} // namespace vexor::catalogue
