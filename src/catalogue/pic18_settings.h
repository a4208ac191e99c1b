// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration settings of the PIC18 parts, from the catalogue's G18 and C18 lines: for
// each setting its configuration byte, its bits, the caption of its list and the choices. The
// window's PIC18 frame shows one list per setting of the selected part.
//
//   G18 <group> <part> <part> ...
//   C18 <groups> <byte> <mask> <caption>|<values> <text>|<values> <text> ...
//
// A part's settings are the C18 lines that name one of its groups (groups joined by /), in file
// order. A line that does not read as described is left out; nothing the file holds makes a
// reader go outside its strings.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::catalogue {

struct Pic18Choice {
    std::string text;
    // The setting's values that mean this choice, counted from the mask's lowest bit; the first
    // is written when the choice is made. Never empty.
    std::vector<std::uint8_t> values;
};

struct Pic18Setting {
    std::string caption;
    std::size_t byte = 0;  // 0 for CONFIG1L (300000h) .. 13 for CONFIG7H (30000Dh)
    std::uint8_t mask = 0; // the setting's bits in that byte, never 0
    std::vector<Pic18Choice> choices;
};

// The settings of `part` ("18F452", compared without regard to case) in the catalogue lines.
std::vector<Pic18Setting> Pic18SettingsFromLines(const std::vector<std::string>& lines, std::string_view part);
// The same from the catalogue file; nullopt when it cannot be read.
std::optional<std::vector<Pic18Setting>> LoadPic18Settings(const std::filesystem::path& file, std::string_view part);

// The configuration byte's index for its name: "1L" -> 0 .. "7H" -> 13; nullopt for any other.
std::optional<std::size_t> Pic18ConfigByteIndex(std::string_view name);

} // namespace vexor::catalogue
