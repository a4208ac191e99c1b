// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 24-series I2C serial EEPROMs the simulated EEPROM model knows, from their data sheets
// (Microchip 24LC01B..24LC256 and 24LC515, Atmel AT24C256, ST M24256). None of these data sheets
// is among the programming documents at hand: every value here is recalled. This table is the
// simulator's own and is independent of the device catalogue.

#include <cstdint>
#include <span>
#include <string_view>

namespace vexor::sim {

struct Eeprom24Part {
    std::string_view name;   // as the catalogue spells it, e.g. "24C16"
    std::uint32_t bytes;     // array size
    std::uint32_t pageBytes; // page write buffer; a page write wraps inside it
    unsigned addressBytes;   // word address bytes after the control byte (1 or 2)
    // Control byte bits 3..1: those in selectMask must equal selectValue, which is what the
    // part's select pins (or its fixed bits) give in the socket: A2 high, A1 and A0 low.
    std::uint8_t selectMask;
    std::uint8_t selectValue;
    // Control byte bits that carry address bits (block select), and the address bit the
    // lowest of them stands for.
    std::uint8_t blockMask;
    unsigned blockShift;
    std::uint32_t readSpanBytes; // sequential reads roll over inside spans of this size
    std::uint64_t writeCycleNs;  // self-timed write cycle, maximum
    double vddMinimum;           // below this the part does not answer
};

std::span<const Eeprom24Part> eeprom24Parts();
// The part of that name (case-insensitive), or nullptr.
const Eeprom24Part* findEeprom24Part(std::string_view name);

} // namespace vexor::sim
