// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the simulator's part tables match the name of a chip: letters in either case.

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace vexor::sim {

inline bool sameChipName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// The name without a leading "PIC" (in either case), as the 12/14-bit tables hold their names.
inline std::string_view withoutPicPrefix(std::string_view name) {
    if (name.size() > 3 && sameChipName(name.substr(0, 3), "PIC")) name.remove_prefix(3);
    return name;
}

// The row of a part table whose name is name (either case, an optional "PIC" prefix), or
// nullptr.
template <typename Parts>
auto findByChipName(const Parts& parts, std::string_view name) -> decltype(&*std::begin(parts)) {
    name = withoutPicPrefix(name);
    for (const auto& p : parts)
        if (sameChipName(p.name, name)) return &p;
    return nullptr;
}

} // namespace vexor::sim
