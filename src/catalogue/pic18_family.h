#pragma once
// What each PIC18 part needs from its programmer, as its flash programming document gives it:
// the write-buffer size, the implemented bits of the configuration bytes, the data EEPROM size,
// the device ID and the timings of the programming hold, the discharge after it and the bulk
// erase. One row per part, each naming its document.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexor::catalogue {

inline constexpr std::size_t Pic18ConfigBytes = 14; // CONFIG1L (300000h) .. CONFIG7H (30000Dh)

struct Pic18Part {
    std::string_view name;     // "18F452"
    std::string_view document; // the maker's programming document, e.g. "DS39576"
    std::uint16_t writeBufferBytes = 8;
    std::uint16_t dataEepromBytes = 256;
    std::uint16_t deviceId = 0; // DEVID2:DEVID1 at 3FFFFFh:3FFFFEh, revision bits 4:0 cleared
    // Implemented bits of CONFIG1L..CONFIG7H; a file's other bits are masked off.
    std::array<std::uint8_t, Pic18ConfigBytes> configMask{};
    double programHoldUs = 1000; // P9: CLOCK high on the fourth clock of the NOP after 1111
    double dischargeUs = 5;      // P10: after that clock falls, before the next clock
    double bulkEraseMs = 5;      // P11: bulk erase before the next command
};

// The row of a part, by its catalogue name compared case-insensitively without blanks.
const Pic18Part* FindPic18Part(std::string_view name);

} // namespace vexor::catalogue
