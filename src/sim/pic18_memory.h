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
    // The parts with region erase: one region by its code (81h, 83h, 88h + n), with the protection
    // bits of that region; and the 64-byte row of program memory (or the ID locations) at address.
    static bool isRegionCode(const Pic18Part& part, std::uint8_t code);
    void eraseRegion(std::uint8_t code);
    void eraseRow(std::uint32_t address);

    ByteMap exportBytes() const;
    // Loads a chip file: cells not named in bytes are erased.
    void importBytes(const ByteMap& bytes);

private:
    bool codeProtected(std::uint32_t address) const;
    bool writeProtected(std::uint32_t address) const;
    bool hardByte(std::uint32_t address) const;
    void applyStuckBits();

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
