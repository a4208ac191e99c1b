// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The erase options of the PIC18 parts, per programming document: the bulk erase options whose
// key is written to the erase control register at 3C0004h (and 3C0005h on the parts that have
// two), and how a row erase of program memory is started through EECON1.

#include <cstdint>
#include <span>
#include <string_view>

#include "sim/pic18_parts.h"

namespace vexor::sim {

// A row of program memory (and the row that holds the ID locations) as a row erase reaches it.
inline constexpr std::uint32_t kPic18RowBytes = 64;
// The program memory panel of the multi-panel parts, each with its own write buffer.
inline constexpr std::uint32_t kPic18PanelBytes = 0x2000;

enum class Pic18EraseRegion {
    Chip,          // program memory, ID locations, data EEPROM and the protection bits
    DataEeprom,    // data EEPROM, and its CPD and WRTD bits
    BootBlock,     // the boot block, and its CPB, WRTB and EBTRB bits
    CodeBlock,     // code block n (from the end of the boot block on), and CPn, WRTn, EBTRn
    Panel,         // the 8 KB panel n from its first byte (the first one holds the boot block)
    Configuration, // every configuration byte back to its unprogrammed value
};

struct Pic18BulkEraseOption {
    std::uint16_t key; // 3C0004h, or 3C0005h:3C0004h
    Pic18EraseRegion region;
    unsigned index = 0; // block or panel number (from 0)
};

// How a row erase is started by setting EECON1's WR with EEPGD, FREE and WREN set and CFGS clear.
enum class Pic18RowErase {
    None,       // not modelled: FREE is ignored and WR does nothing for program memory
    SelfTimed,  // only right after 55h, AAh to EECON2; starts with the next command's fourth
                // clock and runs for the bulk erase time, the part deaf meanwhile
    ClockTimed, // starts with the next command's fourth clock, which must be held high for the
                // programming time; no unlock sequence
};

struct Pic18EraseFamily {
    std::string_view document;
    std::span<const std::string_view> parts;
    bool twoRegisters; // the key is 3C0005h:3C0004h; otherwise 3C0004h alone, 3C0005h absent
    std::span<const Pic18BulkEraseOption> options;
    Pic18RowErase rowErase;
};

// The erase family of a part. A part no document here covers keeps the chip erase alone (80h
// in 3C0004h, or 3F8Fh in 3C0005h:3C0004h when the row has the keyed erase) and no row erase.
const Pic18EraseFamily& pic18EraseFamily(const Pic18Part& part);
// Every family a document gives, for the consistency checks of the tests.
std::span<const Pic18EraseFamily> pic18EraseFamilies();
// The option of that key, or nullptr: a key the document does not list erases nothing.
const Pic18BulkEraseOption* findPic18EraseOption(const Pic18EraseFamily& family, std::uint16_t key);

} // namespace vexor::sim
