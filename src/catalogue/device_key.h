// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key under which a device name is looked up in the catalogue.

#include <string>
#include <string_view>

namespace vexor::catalogue {

// "PIC" followed by the name when the name starts with "1" (12..., 14000, 16..., 18...),
// otherwise "EEP" followed by the name (24C04, AT24C256, ...). The name is not upper-cased.
std::string DeviceKey(std::string_view name);

} // namespace vexor::catalogue
