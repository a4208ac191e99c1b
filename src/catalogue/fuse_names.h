// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration-bit names of a device: one configuration-name line of the catalogue.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::catalogue {

// Entry i names bit i of the configuration word. Entries 0-15 come from one line (entry 15
// the line's first word, entry 14 its family number); entries 16-20 stay empty.
using FuseNameTable = std::array<std::string, 21>;

// Stores the blank-separated words of one line from entry 15 downwards (word k in entry
// 16 - k). Words below entry 0 are dropped; a last word with no blank after it is stored only
// when its entry is above 0. Entries the line does not reach keep their contents.
void StoreConfigNameWords(std::string_view line, FuseNameTable& table);

// Numeric value of a table entry as the family number is read: leading decimal digits,
// 0 when the text does not start with a number.
std::int32_t LeadingNumber(std::string_view text);

// Clears entries 0-15 and parityMode, then reads non-comment lines into the table until
// entry 14 reads as family or the file ends. parityMode becomes 1 when the last line read
// ends with "P P". With family 0 nothing is read. Returns false when the catalogue is missing
// (the table is then cleared and parityMode 0).
bool LoadFuseNames(const std::filesystem::path& file, std::int16_t family, FuseNameTable& table,
                   std::int16_t& parityMode);

// The same search over lines already in memory.
void LoadFuseNamesFromLines(const std::vector<std::string>& lines, std::int16_t family, FuseNameTable& table,
                            std::int16_t& parityMode);

} // namespace vexor::catalogue
