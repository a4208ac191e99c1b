// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rules that go by the selected device's name rather than by its catalogue record.

#include <string_view>

#include "catalogue/device_record.h"

namespace vexor::image {

// The name with leading and trailing blanks removed.
std::string_view TrimBlanks(std::string_view name);

bool NameBegins(std::string_view name, std::string_view prefix);

// Whole-name comparison, ignoring leading and trailing blanks.
bool NameIs(std::string_view name, std::string_view whole);

// Parts whose HEX files carry the data-EEPROM section: "16F628", or names beginning "16F8" or "16C8".
bool HasDataEepromSection(std::string_view name);

// First of the four program words the reader copies into the ID words of a 12-bit part, or -1
// when the part keeps its ID words elsewhere. Core type 11 keeps them right after program
// memory; the core-4 parts go by name (0x200 or 0x400).
int TwelveBitIdAddress(std::string_view name, const catalogue::DeviceRecord& device);

// Parts whose configuration word the HEX files keep at word 0xFFF: core type 11 and the
// core-4 names beginning "12C5", "12CE5" or "16C505".
bool TwelveBitConfigInFile(std::string_view name, const catalogue::DeviceRecord& device);

} // namespace vexor::image
