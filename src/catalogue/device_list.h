// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device list: every device name of the catalogue in file order.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::catalogue {

// Reads the file field by field the way comma-separated text is read (a field ends at a
// comma or at a line end, leading blanks are skipped, surrounding double quotes removed).
// Every field whose first three characters, upper-cased, are "PIC" or "EEP" adds the text
// from its 4th character through its first blank (the blank included). A comment line with
// a comma followed by such text therefore adds an entry too. nullopt: catalogue missing.
std::optional<std::vector<std::string>> ListDeviceNames(const std::filesystem::path& file);

// The same reading applied to text already in memory.
std::vector<std::string> ListDeviceNamesInText(std::string_view text);

} // namespace vexor::catalogue
