// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of the program and data lists: eight values per line after the line's first
// address, in upper-case hexadecimal, each value followed by one blank.
//
//   program: "03F8: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF "  (at least 4 digits each)
//   data:    "38: FF FF FF FF FF FF FF FF "                    (at least 2 digits each)
//
// A value with more digits is shown with all of them.

#include <cstdint>
#include <string>
#include <vector>

#include "image/memory_image.h"

namespace vexor::image {

// The program list for a device whose last program address is lastProgramAddress: lines for
// a = 0, 8, 16, ... while a <= n - 7, where n is the last address, or 511 when it is 0 (no
// device). Lines never reach beyond ProgramWords.
std::vector<std::string> ProgramViewLines(const MemoryImage& image, std::uint32_t lastProgramAddress);

// The last program address the program list shows (the 511 of "no device" included).
std::uint32_t ProgramViewLast(std::uint32_t lastProgramAddress);

// The data list for a data-EEPROM size value m (the device's last data address): lines for
// a = 0, 8, 16, ... while a <= m - 1; 0 gives no lines. Lines never reach beyond DataBytes.
std::vector<std::string> DataViewLines(const MemoryImage& image, std::uint32_t lastDataAddress);

// The data list of a PIC18 part: its data EEPROM (Pic18.Data) up to and including
// lastDataAddress, eight bytes a line; 0 gives no lines. The addresses are as wide as the last
// line's (at least 2 digits): "0F8: " on a part of 1024 bytes.
std::vector<std::string> Pic18DataViewLines(const MemoryImage& image, std::uint32_t lastDataAddress);

// Upper-case hexadecimal, left-padded with "0" to at least `digits` digits.
std::string PaddedHex(std::uint32_t value, int digits);

} // namespace vexor::image
