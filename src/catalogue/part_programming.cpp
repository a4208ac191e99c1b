#include "catalogue/part_programming.h"

#include "catalogue/part_name.h"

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

} // namespace

std::optional<PartProgramming> FindPartProgramming(std::string_view name) {
    for (const auto& row : kParts)
        if (SamePartName(row.name, name)) return row.values;
    return std::nullopt;
}

} // namespace vexor::catalogue
