// SPDX-License-Identifier: GPL-3.0-or-later
// One row per part, each value from the part's programming document:
//
// DS41227E, PIC12F508/509; DS41226F, PIC16F505; DS41257B, PIC12F510; DS41258B, PIC16F506 (the
// same sections and values but for package and bits):
//   package      Table 1-1, Pin Diagrams: 8 pins (12F508/509/510), 14 pins (16F505/506), MCLR/VPP
//                on pin 4, in the board's sockets with VPP1
//   memories     section 2.1, Figure 2-1: 512 words (12F508) or 1024; in Program/Verify mode the
//                counter runs over twice that and wraps, the configuration word at its top
//                (0FFFh in HEX files), where it starts on entry; user IDs after program memory
//                (2.2), the OSCCAL MOVLW at the last program word (2.4) and its backup at ID + 4
//                (2.5: 204h/404h)
//   entry        section 3.1.1, Figure 3-1: the text raises VDD and then VPP, the figure and TPPDP
//                (hold time after VPP rises) draw VPP first, which a part with the internal
//                oscillator and MCLR off needs
//   commands     Table 3-1: Load Data 2, Read Data 4, Increment Address 6, Begin Programming 8
//                (externally timed), End Programming E, Bulk Erase 9; four bits under two
//                "don't care" bits
//   erase        section 3.1.2.6, Table 3-2: from the configuration word or program memory,
//                program memory and the configuration word; from the first user ID also the IDs
//                and the backup OSCCAL
//   protection   section 5.0: with CP = 0 program memory 040h up to the word before the last
//                reads 0; 000h-03Fh and the last word (OSCCAL) stay readable, and so do the IDs,
//                the backup OSCCAL and the configuration word
//   bits         Register 4-1: 12F508/509/510 MCLRE 4, CP 3, WDTE 2, FOSC1:0 (10 INTOSC);
//                16F505/506 MCLRE 5, CP 4, WDTE 3, FOSC2:0 (10x internal)
//   times        Table 6-1: VDDPROG and VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP and THLD0 5 us,
//                TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us
// DS41207D, PIC16F54, and DS41208C, PIC16F57:
//   package      Table 1-1, Pin Diagrams: 18 pins (16F54), 28 pins with VPP2 (16F57); a dedicated
//                MCLR/VPP pin
//   memories     section 2.1, Figure 2-1: 512 or 2048 words, the counter over twice that with the
//                configuration word at its top; user IDs after program memory (2.2), no OSCCAL
//   entry        section 2.4, Figure 2-2: VDD first, then VPP
//   commands     Table 2-1: the six commands above
//   writes       DS41208C 2.4.1: the 16F57 loads four words per programming cycle
//   erase        DS41207D 2.4.2.6, DS41208C 2.4.3.6: program memory and the configuration word;
//                from the ID locations the IDs too
//   protection   section 4.0: with CP = 0 program memory above 03Fh reads 0; 000h-03Fh, the IDs
//                and the configuration word stay readable
//   bits         Register 3-1: CP 3, WDTE 2, FOSC1:0 (LP, XT, HS, RC)
//   times        Table 5-1: as Table 6-1 above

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
    p.cpFirst = 0x040; // DS41227E, DS41226F, DS41257B, DS41258B 5.0; DS41207D, DS41208C 4.0
    p.cpSparesLast = osccal;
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
    return findByChipName(parts, name);
}

} // namespace vexor::sim
