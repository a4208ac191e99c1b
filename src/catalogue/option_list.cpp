// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/option_list.h"

#include "catalogue/catalogue_file.h"

namespace vexor::catalogue {

std::string OptionKey(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

namespace {

std::string OptionText(const std::string& line) {
    return line.size() > 5 ? line.substr(5) : std::string();
}

} // namespace

std::vector<std::string> OptionListFromLines(const std::vector<std::string>& lines, std::string_view key) {
    std::vector<std::string> texts;
    std::size_t i = 0;
    while (i < lines.size() && !LineStartsWithKey(lines[i], key)) ++i;
    for (; i < lines.size() && LineStartsWithKey(lines[i], key); ++i) texts.push_back(OptionText(lines[i]));
    return texts;
}

std::optional<std::vector<std::string>> LoadOptionList(const std::filesystem::path& file, std::string_view key) {
    const auto lines = ReadCatalogueLines(file);
    if (!lines) return std::nullopt;
    return OptionListFromLines(*lines, key);
}

} // namespace vexor::catalogue
