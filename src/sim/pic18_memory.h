// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The non-volatile memory of a simulated PIC18FXX2/XX8: program flash, ID locations,
// configuration bytes and data EEPROM, with the part's code and write protection as an
// external programmer meets it and the memory faults a test can inject.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/chip.h"
#include "sim/fault_spec.h"
#include "sim/pic18_erase_options.h"
#include "sim/pic18_parts.h"

namespace vexor::sim {

class Pic18Memory {
public:
    Pic18Memory(const Pic18Part& part, const FaultSpec& faults);

    // Every cell erased, configuration at its unprogrammed values.
    void blank();
    // Seeded content in every array and every block, the boot block and the data EEPROM
    // code-protected (the code-protected fault).
    void fillProtected(std::uint64_t seed);

    // A table read by the programmer at a 22-bit address; vdd is the supply at that moment.
    // Code-protected blocks and unimplemented locations read 0.
    std::uint8_t tableRead(std::uint32_t address, double vdd) const;
    // Programs one write-buffer block of program memory or ID locations: flash cells only go
    // from 1 to 0. Protected blocks and addresses outside both arrays are left alone.
    void programBlock(std::uint32_t blockAddress, std::span<const std::uint8_t> bytes);
    // Programs one configuration byte (0x300000 + n).
    void programConfig(std::uint32_t address, std::uint8_t value);
    // Data EEPROM as the core's RD and WR reach it.
    std::uint8_t readEeprom(std::uint32_t address) const;
    void writeEeprom(std::uint32_t address, std::uint8_t value);
    // Chip erase (0x80 in the erase control register).
    void chipErase();
    // Any other bulk erase option: its region erased and the protection bits of what it erased
    // back to unprotected, whatever protection the region had.
    void bulkErase(Pic18EraseRegion region, unsigned index);
    // A row erase: the 64-byte row that holds address, in program memory or the row of the ID
    // locations; with everyPanel, the row at that offset in every 8 KB panel. Rows in a code- or
    // write-protected block are left alone.
    void eraseRow(std::uint32_t address, bool everyPanel);

    ByteMap exportBytes() const;
    // Loads a chip file: cells not named in bytes are erased.
    void importBytes(const ByteMap& bytes);

private:
    bool codeProtected(std::uint32_t address) const;
    bool writeProtected(std::uint32_t address) const;
    bool hardByte(std::uint32_t address) const;
    void applyStuckBits();
    void eraseCode(std::uint32_t from, std::uint32_t to);
    void eraseUnprotectedRow(std::uint32_t row);
    // The bits of one configuration byte back to their unprogrammed values.
    void unprotect(unsigned configByte, std::uint8_t bits);

    const Pic18Part& part_;
    std::vector<std::uint8_t> program_;
    std::array<std::uint8_t, kPic18IdBytes> id_{};
    std::array<std::uint8_t, kPic18ConfigBytes> config_{};
    std::vector<std::uint8_t> eeprom_;
    std::vector<Fault> stuck_;
    std::vector<Fault> hard_;
    std::vector<Fault> weak_;
};

} // namespace vexor::sim
