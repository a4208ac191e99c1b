#pragma once
// "HEX16 to 8": splits an image of 16-bit words (as the HEX reader fills it) into one byte per
// entry, the form the serial-EEPROM operations take.

#include "image/memory_image.h"

namespace vexor::image {

inline constexpr std::size_t Hex16To8Words = 8192;

// Words 0..8191 are copied into CycleTable (scratch; its cycle counts are lost), then entry 2j
// gets the low byte and 2j + 1 the high byte of word j. Entries 16384 and above are unchanged.
// The caller rebuilds the program list.
void ConvertHex16To8(MemoryImage& image);

} // namespace vexor::image
