#include "catalogue/part_programming.h"

#include <utility>

namespace vexor::catalogue {

namespace {

struct Row {
    std::string_view name;
    PartProgramming values;
};

// One row per part, grouped by programming document. A part without a row keeps the
// family's values of the operations that program it.
constexpr Row kParts[] = {
    {"", {}}, // no part has an empty name: keeps the table non-empty until the first rows
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::optional<PartProgramming> FindPartProgramming(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const auto& row : kParts)
        if (SameName(row.name, name)) return row.values;
    return std::nullopt;
}

} // namespace vexor::catalogue
