// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the enhanced mid-range parts (CoreType 13: 16F1826/1827, 16F1933/1934/1936/1937/1938/1939
// and their LF versions) are programmed, as their programming documents say. These parts take
// at most 9 V on MCLR, so this board (whose VPP outputs give 13 V) never raises it: they enter
// programming mode by their low-voltage key sequence, with the VPP output switched off (the
// board then holds MCLR at 0 V), VDD on and the 32-bit key clocked in. One row per part, each
// naming its document; the operations take the entry, the supply levels and every time from
// here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vexor::catalogue {

// How a part of the table enters programming mode.
enum class EnhancedEntry : std::uint8_t {
    // MCLR at 0 V for the whole session (no VPP), VDD on, then the key "MCHP" (4D434850h) on
    // DATA, least significant bit first, one bit per falling clock edge, and a 33rd clock.
    KeySequence,
};

struct EnhancedPart {
    std::string_view name;     // catalogue name ("16F1827")
    std::string_view document; // "DS41390A"
    EnhancedEntry entry = EnhancedEntry::KeySequence;
    // Table 7-1 of the documents: the implemented bits of configuration words 1 and 2.
    std::uint16_t config1Mask = 0x3FFF;
    std::uint16_t config2Mask = 0x3FFF;
    // The catalogue's configuration-name line of configuration word 2 (the device line names
    // word 1's).
    std::int16_t config2Family = 0;
    // VDD of reads, writes and row erases, and the lowest VDD of a bulk erase (Table 8-1).
    float vddMin = 2.1f;
    float vddMax = 5.5f;
    float bulkEraseVddMin = 2.7f;
    // Where the operations put the board's stepped supply for every cycle: 5.0 V (the supply's
    // reset position) for the parts that take 5.5 V, 3.3 V for the LF parts (3.6 V at most).
    float cycleVdd = 5.0f;
    // Table 8-1.
    double entryHoldUs = 250.0;  // TENTH: VDD up before the first clock of the key
    double commandGapUs = 1.0;   // TDLY: between a command and its data, and between commands
    double programCycleMs = 2.5; // TPINT, program memory and user IDs
    double configCycleMs = 5.0;  // TPINT, configuration words
    // The internally timed data-memory write: Table 8-1 gives no time for it; the longest
    // internally timed cycle of the table is taken.
    double dataCycleMs = 5.0;
    double bulkEraseMs = 5.0;          // TERAB
    double rowEraseMs = 2.5;           // TERAR
    double externalCycleMs = 1.0;      // TPEXT: End Externally Timed Programming no sooner ...
    double externalCycleMaxMs = 2.1;   // ... and no later
    double dischargeUs = 100.0;        // TDIS, after End Externally Timed Programming
    std::uint8_t latchWords = 8;       // section 5.0: eight data latches, aligned to the address
    std::uint8_t calibrationWords = 2; // 8009h-800Ah (section 3.4), never written
};

// Word addresses of the configuration memory (Figures 3-1 and 3-2 of both documents).
inline constexpr std::uint32_t EnhancedIdAddress = 0x8000;       // user IDs 8000h-8003h
inline constexpr std::uint32_t EnhancedDeviceIdAddress = 0x8006; // device ID
inline constexpr std::uint32_t EnhancedConfig1Address = 0x8007;
inline constexpr std::uint32_t EnhancedConfig2Address = 0x8008;
inline constexpr std::uint32_t EnhancedCalibrationAddress = 0x8009; // 8009h-800Ah
// Data memory as the HEX files place it: data byte d at word F000h + d (section 7.3).
inline constexpr std::uint32_t EnhancedDataAddress = 0xF000;
// The LVP bit of configuration word 2 (Register 3-3): 1 enables the key entry.
inline constexpr std::uint16_t EnhancedLvpBit = 0x2000;
// The code protection bits of configuration word 1 (Register 3-2): CP (program memory) and
// CPD (data memory), both active at 0.
inline constexpr std::uint16_t EnhancedCpBit = 0x0080;
inline constexpr std::uint16_t EnhancedCpdBit = 0x0100;

// Every row, in table order.
std::span<const EnhancedPart> EnhancedParts();

// The row of a part by its catalogue name ("16F1827", "PIC16F1827", any case, blanks around it
// ignored); nullopt for a part the table does not hold.
std::optional<EnhancedPart> FindEnhancedPart(std::string_view name);

// The values a CoreType 13 part without a row is driven with: the key entry, the documents'
// times and 3.3 V, inside the range of the 5.5 V parts and of the LF parts alike.
EnhancedPart DefaultEnhancedPart();

} // namespace vexor::catalogue
