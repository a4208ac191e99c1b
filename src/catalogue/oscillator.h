// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oscillator list: which configuration bits an entry of the list sets, and which entry a
// word shows. The layout of the bits follows OscCalMode.

#include <cstdint>

namespace vexor::catalogue {

// Selecting entry index of a list with entryCount entries. OscCalMode 5 or 10: three bits,
// the third at bit 4 (bits 0, 1 and 4 are replaced). Otherwise the entry count minus one is
// the mask of the oscillator bits and the index their value. An index outside the list
// changes nothing and returns false.
bool SelectOscillator(std::int32_t& word, std::uint16_t configMask, std::int16_t oscCalMode, int index, int entryCount);

// The entry a word shows: OscCalMode 1 or 2: word AND 3; 3 or 7: AND 7; 4: AND 1; 5 or 10:
// (word AND 3) plus 4 when bit 4 is set; any other mode: 0.
int OscillatorIndex(std::int32_t word, std::int16_t oscCalMode);

} // namespace vexor::catalogue
