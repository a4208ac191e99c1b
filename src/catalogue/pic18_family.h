// SPDX-License-Identifier: GPL-3.0-or-later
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

enum class Pic18RowErase { None, SelfTimed, ClockTimed };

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
    bool panelRegister = true; // single-panel mode is selected through 3C0006h
    bool writeEnable = false;  // code and configuration writes need EECON1's WREN
    // The parts without a chip erase (DS30480B): they are erased by the bulk erase options of the
    // data EEPROM, the boot block and codeOptions code panels from 88h on, and the program memory
    // from rowsFrom (a byte address) up that no option reaches, with the ID locations, by 64-byte
    // row erases (0: no memory erased by rows but the IDs).
    bool chipErase = true;
    std::uint8_t codeOptions = 0;
    std::uint32_t rowsFrom = 0;
    // How a 64-byte row is erased: after the EECON2 unlock, self-timed (in single-panel mode on
    // the parts with the panel register), or without the unlock, timed by the NOP's fourth clock
    // held high for P9. Program erases the ID locations by their row where the bulk erase options
    // of program memory leave them (a part whose data EEPROM is kept).
    Pic18RowErase rowErase = Pic18RowErase::None;
    double programHoldUs = 1000; // P9: CLOCK high on the fourth clock of the NOP after 1111
    double dischargeUs = 5;      // P10: after that clock falls, before the next clock
    double bulkEraseMs = 5;      // P11: bulk erase before the next command
    // The programming voltage on MCLR (D110 VIHH) and the supply of the cycles (D111): writes and
    // row erases, and the self-timed bulk erases.
    VppRange vpp{};
    VoltRange writeVdd{2.0f, 5.5f};
    VoltRange bulkEraseVdd{4.5f, 5.5f};
    // The program-memory checksum (image/program_checksum.h): the boot block that CPB protects,
    // the size of each block after it that a CONFIG5L CP bit protects (0: the code memory shared
    // evenly among those bits), and the configuration bits the document's checksum table adds
    // where they are not configMask (all 0: configMask). A bit the part does not implement counts
    // as the programmer writes it: 1.
    std::uint32_t bootBlockBytes = 512;
    std::uint32_t codeBlockBytes = 0;
    std::array<std::uint8_t, Pic18ConfigBytes> checksumMask{};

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
