// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pic18_parts.h"

#include "sim/chip_name.h"

#include <algorithm>
#include <cctype>

namespace vexor::sim {

namespace {

using Config = std::array<std::uint8_t, kPic18ConfigBytes>;

// CONFIG1L..CONFIG7H. The 18FXX2 parts have CCP2MX in CONFIG3H, the CAN parts (18FXX8) have
// nothing there. On the 16 KB parts CP3:CP2, WRT3:WRT2 and EBTR3:EBTR2 are unused but are to be
// kept set, so they behave as implemented bits that stay 1.
constexpr Config kFxx2Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x01, 0x85, 0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};
constexpr Config kFxx8Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x00, 0x85, 0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};

// PIC18F1220/1320 and 18F2220/2320/4220/4320 data sheets: CONFIG1H IESO FSCM FOSC3:0, CONFIG2L
// BORV1:0 BOR PWRTEN, CONFIG2H WDTPS3:0 WDTEN, CONFIG3H MCLRE (and PBAD CCP2MX on the 28/40-pin
// parts), CONFIG4L DEBUG LVP STVREN; unprogrammed, every implemented bit is 1.
constexpr Config F1220Config(std::uint8_t config3H, std::uint8_t blocks) {
    return {0x00, 0xCF, 0x0F, 0x1F, 0x00, config3H, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}

// PIC18F2420/2520/4420/4520 and 18F2525/2620/4525/4620 data sheets: CONFIG1H IESO FCMEN
// FOSC3:0 (unprogrammed 0000 0111, RC oscillator), CONFIG2L BORV1:0 BOREN1:0 PWRTEN, CONFIG3H
// MCLRE LPT1OSC PBADEN CCP2MX (LPT1OSC unprogrammed 0), CONFIG4L DEBUG XINST LVP STVREN
// (XINST unprogrammed 0).
constexpr Config F4520Mask(std::uint8_t blocks) {
    return {0x00, 0xCF, 0x1F, 0x1F, 0x00, 0x87, 0xC5, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Config F4520Erased(std::uint8_t blocks) {
    return {0x00, 0x07, 0x1F, 0x1F, 0x00, 0x83, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
// PIC18F2455/2550/4455/4550 data sheet: CONFIG1L USBDIV CPUDIV1:0 PLLDIV2:0 (unprogrammed 0),
// CONFIG1H FOSC unprogrammed 0101, CONFIG2L VREGEN (unprogrammed 0), CONFIG4L ICPRT on the
// 40/44-pin parts (unprogrammed 0).
constexpr Config F4550Mask(std::uint8_t blocks, std::uint8_t config4L) {
    return {0x3F, 0xCF, 0x3F, 0x1F, 0x00, 0x87, config4L, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Config F4550Erased(std::uint8_t blocks) {
    return {0x00, 0x05, 0x1F, 0x1F, 0x00, 0x83, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}

constexpr std::uint8_t kRevision = 0x07;
constexpr std::uint64_t kP10Fxx2 = 5'000;    // DS39576B 6.0
constexpr std::uint64_t kP10F1220 = 5'000;   // DS39592E Table 6-1
constexpr std::uint64_t kP10F2xxx = 100'000; // DS39622K 6.0

// DS39576B: VIHH 9.00-13.25 V, writes at 2.0-5.5 V, bulk erase at 4.5-5.5 V (6.0).
constexpr Pic18Part Fxx2(std::string_view name, unsigned pins, std::uint32_t bytes, std::uint8_t id2, std::uint8_t id1,
                         const Config& config) {
    Pic18Part p{name,   pins,   bytes, 256,    id2,  id1,   kRevision, 8,
                config, config, 0x200, 0x2000, true, false, false,     kP10Fxx2};
    p.document = "DS39576B";
    return p;
}
// DS39592E: VIHH 9.00-13.25 V, writes and row erases at 2.0-5.5 V, bulk erases at 4.5-5.5 V
// (Table 6-1).
constexpr Pic18Part F1220(std::string_view name, unsigned pins, std::uint32_t bytes, std::uint8_t id2, std::uint8_t id1,
                          const Config& config, std::uint32_t blockBytes) {
    Pic18Part p{name,   pins,   bytes, 256,        id2,   id1,  kRevision, 8,
                config, config, 0x200, blockBytes, false, true, false,     kP10F1220};
    p.document = "DS39592E";
    return p;
}
// DS39622K: VIHH VDD + 4.0 to 12.5 V, writes and row erases at 2.0-5.5 V, the self-timed bulk
// erases from 3.0 V (6.0, D110 and D111).
constexpr Pic18Part F2xxx(std::string_view name, unsigned pins, std::uint32_t bytes, std::uint32_t eeprom,
                          std::uint8_t id2, std::uint8_t id1, unsigned buffer, const Config& mask, const Config& erased,
                          std::uint32_t blockBytes) {
    Pic18Part p{name, pins,   bytes, eeprom,     id2,   id1,  kRevision, buffer,
                mask, erased, 0x800, blockBytes, false, true, true,      kP10F2xxx};
    p.document = "DS39622K";
    p.bulkEraseVddMin = 3.0;
    p.vppMin = 4.0;
    p.vppMinAboveVdd = true;
    p.vppMax = 12.5;
    return p;
}

// DEVID2 and DEVID1<7:5> from the programming documents' device ID tables (Table 5-1 of
// DS39576B and DS39592E, Table 5-2 of DS39622K); the write buffers from DS39622K Table 3-4.
constexpr Pic18Part kParts[] = {
    Fxx2("18F242", 28, 0x4000, 0x04, 0x80, kFxx2Config),
    Fxx2("18F252", 28, 0x8000, 0x04, 0x00, kFxx2Config),
    Fxx2("18F442", 40, 0x4000, 0x04, 0xA0, kFxx2Config),
    Fxx2("18F452", 40, 0x8000, 0x04, 0x20, kFxx2Config),
    Fxx2("18F248", 28, 0x4000, 0x08, 0x00, kFxx8Config),
    Fxx2("18F258", 28, 0x8000, 0x08, 0x40, kFxx8Config),
    Fxx2("18F448", 40, 0x4000, 0x08, 0x20, kFxx8Config),
    Fxx2("18F458", 40, 0x8000, 0x08, 0x60, kFxx8Config),

    F1220("18F1220", 18, 0x1000, 0x07, 0xE0, F1220Config(0x80, 0x03), 0x800),
    F1220("18F1320", 18, 0x2000, 0x07, 0xC0, F1220Config(0x80, 0x03), 0x1000),
    F1220("18F2220", 28, 0x1000, 0x05, 0x80, F1220Config(0x83, 0x03), 0x800),
    F1220("18F2320", 28, 0x2000, 0x05, 0x00, F1220Config(0x83, 0x0F), 0x800),
    F1220("18F4220", 40, 0x1000, 0x05, 0xA0, F1220Config(0x83, 0x03), 0x800),
    F1220("18F4320", 40, 0x2000, 0x05, 0x20, F1220Config(0x83, 0x0F), 0x800),

    F2xxx("18F2420", 28, 0x4000, 256, 0x11, 0x40, 32, F4520Mask(0x03), F4520Erased(0x03), 0x2000),
    F2xxx("18F2520", 28, 0x8000, 256, 0x11, 0x00, 32, F4520Mask(0x0F), F4520Erased(0x0F), 0x2000),
    F2xxx("18F4420", 40, 0x4000, 256, 0x10, 0xC0, 32, F4520Mask(0x03), F4520Erased(0x03), 0x2000),
    F2xxx("18F4520", 40, 0x8000, 256, 0x10, 0x80, 32, F4520Mask(0x0F), F4520Erased(0x0F), 0x2000),
    F2xxx("18F2525", 28, 0xC000, 1024, 0x0C, 0xC0, 64, F4520Mask(0x07), F4520Erased(0x07), 0x4000),
    F2xxx("18F2620", 28, 0x10000, 1024, 0x0C, 0x80, 64, F4520Mask(0x0F), F4520Erased(0x0F), 0x4000),
    F2xxx("18F4525", 40, 0xC000, 1024, 0x0C, 0x40, 64, F4520Mask(0x07), F4520Erased(0x07), 0x4000),
    F2xxx("18F4620", 40, 0x10000, 1024, 0x0C, 0x00, 64, F4520Mask(0x0F), F4520Erased(0x0F), 0x4000),
    F2xxx("18F2455", 28, 0x6000, 256, 0x12, 0x60, 32, F4550Mask(0x07, 0xC5), F4550Erased(0x07), 0x2000),
    F2xxx("18F2550", 28, 0x8000, 256, 0x12, 0x40, 32, F4550Mask(0x0F, 0xC5), F4550Erased(0x0F), 0x2000),
    F2xxx("18F4455", 40, 0x6000, 256, 0x12, 0x20, 32, F4550Mask(0x07, 0xE5), F4550Erased(0x07), 0x2000),
    F2xxx("18F4550", 40, 0x8000, 256, 0x12, 0x00, 32, F4550Mask(0x0F, 0xE5), F4550Erased(0x0F), 0x2000),
};

} // namespace

std::span<const Pic18Part> pic18Parts() {
    return kParts;
}

const Pic18Part* findPic18Part(std::string_view name) {
    for (const Pic18Part& p : kParts)
        if (sameChipName(p.name, name)) return &p;
    return nullptr;
}

} // namespace vexor::sim
