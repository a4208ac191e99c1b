// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the catalogue says about the selected device. One instance lives in the program's
// context; device selection fills it from the device's catalogue line.

#include <cstdint>

namespace vexor::catalogue {

// Algorithm families (CoreType).
enum Core : std::int16_t {
    CoreUnsupported = 0,
    CoreFlash1 = 1, // erasable 14-bit, one word per cycle
    CoreOtp14a = 2, // pulse-programmed 14-bit
    CoreOtp14b = 3, // pulse-programmed 14-bit
    CoreOtp12 = 4,  // pulse-programmed 12-bit
    CoreEeprom = 5, // 24-series serial EEPROM
    CoreFlash6 = 6, // erasable 14-bit, two words per cycle
    CorePic18 = 7,  // PIC18
    CoreFlash8 = 8, // erasable 14-bit, program-only cycles
    CoreFlash9 = 9, // erasable 14-bit, four words per cycle
    // Erasable 14-bit in rows of the part's write latches (16F87xA: 4 or 8 words, from the
    // programming table), program-only cycles ended by 010111, Chip Erase 011111.
    CoreFlash87xA = 10,
    // Erasable 12-bit (12F508/509/510, 16F505/506, 16F54/57): the address counter starts at the
    // configuration word, IDs follow program memory; Begin Programming 001000 ended by 001110;
    // the calibration word and its backup are kept through Bulk Erase 001001.
    CoreBaseline = 11,
    // Erasable 14-bit with VPP-first entry, rows of the part's write latches written by the
    // self-timed Begin Programming 001000, Bulk Erase 001001/001011, and factory calibration
    // words after the configuration word(s) that erase and program keep (12F683, 16F684,
    // 16F688, 16F91X, 16F88X; latches, cycle times and calibration words from the programming
    // table).
    CoreFlashMid = 12,
    // Enhanced mid-range with the low-voltage key entry (16F1826/1827, 16F193X and their LF
    // versions): MCLR held at 0 V and never raised, the key "MCHP" clocked in, then the
    // enhanced command set; rows of eight latches, configuration words at 8007h-8008h, user IDs
    // at 8000h, calibration words kept (entry, supply levels and times from the enhanced
    // programming table).
    CoreEnhanced = 13,
    // Erasable 14-bit in rows of the part's write latches (1 or 4 words) written by the externally
    // timed Begin Programming 011000, ended by the part's own End Programming (001010 or 001110)
    // and its discharge time; Bulk Erase 001001 after Load Configuration takes program memory,
    // the IDs and the configuration word; a factory calibration word after the configuration
    // word is kept (12F609/615, 16F610/616 and their HV versions, 16F716; the cycle, latches,
    // end command and entry from the programming table).
    CoreFlashRows = 14,
};

// The 12-bit cores: the pulse-programmed EPROM parts and the erasable baseline parts.
constexpr bool IsTwelveBit(std::int16_t core) {
    return core == CoreOtp12 || core == CoreBaseline;
}

struct DeviceRecord {
    std::uint32_t LastProgramAddress = 0; // word address (PIC) or byte address (EEPROM); 0 = none
    std::uint16_t LastDataAddress = 0;    // last data-EEPROM address; 0 = no data EEPROM
    std::int16_t CoreType = 0;
    std::int16_t ConfigFamily = 0;
    std::int16_t CpWarning = 0;
    std::int16_t PinCount = 0;
    std::int16_t OscCalMode = 0;
    std::uint8_t WrtListNumber = 0;
    std::int16_t PageSize = 0;
    float VddMin = 0.0f;
    float VddMax = 0.0f;
    std::int16_t ParityMode = 0;
};

} // namespace vexor::catalogue
