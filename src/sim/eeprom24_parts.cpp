// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/eeprom24_parts.h"

#include "sim/chip_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vexor::sim {

namespace {

constexpr std::uint64_t kMs = 1'000'000;

// Control byte 1010 b3 b2 b1 R/W. In the socket A2 is high, A1 and A0 low:
//  - three select pins (24C01/02, 24C32..24C256): b3 b2 b1 = A2 A1 A0 = 1 0 0;
//  - 24C04: b3 b2 = A2 A1 = 1 0, b1 = address bit 8;
//  - 24C08: b3 = A2 = 1, b2 b1 = address bits 9..8;
//  - 24C16: b3..b1 = address bits 10..8, no select pins;
//  - AT24C256 and ST24256: b3 is a fixed 0, b2 b1 = A1 A0 = 0 0;
//  - 24LC515: b3 = block select B0 (address bit 15), b2 b1 = A1 A0 = 0 0; its A2 pin must be
//    tied high, which the socket does.
// Sequential reads roll over at the end of the array, on the 24LC515 at the end of its block.
constexpr std::array<Eeprom24Part, 12> kParts = {{
    {"24C01", 128, 8, 1, 0x0E, 0x08, 0x00, 0, 128, 5 * kMs, 2.5},
    {"24C02", 256, 8, 1, 0x0E, 0x08, 0x00, 0, 256, 5 * kMs, 2.5},
    {"24C04", 512, 16, 1, 0x0C, 0x08, 0x02, 8, 512, 5 * kMs, 2.5},
    {"24C08", 1024, 16, 1, 0x08, 0x08, 0x06, 8, 1024, 5 * kMs, 2.5},
    {"24C16", 2048, 16, 1, 0x00, 0x00, 0x0E, 8, 2048, 5 * kMs, 2.5},
    {"24C32", 4096, 32, 2, 0x0E, 0x08, 0x00, 0, 4096, 5 * kMs, 2.5},
    {"24C64", 8192, 32, 2, 0x0E, 0x08, 0x00, 0, 8192, 5 * kMs, 2.5},
    {"24C128", 16384, 64, 2, 0x0E, 0x08, 0x00, 0, 16384, 5 * kMs, 2.5},
    {"24C256", 32768, 64, 2, 0x0E, 0x08, 0x00, 0, 32768, 5 * kMs, 2.5},
    {"AT24C256", 32768, 64, 2, 0x0E, 0x00, 0x00, 0, 32768, 5 * kMs, 2.7},
    {"ST24256", 32768, 64, 2, 0x0E, 0x00, 0x00, 0, 32768, 10 * kMs, 2.5},
    {"24LC515", 65536, 64, 2, 0x06, 0x00, 0x08, 15, 32768, 5 * kMs, 2.5},
}};

} // namespace

std::span<const Eeprom24Part> eeprom24Parts() {
    return kParts;
}

const Eeprom24Part* findEeprom24Part(std::string_view name) {
    for (const Eeprom24Part& p : kParts)
        if (sameChipName(p.name, name)) return &p;
    return nullptr;
}

} // namespace vexor::sim
