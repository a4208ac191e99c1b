// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one copy of what is to be programmed into, or was read out of, a device.

#include <array>
#include <cstdint>
#include <string>

#include "image/pic18_memories.h"

namespace vexor::image {

struct MemoryImage {
    static constexpr std::size_t ProgramSize = 65537; // indices 0..65536
    static constexpr std::size_t DataSize = 257;      // indices 0..256
    static constexpr std::size_t CycleSize = 16386;   // indices 0..16385

    // One word per word address (PICs), or one byte per byte address (serial EEPROMs, BIN files).
    std::array<std::int32_t, ProgramSize> ProgramWords{};
    std::array<std::int16_t, DataSize> DataBytes{};
    std::array<std::int32_t, 4> IdWords{};
    std::int32_t ConfigWord = 0;
    // The second configuration word (2008h) of the parts that have one; erased otherwise.
    std::int32_t ConfigWord2 = 0x3FFF;
    std::array<std::int16_t, CycleSize> CycleTable{};
    std::string ImageFile;
    std::string ImageFileTime;

    // ID locations, configuration bytes and data EEPROM of a PIC18 part.
    Pic18Memories Pic18;
};

} // namespace vexor::image
