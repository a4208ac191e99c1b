// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/hex16_to_8.h"

namespace vexor::image {

static_assert(Hex16To8Words <= MemoryImage::CycleSize);
static_assert(2 * Hex16To8ConvertedWords <= MemoryImage::ProgramSize);

void ConvertHex16To8(MemoryImage& image) {
    for (std::size_t j = 0; j < Hex16To8Words; ++j)
        image.CycleTable[j] = static_cast<std::int16_t>(static_cast<std::uint16_t>(image.ProgramWords[j]));
    // Entries 2j and 2j + 1 lie at or above j, and every word above j has already been split:
    // word j is still in place when it is read.
    for (std::size_t j = Hex16To8ConvertedWords; j-- > 0;) {
        const auto word = static_cast<std::uint16_t>(image.ProgramWords[j]);
        image.ProgramWords[2 * j] = word & 0xFF;
        image.ProgramWords[2 * j + 1] = word >> 8;
    }
}

} // namespace vexor::image
