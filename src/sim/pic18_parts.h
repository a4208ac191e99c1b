// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PIC18 parts the simulated PIC18 model knows, from their data sheets and programming
// documents: PIC18FXX2/XX8 (DS39576B), PIC18F1220/1320/2220/2320/4220/4320 (DS39592E) and
// PIC18F2XXX/4XXX (DS39622K). This table is the simulator's own and is independent of the
// device catalogue.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vexor::sim {

// Addresses of the PIC18 memory map as the table pointer and the standard Intel HEX layout see it.
inline constexpr std::uint32_t kPic18IdAddress = 0x200000;     // eight ID bytes
inline constexpr std::uint32_t kPic18ConfigAddress = 0x300000; // CONFIG1L..CONFIG7H
inline constexpr std::uint32_t kPic18DevIdAddress = 0x3FFFFE;  // DEVID1, DEVID2 (read only)
inline constexpr std::uint32_t kPic18EepromAddress = 0xF00000; // data EEPROM in HEX files
inline constexpr std::uint32_t kPic18EraseControl = 0x3C0004;  // bulk erase control register
inline constexpr std::uint32_t kPic18PanelControl = 0x3C0006;  // panel write mode register
inline constexpr unsigned kPic18IdBytes = 8;
inline constexpr unsigned kPic18ConfigBytes = 14;

struct Pic18Part {
    std::string_view name;      // as the catalogue spells it, e.g. "18F452"
    unsigned pinCount;          // 18, 28 or 40
    std::uint32_t programBytes; // program flash size in bytes
    std::uint32_t eepromBytes;  // data EEPROM size in bytes (over 256: EEADRH holds bits 9:8)
    std::uint8_t devId2;        // DEVID2 at 0x3FFFFF
    std::uint8_t devId1;        // DEVID1 at 0x3FFFFE without the revision bits 4:0
    std::uint8_t revision;      // silicon revision, DEVID1 bits 4:0
    unsigned writeBufferBytes;  // programming block (write buffer) size
    // Implemented bits of CONFIG1L..CONFIG7H; unimplemented bits read 0.
    std::array<std::uint8_t, kPic18ConfigBytes> configMask;
    // Unprogrammed (erased) value of each configuration byte.
    std::array<std::uint8_t, kPic18ConfigBytes> configErased;
    std::uint32_t bootBytes;   // boot block 0..bootBytes-1 (CPB, WRTB)
    std::uint32_t blockBytes;  // code-protection blocks from there on (CPn, WRTn), aligned to this
    bool panelRegister;        // single- or multi-panel writes through 0x3C0006
    bool writesNeedWren;       // a programming cycle writes nothing unless EECON1's WREN is set
    bool keyedBulkErase;       // bulk erase: 3Fh at 0x3C0005, then 8Fh at 0x3C0004 (else 80h there)
    std::uint64_t dischargeNs; // P10: clocks after a programming hold are lost this long
    // The programming document with its revision; its erase options are rows of
    // pic18_erase_options.cpp.
    std::string_view document = {};
    // D111: the supply of writes and of every row erase (self-timed, clock-timed, or in every
    // panel), and of every bulk erase option written to 3C0004h (a cycle started outside its range,
    // up to 5.5 V, changes nothing); D110: VIHH, vppMin volts above VDD when vppMinAboveVdd (these
    // parts take the programmer's 13 V even above vppMax).
    double writeVddMin = 2.0;
    double bulkEraseVddMin = 4.5;
    double vppMin = 9.0;
    bool vppMinAboveVdd = false;
    double vppMax = 13.25;
};

// Timing and supply limits shared by the PIC18 parts (the AC/DC table of each document: P9 1 ms,
// P11 5 ms, P11A 4 ms, D111 from 2.0 V).
struct Pic18Timing {
    static constexpr std::uint64_t programHoldNs = 1'000'000; // P9: PGC high for programming
    static constexpr std::uint64_t bulkEraseNs = 5'000'000;   // P11: bulk erase time
    static constexpr std::uint64_t eepromWriteNs = 4'000'000; // data EEPROM self-timed write
    static constexpr double vddMinimum = 2.0;                 // below this the part does not answer
};

std::span<const Pic18Part> pic18Parts();
// The part of that name (case-insensitive), or nullptr.
const Pic18Part* findPic18Part(std::string_view name);

} // namespace vexor::sim
