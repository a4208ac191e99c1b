// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 14-bit flash PICs of the enhanced programming command set, from their programming
// documents: DS41390A (16F1826/1827, 16LF1826/1827), DS41360A (16F1933/1934/1936/1937/1938/1939
// and their LF versions) and DS41332B (16F722/723/724/726/727 and their LF versions). They share
// six-bit commands with Reset Address, Row Erase, internally and externally timed programming of
// eight write latches, and a configuration memory of user IDs, device ID, two configuration words
// and two factory calibration words. The 16F1826/1827 and 16F193x also enter programming mode by a
// 32-bit key clocked in with MCLR held low; the 16F72x only by high voltage on MCLR. Every one of
// them allows at most 9 V on MCLR. The table is the simulator's own, independent of the device
// catalogue.

#include <cstdint>
#include <span>
#include <string_view>

#include "sim/chip.h"

namespace vexor::sim {

struct EnhancedMidrangePart {
    std::string_view name;     // as the catalogue spells it, e.g. "16F1827"
    std::string_view document; // e.g. "DS41390A"
    unsigned pins = 18;        // the DIP package the socket takes
    unsigned mclrPin = 4;      // MCLR/VPP's pin in that package: the socket pin the board's VPP output reaches
    VppRoute route = VppRoute::Vpp1;
    std::uint16_t programWords = 0;
    std::uint16_t dataBytes = 0; // data EEPROM (0: none, and no data-memory commands)
    // Where configuration memory starts in the address counter's space (8000h, or 2000h on the
    // 16F72x): user IDs at +0..+3, reserved +4, +5, the device ID at +6, configuration words 1
    // and 2 at +7, +8, calibration words 1 and 2 at +9, +10, reserved up to +1FFh. Addresses
    // below it map to program memory (mirrored), those from it up to twice it to that block.
    std::uint16_t configBase = 0x8000;
    std::uint16_t deviceId = 0;    // DEV<8:0> in bits 13:5; the revision (bits 4:0) varies by chip
    std::uint16_t config1Mask = 0; // implemented bits of configuration word 1 (the others read 1)
    std::uint16_t config2Mask = 0; // ... of configuration word 2
    std::uint16_t cpBit = 0;       // configuration word 1: program memory protected when 0
    std::uint16_t cpdBit = 0;      // configuration word 1: data memory protected when 0 (0: none)
    std::uint16_t lvpBit = 0;      // configuration word 2: key entry enabled when 1 (0: the part has no key entry)
    // The electrical values are the same in the three documents' Table 8-1 (unless a row says
    // otherwise), and so are the defaults here.
    double vihhMin = 8.0;               // VIHH: MCLR level that enters programming mode by high voltage
    double vihhMax = 9.0;               // VIHH's maximum: above it MCLR is damaged
    double vddMin = 2.1;                // VDD for read, write and row erase; below it the part does not answer
    double vddMax = 5.5;                // VDD for read, write and row erase
    double bulkEraseVddMin = 2.7;       // VDD for bulk erase (its top is vddMax)
    std::uint32_t tenthUs = 250;        // TENTH: from VDD (or MCLR) up to the first clock
    std::uint32_t tdlyNs = 1000;        // TDLY: from a command to its data or the next command
    std::uint32_t tpintUs = 2500;       // TPINT, program memory (and user IDs)
    std::uint32_t tpintConfigUs = 5000; // TPINT, configuration words
    std::uint32_t tpintDataUs = 5000;   // internally timed data-memory write: no row of its own, the longer TPINT
    std::uint32_t tpextMinUs = 1000;    // TPEXT: Begin to End Externally Timed Programming
    std::uint32_t tpextMaxUs = 2100;    // TPEXT's maximum (a longer pulse writes as well: not held to it)
    std::uint32_t tdisUs = 100;         // TDIS: after End Externally Timed Programming
    std::uint32_t terabUs = 5000;       // TERAB: bulk erase
    std::uint32_t terarUs = 2500;       // TERAR: row erase
    std::uint8_t latches = 8;           // section 5.0: eight latches, aligned to the address' low three bits
    std::uint8_t rowWords = 32;         // Row Erase Program Memory (DS41390A/DS41360A 4.3.13, DS41332B 4.2.10)
};

// The 32-bit key of the key entry, "MCHP" in ASCII, shifted in least significant bit first.
inline constexpr std::uint32_t LowVoltageKey = 0x4D434850;

std::span<const EnhancedMidrangePart> enhancedMidrangeParts();
// The part of that name (case-insensitive, an optional "PIC" prefix), or nullptr.
const EnhancedMidrangePart* findEnhancedMidrangePart(std::string_view name);

} // namespace vexor::sim
