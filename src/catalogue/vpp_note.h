// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programming voltage a part's document allows, as the window and the parts list show it,
// and the note for the parts whose documents allow less than the programmer's 13 V.

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/part_programming.h"

namespace vexor::catalogue {

// "12.75-13.25 V", "VDD + 4.0 to 12.5 V"; empty when the range is not given.
std::string VppRangeText(const VppRange& range);

// The document and VPP range of a 12/14-bit or PIC18 part; nullopt for a part neither table holds.
struct PartVpp {
    std::string document; // with its revision
    VppRange range;
};
std::optional<PartVpp> FindPartVpp(std::string_view name);

// "VPP 10-12 V by DS41287C; this board gives 13 V" for a part whose document's VPP maximum lies
// below the programmer's 13 V; nullopt for every other part.
std::optional<std::string> BoardVppNote(std::string_view name);

} // namespace vexor::catalogue
