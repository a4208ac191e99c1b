// SPDX-License-Identifier: GPL-3.0-or-later
// One row per part, each value from the part's programming document:
//
// DS41390A, the programming document of the PIC16F/LF1826/27. It covers the 16F1826, 16F1827,
// 16LF1826 and 16LF1827 only (no 12F1822).
//   package      Figure 2-1: 18-pin PDIP, RA5/MCLR/VPP on pin 4
//   memories     Figure 3-1: 2 KW (1826); Figure 3-2: 4 KW (1827); section 7.3: 256 bytes of data
//                memory, kept in HEX files at 1E000h
//   config space section 3.1 user IDs 8000h-8003h; 3.2 device ID 8006h (Register 3-1: DEV<8:0> in
//                bits 13:5, REV<4:0> in 4:0; Table 3-1 the DEV values); 3.3 configuration words
//                8007h, 8008h; 3.4 calibration words 8009h, 800Ah, kept by every erase
//   bits         Register 3-2: CP bit 7, CPD bit 8; Register 3-3: LVP bit 13; Table 7-1: the
//                implemented bits, configuration word 1 3FFFh, word 2 3713h (LF: 3703h)
//   entry        section 4.2: MCLR at VIL, the key 4D434850h least significant bit first; Figures
//                8-9 and 8-10: 33 clocks; 4.1 high-voltage entry
//   commands     Table 4-1; latches section 5.0 (eight, aligned); row section 4.3.13 (32 words)
//   times        Table 8-1: VDD 2.1-5.5 V (LF 3.6 V) for read, write and row erase, 2.7 V up for
//                bulk erase; VIHH 8.0-9.0 V; TENTH 250 us; TDLY 1.0 us; TERAB 5 ms; TERAR 2.5 ms;
//                TPINT 2.5 ms (program memory), 5 ms (configuration words); TPEXT 1.0-2.1 ms;
//                TDIS 100 us
// DS41360A, the PIC16F193X/LF193X programming document: the same sections and values,
//   with Figure 2-1 (28-pin PDIP, 1933/1936/1938) and Figure 2-3 (40-pin PDIP, 1934/1937/1939),
//   VPP/MCLR/RE3 on pin 1; Figures 3-1, 3-2, 3-3: 4, 8 and 16 KW; Table 3-1 the DEV values;
//   Table 7-1: configuration word 2 3733h (LF: 3703h).
// DS41332B, the PIC16F72X programming document: Figure 2-1 (28-pin PDIP, 722/723/726)
//   and Figure 2-3 (40-pin PDIP, 724/727), VPP/MCLR/RE3 on pin 1; Figures 3-1, 3-2, 3-3: 2, 4
//   and 8 KW; configuration memory at 2000h (section 3.1 user IDs 2000h-2003h, 3.2 device ID
//   2006h, 3.3 configuration words 2007h, 2008h, 3.4 calibration words 2009h, 200Ah); Table 3-1 the
//   DEV values; Register 3-1: CP bit 6, bits 11 and 7 unimplemented (so 377Fh; the mask of Example
//   7-1, 3F7Fh, counts bit 11, which the register gives as unimplemented); Register 3-2: VCAPEN
//   bits 5:4 only (0030h); no data memory and no key entry (Table 4-1: ten commands, section 4.1:
//   high-voltage entry only); Table 8-1: VDD 1.8-5.5 V (LF 3.6 V), bulk erase from 2.7 V, VIHH
//   8.0-9.0 V and the same times.
//
// The socket: the board's VPP1 output reaches pin 4 of an 18-pin part, VPP2 pin 1 of a 28- or
// 40-pin one; these parts have MCLR exactly there.

#include "sim/enhanced_midrange_parts.h"

#include <array>

#include "sim/chip_name.h"

namespace vexor::sim {

namespace {

constexpr std::uint16_t dev(unsigned bits) {
    return static_cast<std::uint16_t>(bits << 5);
}

// Package: the 18-pin parts have MCLR on pin 4 (DS41390A Figure 2-1), the 28- and 40-pin ones
// on pin 1 (DS41360A and DS41332B Figures 2-1 and 2-3).
constexpr EnhancedMidrangePart row(std::string_view name, std::string_view document, unsigned pins, std::uint16_t words,
                                   std::uint16_t id, bool lowVoltage) {
    EnhancedMidrangePart p;
    p.name = name;
    p.document = document;
    p.pins = pins;
    p.mclrPin = pins == 18 ? 4 : 1;
    p.route = pins == 18 ? VppRoute::Vpp1 : VppRoute::Vpp2;
    p.programWords = words;
    p.deviceId = id;
    if (lowVoltage) p.vddMax = 3.6; // Table 8-1, the LF parts
    return p;
}

// DS41390A and DS41360A: configuration memory at 8000h (Figure 3-1ff., sections 3.1-3.4), 256
// bytes of data memory (section 7.3), key entry (section 4.2).
constexpr EnhancedMidrangePart keyed(std::string_view name, std::string_view document, unsigned pins,
                                     std::uint16_t words, std::uint16_t id, bool lowVoltage, std::uint16_t config2) {
    EnhancedMidrangePart p = row(name, document, pins, words, id, lowVoltage);
    p.dataBytes = 256;
    p.configBase = 0x8000;
    p.config1Mask = 0x3FFF;  // Table 7-1
    p.config2Mask = config2; // Table 7-1
    p.cpBit = 0x0080;        // Register 3-2, CP bit 7
    p.cpdBit = 0x0100;       // Register 3-2, CPD bit 8
    p.lvpBit = 0x2000;       // Register 3-3, LVP bit 13
    return p;
}

// DS41390A Table 7-1: configuration word 2 3713h, 3703h on the LF parts (no VCAPEN).
constexpr EnhancedMidrangePart f182x(std::string_view name, std::uint16_t words, std::uint16_t id, bool lf) {
    return keyed(name, "DS41390A", 18, words, id, lf, lf ? 0x3703 : 0x3713);
}

// DS41360A Table 7-1: configuration word 2 3733h, 3703h on the LF parts (no VCAPEN<1:0>).
constexpr EnhancedMidrangePart f193x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t id,
                                     bool lf) {
    return keyed(name, "DS41360A", pins, words, id, lf, lf ? 0x3703 : 0x3733);
}

// DS41332B: configuration memory at 2000h (sections 3.1-3.4), no data memory, high-voltage entry
// only (section 4.1, Table 4-1).
constexpr EnhancedMidrangePart f72x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t id,
                                    bool lf) {
    EnhancedMidrangePart p = row(name, "DS41332B", pins, words, id, lf);
    p.configBase = 0x2000;
    p.config1Mask = 0x377F; // Register 3-1: bits 11 and 7 unimplemented
    p.config2Mask = 0x0030; // Register 3-2: VCAPEN<1:0> only
    p.cpBit = 0x0040;       // Register 3-1, CP bit 6
    p.vddMin = 1.8;         // Table 8-1
    return p;
}

