// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readers for the fixed-column fields of a device line. Columns are counted from 1; columns
// beyond the end of the line read as absent, so a short line gives empty fields.

#include <cstdint>
#include <string_view>

namespace vexor::catalogue {

// Characters first..last (1-based, inclusive) of line, clipped to the line.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last);

// Unsigned hexadecimal up to the first character that is not a hex digit; blanks are skipped.
std::uint32_t ReadHexField(std::string_view field);

// Decimal integer up to the first character that is not part of a number; blanks are
// skipped, an optional sign is accepted, a field of blanks is 0. Saturates instead of
// overflowing.
std::int32_t ReadDecimalField(std::string_view field);

// Decimal number with an optional fraction (2.5, 5.5, 6.0); blanks are skipped.
float ReadVoltageField(std::string_view field);

} // namespace vexor::catalogue
