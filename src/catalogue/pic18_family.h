#pragma once
// What each PIC18 part needs from its programmer, as its flash programming document gives it:
// the write-buffer size, the bulk erase keys, the implemented bits and factory values of the
// configuration bytes, the data EEPROM size, the device ID and the timings of the programming
// hold, the discharge after it and the bulk erase. One row per part, each naming its document.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/part_programming.h"

namespace vexor::catalogue {

inline constexpr std::size_t Pic18ConfigBytes = 14; // CONFIG1L (300000h) .. CONFIG7H (30000Dh)

struct Pic18Part {
    std::string_view name;     // "18F452"
    std::string_view document; // the maker's programming document, e.g. "DS39576"
    std::string_view revision; // the revision at hand, e.g. "B"
    std::string_view cited{};  // where each value stands in the document
    std::uint16_t writeBufferBytes = 8;
    std::uint16_t dataEepromBytes = 256;
    std::uint16_t deviceId = 0; // DEVID2:DEVID1 at 3FFFFFh:3FFFFEh, revision bits 4:0 cleared
    // Implemented bits of CONFIG1L..CONFIG7H; a file's other bits are masked off.
    std::array<std::uint8_t, Pic18ConfigBytes> configMask{};
    // The configuration of a part fresh from the factory (and what a list shows first).
    std::array<std::uint8_t, Pic18ConfigBytes> configFactory{};
    // Bulk erase: eraseKeyHigh to 3C0005h first (when not 0), then eraseKeyLow to 3C0004h.
    std::uint16_t eraseKeyHigh = 0;
    std::uint16_t eraseKeyLow = 0x0080;
    bool panelRegister = true;   // single-panel mode is selected through 3C0006h
    bool writeEnable = false;    // code and configuration writes need EECON1's WREN
    double programHoldUs = 1000; // P9: CLOCK high on the fourth clock of the NOP after 1111
    double dischargeUs = 5;      // P10: after that clock falls, before the next clock
    double bulkEraseMs = 5;      // P11: bulk erase before the next command
    // The programming voltage on MCLR (D110 VIHH) and the supply of the cycles (D111): writes and
    // row erases, and the self-timed bulk erases.
    VppRange vpp{};
    VoltRange writeVdd{2.0f, 5.5f};
    VoltRange bulkEraseVdd{4.5f, 5.5f};

    // Whether the programmer's 13 V lies above the document's VPP maximum.
    constexpr bool boardVppAboveMaximum() const { return vpp.given() && BoardVppVolts > vpp.max; }
};

// The document with its revision, "DS39576B".
std::string DocumentName(const Pic18Part& part);

// The row of a part, by its catalogue name compared case-insensitively without blanks;
// nullptr for a part the table does not hold.
const Pic18Part* FindPic18Part(std::string_view name);

// Every row, for the catalogue's self-check.
std::span<const Pic18Part> Pic18Parts();

} // namespace vexor::catalogue
