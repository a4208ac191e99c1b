// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The non-volatile memory of an enhanced mid-range PIC: program memory, user IDs, device ID,
// configuration and calibration words and data EEPROM, addressed as the part's address counter
// addresses them, with code protection, the injected faults, cells left half written or half
// erased by a cycle that was cut short or ran outside its supply range, and the damage high
// voltage on MCLR does. Also its chip-file layout (word address x 2):
//   program word w          at 2w
//   user IDs                at 2 x (configBase + 0..3)   (10000h or 4000h)
//   configuration words     at 2 x (configBase + 7, 8)   (1000Eh or 400Eh)
//   calibration words       at 2 x (configBase + 9, 10)  (10012h or 4012h)
//   data EEPROM byte i      at 2 x (F000h + i), high byte 0 (1E000h)
//   device ID               at 2 x (configBase + 6) only as 0000h, the mark of a part damaged by
//                           high voltage on MCLR (all its other words are written as 0 too)

#include <array>
#include <cstdint>
#include <vector>

#include "sim/chip.h"
#include "sim/enhanced_midrange_parts.h"
#include "sim/fault_spec.h"

namespace vexor::sim {

class EnhancedMidrangeMemory {
public:
    static constexpr std::uint16_t Blank = 0x3FFF;
    static constexpr std::uint32_t DataFileWord = 0xF000; // data EEPROM's word address in the HEX layout
    // Configuration-memory offsets from configBase.
    static constexpr unsigned DeviceIdOffset = 6, Config1Offset = 7, Config2Offset = 8, CalibrationOffset = 9;

    EnhancedMidrangeMemory(const EnhancedMidrangePart& part, std::uint64_t seed, const FaultSpec& faults);

    // What Read Data from Program Memory gives at that counter address and supply: zeros in
    // protected program memory, the faults applied, reserved words 0.
    std::uint16_t read(std::uint32_t counter, double vdd) const;
    // What Read Data from Data Memory gives at that counter address (zeros when protected).
    std::uint8_t readData(std::uint32_t counter) const;

    bool programProtected() const { return (config_[0] & part_.cpBit) == 0; }
    bool dataProtected() const { return part_.cpdBit != 0 && (config_[0] & part_.cpdBit) == 0; }
    // The configuration lets the part enter programming mode by the key.
    bool keyEntryEnabled() const { return part_.lvpBit != 0 && (config_[1] & part_.lvpBit) != 0; }
    // A latch at that counter address writes a cell (program memory unprotected, user IDs or a
    // configuration word); isConfigWord says which of them take the longer cycle.
    bool writable(std::uint32_t counter) const;
    bool isConfigWord(std::uint32_t counter) const;

    // Programs (cells only go from 1 to 0) the word at that counter address. A write that is not
    // good (cut short, or outside its supply range) leaves at least one of its bits unwritten.
    // keepLvp: the LVP bit stays 1 (the part was entered by the key).
    void program(std::uint32_t counter, std::uint16_t latch, bool good, bool keepLvp);
    // Writes the data byte at that counter address, erasing it first or programming only.
    void writeData(std::uint32_t counter, std::uint8_t value, bool erase, bool good);
    // Erases program memory and the configuration words, the user IDs and data memory when asked.
    // An erase that is not good leaves at least one bit of each word it should erase at 0.
    void bulkErase(bool ids, bool data, bool good);
    void eraseData(bool good);
    void eraseRow(std::uint32_t counter, bool good);
    void eraseIds(bool good);

    // High voltage on MCLR: from now on the part is damaged.
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

    // The stored word at a logical address (program memory 0.., configuration memory at
    // configBase..), without protection or faults; 3FFFh where nothing is.
    std::uint16_t cell(std::uint32_t address) const;
    std::uint8_t dataCell(std::uint32_t index) const { return index < data_.size() ? data_[index] : 0xFF; }

    ByteMap exportBytes() const;
    void importBytes(const ByteMap& bytes);

private:
    // A logical address: program memory (mirrored below configBase) or configuration memory.
    std::uint32_t logical(std::uint32_t counter) const;
    std::uint16_t* cellPtr(std::uint32_t address);
    std::uint16_t implementedMask(std::uint32_t address) const;
    bool hard(std::uint32_t address) const;
    std::uint16_t partlyProgrammed(std::uint16_t old, std::uint16_t target, std::uint32_t address);
    std::uint16_t partlyErased(std::uint16_t old, std::uint16_t blank, std::uint32_t address);
    void erase(std::uint16_t& word, std::uint16_t blank, std::uint32_t address, bool good);

    const EnhancedMidrangePart& part_;
    std::uint64_t seed_;
    std::vector<Fault> stuck_, weak_;
    std::vector<std::uint32_t> hard_;

    std::vector<std::uint16_t> program_;
    std::array<std::uint16_t, 4> ids_{};
    std::array<std::uint16_t, 2> config_{};
    std::array<std::uint16_t, 2> calibration_{};
    std::array<std::uint16_t, 2> factoryCalibration_{};
    std::uint16_t deviceId_ = 0; // with this chip's revision
    std::vector<std::uint8_t> data_;
    bool destroyed_ = false;
    unsigned cycles_ = 0; // seeds the bits a cycle that is not good leaves
};

} // namespace vexor::sim