// Each row's package, memory size and DEV<8:0> (the device ID's bits 13:5), from the figures and
// table of the row's document.
constexpr std::array parts = {
    f182x("16F1826", 2048, dev(0b10'0111'100), false),      // Figures 2-1, 3-1, Table 3-1
    f182x("16F1827", 4096, dev(0b10'0111'101), false),      // Figures 2-1, 3-2, Table 3-1
    f182x("16LF1826", 2048, dev(0b10'1000'100), true),      // Figures 2-1, 3-1, Table 3-1
    f182x("16LF1827", 4096, dev(0b10'1000'101), true),      // Figures 2-1, 3-2, Table 3-1
    f193x("16F1933", 28, 4096, dev(0b10'0011'001), false),  // Figures 2-1, 3-1, Table 3-1
    f193x("16F1934", 40, 4096, dev(0b10'0011'010), false),  // Figures 2-3, 3-1, Table 3-1
    f193x("16F1936", 28, 8192, dev(0b10'0011'011), false),  // Figures 2-1, 3-2, Table 3-1
    f193x("16F1937", 40, 8192, dev(0b10'0011'100), false),  // Figures 2-3, 3-2, Table 3-1
    f193x("16F1938", 28, 16384, dev(0b10'0011'101), false), // Figures 2-1, 3-3, Table 3-1
    f193x("16F1939", 40, 16384, dev(0b10'0011'110), false), // Figures 2-3, 3-3, Table 3-1
    f193x("16LF1933", 28, 4096, dev(0b10'0100'001), true),  // Figures 2-1, 3-1, Table 3-1
    f193x("16LF1934", 40, 4096, dev(0b10'0100'010), true),  // Figures 2-3, 3-1, Table 3-1
    f193x("16LF1936", 28, 8192, dev(0b10'0100'011), true),  // Figures 2-1, 3-2, Table 3-1
    f193x("16LF1937", 40, 8192, dev(0b10'0100'100), true),  // Figures 2-3, 3-2, Table 3-1
    f193x("16LF1938", 28, 16384, dev(0b10'0100'101), true), // Figures 2-1, 3-3, Table 3-1
    f193x("16LF1939", 40, 16384, dev(0b10'0100'110), true), // Figures 2-3, 3-3, Table 3-1
    f72x("16F722", 28, 2048, dev(0b01'1000'100), false),    // Figures 2-1, 3-1, Table 3-1
    f72x("16F723", 28, 4096, dev(0b01'1000'011), false),    // Figures 2-1, 3-2, Table 3-1
    f72x("16F724", 40, 4096, dev(0b01'1000'010), false),    // Figures 2-3, 3-2, Table 3-1
    f72x("16F726", 28, 8192, dev(0b01'1000'001), false),    // Figures 2-1, 3-3, Table 3-1
    f72x("16F727", 40, 8192, dev(0b01'1000'000), false),    // Figures 2-3, 3-3, Table 3-1
    f72x("16LF722", 28, 2048, dev(0b01'1001'100), true),    // Figures 2-1, 3-1, Table 3-1
    f72x("16LF723", 28, 4096, dev(0b01'1001'011), true),    // Figures 2-1, 3-2, Table 3-1
    f72x("16LF724", 40, 4096, dev(0b01'1001'010), true),    // Figures 2-3, 3-2, Table 3-1
    f72x("16LF726", 28, 8192, dev(0b01'1001'001), true),    // Figures 2-1, 3-3, Table 3-1
    f72x("16LF727", 40, 8192, dev(0b01'1001'000), true),    // Figures 2-3, 3-3, Table 3-1
};

} // namespace

std::span<const EnhancedMidrangePart> enhancedMidrangeParts() {
    return parts;
}

const EnhancedMidrangePart* findEnhancedMidrangePart(std::string_view name) {
    return findByChipName(parts, name);
}

} // namespace vexor::sim
