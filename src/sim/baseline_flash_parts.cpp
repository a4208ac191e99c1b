// SPDX-License-Identifier: GPL-3.0-or-later
// One row per part, each naming its programming document with revision. The values are the
// documents': program memory sizes, the configuration word at the counter's top value, the four
// user IDs and the backup OSCCAL after program memory (the memory map of each document), the
// six commands (Load Data 0x2, Read Data 0x4, Increment Address 0x6, Begin Programming 0x8, End
// Programming 0xE, Bulk Erase 0x9: four bits under two "don't care" bits; the command table),
// the bulk erase from the user-ID area that takes the IDs and the backup too, the 16F57's
// four-word write (DS41208C 2.4.1), and from the AC/DC table of each (Table 6-1 of DS41227E,
// DS41226F, DS41257B, DS41258B; Table 5-1 of DS41207D, DS41208C): VDDPROG and VDDERA 4.5-5.5 V,
// VPP 12.5-13.5 V, TPPDP and THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us. Each
// document's text raises VDD and then VPP; its entry figure and TPPDP (hold time after VPP
// rises) draw VPP first, which the parts with an internal oscillator and MCLR off need.
// Recalled, as no document says it: what a protected part reads.
// Configuration bits: the parts' data sheets, as gputils' headers give them.

#include "sim/baseline_flash_parts.h"

#include "sim/chip_name.h"

#include <array>
#include <cctype>

namespace vexor::sim {

namespace {

constexpr BaselineFlashPart row(std::string_view name, std::string_view document, unsigned pins, std::uint16_t words,
                                bool osccal) {
    BaselineFlashPart p;
    p.name = name;
    p.document = document;
    p.pins = pins;
    p.route = pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1;
    p.programWords = words;
    p.configCounter = static_cast<std::uint16_t>(2u * words - 1u);
    p.osccal = osccal;
    p.progUs = 2000;
    p.disUs = 100;
    p.eraseUs = 10000;
    p.holdNs = 5000;
    p.delayNs = 1000;
    p.vihh = 12.5;
    p.vppMax = 13.5;
    p.minVdd = 2.0;
    p.programVddMin = 4.5;
    p.programVddMax = 5.5;
    return p;
}

// 12F508/509/510: FOSC1:FOSC0 in bits 1:0 (10 internal), CP bit 3, MCLRE bit 4.
constexpr BaselineFlashPart gp8(std::string_view name, std::string_view document, std::uint16_t words) {
    BaselineFlashPart p = row(name, document, 8, words, true);
    p.cpBit = 0x008;
    p.foscMask = 0x003;
    p.intOsc[0] = p.intOsc[1] = 0x002;
    p.mclreBit = 0x010;
    p.vppFirst = true;
    return p;
}

// 16F505/506: FOSC2:FOSC0 in bits 2:0 (10x internal), CP bit 4, MCLRE bit 5.
constexpr BaselineFlashPart rb14(std::string_view name, std::string_view document) {
    BaselineFlashPart p = row(name, document, 14, 1024, true);
    p.cpBit = 0x010;
    p.foscMask = 0x007;
    p.intOsc[0] = 0x004;
    p.intOsc[1] = 0x005;
    p.mclreBit = 0x020;
    p.vppFirst = true;
    return p;
}

// 16F54/57: FOSC1:FOSC0 (LP, XT, HS, RC; no internal oscillator), CP bit 3, no MCLRE, no OSCCAL.
constexpr BaselineFlashPart f5x(std::string_view name, std::string_view document, unsigned pins, std::uint16_t words,
                                std::uint8_t latches) {
    BaselineFlashPart p = row(name, document, pins, words, false);
    p.latches = latches;
    p.cpBit = 0x008;
    p.foscMask = 0x003;
    return p;
}

constexpr std::array parts = {
    gp8("12F508", "DS41227E", 512),        gp8("12F509", "DS41227E", 1024), rb14("16F505", "DS41226F"),
    gp8("12F510", "DS41257B", 1024),       rb14("16F506", "DS41258B"),      f5x("16F54", "DS41207D", 18, 512, 1),
    f5x("16F57", "DS41208C", 28, 2048, 4),
};

} // namespace

std::span<const BaselineFlashPart> baselineFlashParts() {
    return parts;
}

const BaselineFlashPart* findBaselineFlashPart(std::string_view name) {
    name = withoutPicPrefix(name);
    for (const BaselineFlashPart& p : parts)
        if (sameChipName(p.name, name)) return &p;
    return nullptr;
}

} // namespace vexor::sim
