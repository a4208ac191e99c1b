// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/fuse_names.h"

#include "catalogue/catalogue_file.h"

#include <limits>

namespace vexor::catalogue {

void StoreConfigNameWords(std::string_view line, FuseNameTable& table) {
    int index = 15;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ') ++pos;
        const bool blankFollows = pos < line.size();
        const bool store = blankFollows ? index >= 0 : index > 0;
        if (store) table[static_cast<std::size_t>(index)] = std::string(line.substr(start, pos - start));
        --index;
        if (index < 0 && !blankFollows) break;
    }
}

std::int32_t LeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        if (value < std::numeric_limits<std::int32_t>::max()) value = value * 10 + (text[pos] - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

bool EndsWithParityMarker(std::string_view line) {
    return line.size() >= 3 && line.substr(line.size() - 3) == "P P";
}

void ClearNames(FuseNameTable& table, std::int16_t& parityMode) {
    parityMode = 0;
    for (std::size_t i = 0; i <= 15; ++i) table[i].clear();
}

} // namespace

void LoadFuseNamesFromLines(const std::vector<std::string>& lines, std::int16_t family, FuseNameTable& table,
                            std::int16_t& parityMode) {
    ClearNames(table, parityMode);
    const std::string* lastRead = nullptr;
    std::size_t next = 0;
    while (next < lines.size() && LeadingNumber(table[14]) != family) {
        // Comment lines take no part in the search.
        while (next < lines.size() && !lines[next].empty() && lines[next].front() == ';') ++next;
        if (next >= lines.size()) break;
        lastRead = &lines[next++];
        StoreConfigNameWords(*lastRead, table);
    }
    if (lastRead != nullptr && EndsWithParityMarker(*lastRead)) parityMode = 1;
}

bool LoadFuseNames(const std::filesystem::path& file, std::int16_t family, FuseNameTable& table,
                   std::int16_t& parityMode) {
    const auto lines = ReadCatalogueLines(file);
    if (!lines) {
        ClearNames(table, parityMode);
        return false;
    }
    LoadFuseNamesFromLines(*lines, family, table, parityMode);
    return true;
}

} // namespace vexor::catalogue
