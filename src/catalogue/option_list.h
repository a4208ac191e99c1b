// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Option lists of the catalogue: oscillator modes (OSCn) and write-protection ranges (WRTn).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::catalogue {

// "OSC" or "WRT" followed by the number in decimal: OptionKey("OSC", 10) is "OSC10".
std::string OptionKey(std::string_view prefix, int number);

// The texts (each line without its first five characters) of the run of lines that begin
// with key, starting at the first such line. An unknown key gives an empty list; nullopt
// when the catalogue is missing.
std::optional<std::vector<std::string>> LoadOptionList(const std::filesystem::path& file, std::string_view key);

// The same over lines already in memory.
std::vector<std::string> OptionListFromLines(const std::vector<std::string>& lines, std::string_view key);

} // namespace vexor::catalogue
