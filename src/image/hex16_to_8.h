// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "HEX16 to 8": splits an image of 16-bit words (as a PIC's file fills it) into one byte per
// entry, the form the serial-EEPROM operations take.

#include "image/memory_image.h"

namespace vexor::image {

// Words copied into CycleTable, which the statistics view then shows (its cycle counts are lost).
inline constexpr std::size_t Hex16To8Words = 8192;
// Words converted: the whole 64 KB byte image (entries 0..65535).
inline constexpr std::size_t Hex16To8ConvertedWords = (MemoryImage::ProgramSize - 1) / 2;

// Words 0..8191 are copied into CycleTable; then for every word j of 0..32767 entry 2j gets its
// low byte and 2j + 1 its high byte (each word taken as an unsigned 16-bit value). Entry 65536
// is unchanged. The words are split from the top down, so each is read before its entry is
// overwritten and no scratch table limits the size. The caller rebuilds the program list.
void ConvertHex16To8(MemoryImage& image);

} // namespace vexor::image
