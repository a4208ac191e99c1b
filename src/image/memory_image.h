#pragma once
// The one copy of what is to be programmed into, or was read out of, a device.

#include <array>
#include <cstdint>
#include <string>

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
    std::array<std::int16_t, CycleSize> CycleTable{};
    std::string ImageFile;
    std::string ImageFileTime;

    // Kept by the program-file reader for its configuration-missing check on PIC18-sized devices:
    // one byte per configuration address 0x300000..0x30000B and 0x30000E..0x30000F. A load that
    // blanks the image sets them to 0xFF; TIF loads and calibration loads leave them as they are.
    std::array<std::uint8_t, 14> Pic18ConfigRecord{};
};

} // namespace vexor::image
