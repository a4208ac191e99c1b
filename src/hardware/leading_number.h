// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numeric value at the start of a text, as the entry boxes read it: leading blanks are
// skipped, then an optional sign, digits with an optional decimal point and an optional
// exponent. A text that does not start with a number is 0.

#include <string_view>

namespace vexor::hardware {

double LeadingNumber(std::string_view text);

} // namespace vexor::hardware
