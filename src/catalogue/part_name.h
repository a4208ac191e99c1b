// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-part tables name their rows by catalogue name; a name given by the user or read from
// the catalogue may carry blanks around it and any case.

#include <string_view>

namespace vexor::catalogue {

// True when given, without blanks at either end and without a leading "PIC", is the row name
// in any letter case.
bool SamePartName(std::string_view row, std::string_view given);

} // namespace vexor::catalogue
