// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory a checked run wrote, as text: each region of the part (program memory, ID
// locations, configuration, data EEPROM) in rows of consecutive addresses, in the part's own
// addressing (word addresses on the 12- and 14-bit parts, byte addresses on PIC18 and serial
// EEPROMs).

#include <string>

#include "wire/part_rules.h"
#include "wire/wire_checks.h"

namespace vexor::wire {

std::string DescribeWrittenMemory(const WireReport& report, const PartRules& part);

} // namespace vexor::wire
