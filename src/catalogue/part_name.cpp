#include "catalogue/part_name.h"

namespace vexor::catalogue {

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool SamePartName(std::string_view row, std::string_view given) {
    while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
    while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
    if (row.size() != given.size()) return false;
    for (std::size_t i = 0; i < row.size(); ++i)
        if (Upper(row[i]) != Upper(given[i])) return false;
    return true;
}

} // namespace vexor::catalogue
