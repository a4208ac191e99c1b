// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory the decoded writes rebuilt, against the programmed file's bytes in the standard
// HEX layout: word address x 2 on the 12- and 14-bit parts (configuration at its own address,
// data EEPROM from word 2100h), byte addresses on PIC18 and serial EEPROMs.

#include <cstdint>
#include <map>

#include "wire/wire_checks.h"

namespace vexor::wire {

using HexBytes = std::map<std::uint32_t, std::uint8_t>;

void CheckWrittenMemory(const HexBytes& file, const PartRules& part, WireReport& report);

} // namespace vexor::wire
