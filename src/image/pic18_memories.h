// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PIC18 memories beside program memory, as a HEX file and the device hold them: ID
// locations at 200000h, configuration bytes at 300000h and data EEPROM at F00000h.

#include <array>
#include <cstdint>

namespace vexor::image {

struct Pic18Memories {
    static constexpr std::uint32_t IdAddress = 0x200000;
    static constexpr std::uint32_t ConfigAddress = 0x300000;
    static constexpr std::uint32_t DataAddress = 0xF00000;
    static constexpr std::size_t IdBytes = 8;
    static constexpr std::size_t ConfigBytes = 14;
    static constexpr std::size_t DataBytes = 1024; // the largest data EEPROM of the PIC18 parts

    std::array<std::uint8_t, IdBytes> Ids = Erased<IdBytes>();
    std::array<std::uint8_t, ConfigBytes> Config = Erased<ConfigBytes>();
    std::array<std::uint8_t, DataBytes> Data = Erased<DataBytes>();
    // The configuration came from a file's records or from the device: only then is it
    // written, verified and saved. A file without it leaves the part's configuration alone.
    bool ConfigKnown = false;
    // Bit n set: configuration byte n came from the file's records.
    std::uint16_t ConfigGiven = 0;

    template <std::size_t N> static constexpr std::array<std::uint8_t, N> Erased() {
        std::array<std::uint8_t, N> bytes{};
        bytes.fill(0xFF);
        return bytes;
    }
    void Clear() { *this = Pic18Memories{}; }
};

} // namespace vexor::image
