// SPDX-License-Identifier: GPL-3.0-or-later
// One row per part, each value from the part's programming document. The four documents share
// the scheme of the PIC18FXX2: four-bit commands, an 8-byte write buffer per 8-Kbyte panel with
// single- or multi-panel writes chosen at 3C0006h, Chip Erase by 80h written to 3C0004h (but on
// the 18FXX39), and programming started by 1111 with the fourth clock of the next command held
// high for P9. Each document's erase options and row erase are rows of pic18_erase_options.cpp.
//
// DS30480B, PIC18F2439/2539/4439/4539, the same but for the erase:
//   package      Figure 2-1: 28-pin (2439, 2539) and 40-pin (4439, 4539) DIP, MCLR/VPP pin 1
//   memories     Table 2-2: 12 Kbytes (x439) or 24 Kbytes (x539) in 8-Kbyte panels; section 2.3:
//                boot block 0000h-01FFh; Table 5-3: CP0 0200h-1FFFh, CP1 2000h-3FFFh, CP2
//                4000h-5FFFh; data EEPROM through EEADR (256 bytes)
//   erase        Table 3-1: no chip erase; 81h data EEPROM, 83h boot block, 88h panel 1, 89h and
//                8Ah panels 2 and 3 (x539), each clearing the protection of what it erases; the x439's
//                half panel 2000h-2FFFh erased in 64-byte rows through EECON1 (Table 3-2 steps 6-11,
//                section 3.3.1); the document erases the ID locations nowhere: the model lets a row
//                erase at 200000h (the pointer Table 3-2 step 6 loads) take them
//   bits         Table 5-2: CONFIG1H 27h, 2L 0Fh, 2H 0Fh, 3H 01h, 4L 85h, 5L 0Fh, 5H C0h, 6L 0Fh,
//                6H E0h, 7L 0Fh, 7H 40h (reserved bits to be kept set count as implemented);
//                Table 5-1 DEVID2 04h, DEVID1 80h (2439), 00h (2539), A0h (4439), 20h (4539)
//   times        Table 6-1: VIHH 9.00-13.25 V, VDD 2.0-5.5 V, bulk erase 4.5-5.5 V, P9 1 ms, P10
//                5 us, P11 5 ms
// DS30500A, PIC18F2331/2431/4331/4431:
//   package      Figure 2-1: 28-pin (2331, 2431) and 40-pin (4331, 4431) DIP, MCLR/VPP pin 1
//   memories     Table 2-2: 8 Kbytes (x331) or 16 Kbytes (x431); section 2.3: boot block
//                0000h-01FFh, then code-protection blocks of 4 Kbytes (Figure 2-2)
//   bits         Tables 5-2/5-3: CONFIG1H CFh, 2L 0Fh, 2H 3Fh, 3L 3Ch, 3H 9Dh, 4L 85h, 5L 0Fh
//                (x331: 03h), 5H C0h, 6L 0Fh (03h), 6H E0h, 7L 0Fh (03h), 7H 40h, unprogrammed all
//                implemented bits 1; Table 5-1 DEVID2 08h, DEVID1 E0h/C0h/A0h/80h
//   erase        Table 3-1: 80h chip, 81h data EEPROM, 83h boot block, 88h-8Bh blocks 0-3 at
//                3C0004h; 64-byte rows after the EECON2 unlock (Table 3-5), or in every panel at
//                once by 1111 with FREE set in multi-panel mode (Table 3-3)
//   times        Table 6-1 (section 6.0): VIHH 9.00-13.25 V, VDD 2.0-5.5 V, bulk erase 4.5-5.5 V,
//                P9 1 ms, P10 5 us, P11 5 ms
// DS30499B, PIC18F6525/6621/8525/8621 (the document covers these four, not the 18F6520/6620/6720
// family):
//   package      64-pin (6x2x) and 80-pin (8x2x) TQFP: no socket of the board takes them; reached
//                through the ICSP connector, which carries VPP2 as for the 64-pin parts
//   memories     Table 2-2: 48 Kbytes (x525) or 64 Kbytes (x621); Figure 2-3: boot block
//                0000h-07FFh, then blocks of 16 Kbytes; data EEPROM through EEADR:EEADRH (its size,
//                1024 bytes, is the data sheets')
//   bits         Table 5-2: CONFIG1H 2Fh, 2L 0Fh, 2H 1Fh, 3L 83h, 3H 83h, 4L 85h, 5L 0Fh, 5H C0h,
//                6L 0Fh, 6H E0h, 7L 0Fh, 7H 40h (bits the notes give as unimplemented on some parts
//                but to be kept set behave as implemented bits that stay 1); Table 5-1 DEVID2 0Ah,
//                DEVID1 E0h (6525), A0h (6621), C0h (8525), 80h (8621)
//   erase        Table 3-1: 80h chip, 81h data EEPROM, 83h boot block, 88h-8Fh blocks 1-8 (block 1
//                at 0800h under CP0; blocks 5-8 beyond these parts); rows as DS30500A's
//   times        Table 6-1: VIHH 9.00-13.25 V, VDD 2.0-5.5 V, bulk erase 4.5-5.5 V, P9 1 ms, P10
//                5 us, P11 5 ms
// DS39606D, PIC18F6585/6680/8585/8680: the same as DS30499B (Table 2-2 48 or 64 Kbytes, Figure 2-4
//   the same boot block and blocks, Table 5-2 the same masks) with Table 5-1 DEVID2 0Ah, DEVID1 60h
//   (6585), 20h (6680), 40h (8585), 00h (8680), and Table 3-1 erase options 80h, 81h, 83h and 88h-8Bh
//   (blocks 1-4) only.

