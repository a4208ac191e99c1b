// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/part_name.h"

namespace vexor::catalogue {

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "PIC" in any case: the catalogue's key prefix, which a table's row names leave out.
bool SamePrefix(std::string_view name) {
    return Upper(name[0]) == 'P' && Upper(name[1]) == 'I' && Upper(name[2]) == 'C';
}

} // namespace

bool SamePartName(std::string_view row, std::string_view given) {
    while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
    while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
    if (given.size() > 3 && !(row.size() > 3 && SamePrefix(row)) && SamePrefix(given)) given.remove_prefix(3);
    if (row.size() != given.size()) return false;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (Upper(row[i]) != Upper(given[i])) return false;
    return true;
}

} // namespace vexor::catalogue
