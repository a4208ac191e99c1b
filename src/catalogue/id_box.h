// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of an ID box of the fuse panel.

#include <cstdint>
#include <string>

namespace vexor::catalogue {

// Upper-case hexadecimal without leading zeros ("0" for zero).
std::string HexNoLeadingZeros(std::uint32_t value);

} // namespace vexor::catalogue