#include "sim/hv_family_parts.h"

#include "sim/chip_name.h"

namespace vexor::sim {

namespace {

using Config = std::array<std::uint8_t, kPic18ConfigBytes>;

constexpr Config x431Config(std::uint8_t blocks) {
    return {0x00, 0xCF, 0x0F, 0x3F, 0x3C, 0x9D, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Config kX8xConfig = {0x00, 0x2F, 0x0F, 0x1F, 0x83, 0x83, 0x85, 0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};

constexpr Config kXx39Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x01, 0x85, 0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};

constexpr std::uint8_t kRevision = 0x02;
constexpr std::uint64_t kP10 = 5'000; // every one of the three documents

// Every one of the four documents (section 6.0): VIHH 9.00-13.25 V (D110), writes and row erases
// at 2.0-5.5 V ("normal programming") and every bulk erase option written to 3C0004h at 4.5-5.5 V
// (D111), the defaults of Pic18Part.
constexpr Pic18Part row(std::string_view name, std::string_view document, unsigned pins, std::uint32_t bytes,
                        std::uint32_t eeprom, std::uint8_t id2, std::uint8_t id1, const Config& config,
                        std::uint32_t boot, std::uint32_t block) {
    Pic18Part p{name,   pins,   bytes, eeprom, id2,  id1,   kRevision, 8,
                config, config, boot,  block,  true, false, false,     kP10};
    p.document = document;
    return p;
}

constexpr Pic18Part kParts[] = {
    row("18F2439", "DS30480B", 28, 0x3000, 256, 0x04, 0x80, kXx39Config, 0x200, 0x2000),
    row("18F2539", "DS30480B", 28, 0x6000, 256, 0x04, 0x00, kXx39Config, 0x200, 0x2000),
    row("18F4439", "DS30480B", 40, 0x3000, 256, 0x04, 0xA0, kXx39Config, 0x200, 0x2000),
    row("18F4539", "DS30480B", 40, 0x6000, 256, 0x04, 0x20, kXx39Config, 0x200, 0x2000),
    row("18F2331", "DS30500A", 28, 0x2000, 256, 0x08, 0xE0, x431Config(0x03), 0x200, 0x1000),
    row("18F2431", "DS30500A", 28, 0x4000, 256, 0x08, 0xC0, x431Config(0x0F), 0x200, 0x1000),
    row("18F4331", "DS30500A", 40, 0x2000, 256, 0x08, 0xA0, x431Config(0x03), 0x200, 0x1000),
    row("18F4431", "DS30500A", 40, 0x4000, 256, 0x08, 0x80, x431Config(0x0F), 0x200, 0x1000),
    row("18F6525", "DS30499B", 64, 0xC000, 1024, 0x0A, 0xE0, kX8xConfig, 0x800, 0x4000),
    row("18F6621", "DS30499B", 64, 0x10000, 1024, 0x0A, 0xA0, kX8xConfig, 0x800, 0x4000),
    row("18F8525", "DS30499B", 80, 0xC000, 1024, 0x0A, 0xC0, kX8xConfig, 0x800, 0x4000),
    row("18F8621", "DS30499B", 80, 0x10000, 1024, 0x0A, 0x80, kX8xConfig, 0x800, 0x4000),
    row("18F6585", "DS39606D", 64, 0xC000, 1024, 0x0A, 0x60, kX8xConfig, 0x800, 0x4000),
    row("18F6680", "DS39606D", 64, 0x10000, 1024, 0x0A, 0x20, kX8xConfig, 0x800, 0x4000),
    row("18F8585", "DS39606D", 80, 0xC000, 1024, 0x0A, 0x40, kX8xConfig, 0x800, 0x4000),
    row("18F8680", "DS39606D", 80, 0x10000, 1024, 0x0A, 0x00, kX8xConfig, 0x800, 0x4000),
};

} // namespace

std::span<const Pic18Part> hvPic18Parts() {
    return kParts;
}

const Pic18Part* findHvPic18Part(std::string_view name) {
    return findByChipName(kParts, name);
}

} // namespace vexor::sim
