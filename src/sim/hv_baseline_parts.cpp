// SPDX-License-Identifier: GPL-3.0-or-later
// One row per part, each value from the part's programming document:
//
// DS41228E, PIC10F200/202/204/206, and DS41266C, PIC10F220/222 (the same sections and values but
// for the configuration bits):
//   package      Pin Diagrams: 6-lead SOT-23 (GP3/MCLR/VPP on pin 6) and 8-lead PDIP whose pinout
//                (VDD pin 2, VSS pin 7, MCLR pin 8) fits no socket of the board: reached through
//                the ICSP connector, which carries VPP1 as for the 8-pin parts
//   memories     section 2.1, Figures 2-1/2-2: 256 words (200/204, 220) or 512 (202/206, 222);
//                user IDs after program memory (100h/200h), backup OSCCAL at +4 (104h/204h),
//                configuration word at the counter's top (1FFh/3FFh), 0FFFh in HEX files
//   entry        section 3.1: VDD first, then VPP; the counter starts at the configuration word
//   commands     Table 3-1: Load Data 2, Read Data 4, Increment Address 6, Begin Programming 8
//                (externally timed, program only), End Programming E, Bulk Erase 9 (internally
//                timed); six bits, the upper two "don't care"; read bits 13:12 as 0 (3.1.2.2)
//   erase        Table 3-2: from the configuration word or program memory, program memory and
//                the configuration word; from the first user ID also the IDs and backup OSCCAL
//   protection   section 5.0: with CP = 0 program memory 040h up to the word before the last
//                reads 0; 000h-03Fh and the last word (OSCCAL) stay readable
//   bits         Register 4-1: MCLRE bit 4, CP bit 3, WDTE bit 2 (and MCPU bit 1, IOFSCS bit 0 on
//                the 10F22x), the others read 1: mask 01Ch (DS41228E), 01Fh (DS41266C)
//   times        Table 6-1: VDDPROG and VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP and THLD0 5 us,
//                TDLY1/TDLY2 1 us, TPROG 2 ms and TERA 10 ms (the maxima, Note 1: the time that
//                completes over voltage and temperature), TDIS 100 us
// DS41316B, PIC12F519, and DS41317B, PIC16F526 (the same but for package and bits):
//   package      Figures 1-1/1-2 (12F519: 8-pin PDIP, RB3/MCLR/VPP pin 4); DS41317B Figure 1-1
//                (16F526: 14-pin PDIP, RB3/MCLR/VPP pin 4)
//   memories     Figure 2-1, sections 2.1-2.3: 1024 words, flash data memory 400h-43Fh, user IDs
//                440h-443h, backup OSCCAL 444h-447h (the factory value at 444h, Figure 3-9),
//                configuration word at 7FFh (0FFFh in HEX files)
//   entry        section 3.1: VDD first, then VPP; Table 3-1 the same six commands; Read Data
//                drives bits 13:12 as 1 (3.1.2.2)
//   erase        Table 3-2: from the configuration word or program memory, program memory and the
//                configuration word, and the data memory only when CPDF = 0; from the data memory,
//                the data memory only and only when CPDF = 1; from 440h-447h, the IDs and backup
//                OSCCAL only
//   protection   section 5.0: CP = 0 hides 040h-3FEh, 000h-03Fh and 3FFh stay readable; CPDF = 0
//                protects the data memory (Register 4-1: "0 = code protection on")
//   bits         Register 4-1: 12F519 CPDF 6, IOSCFS 5, MCLRE 4, CP 3, WDTE 2, FOSC1:0 (10 INTRC),
//                mask 07Fh; 16F526 CPDF 7, IOSCFS 6, MCLRE 5, CP 4, WDTE 3, FOSC2:0 (10x INTRC),
//                mask 0FFh
//   times        Table 6-1: VIHH 12.5-13.5 V, VDDOK (bulk erase) 4.5-5.5 V, no range for programming
//                (the read range 2.0-5.5 V is kept), TPROG 1-2 ms (1 ms the minimum kept), TPPDP
//                and THLD0 5 us, TDLY 1 us, TERA 10 ms, TDIS 100 us
// DS41243B, PIC16F59:
//   package      Pin Diagrams: 40-pin PDIP with MCLR/VPP on pin 14 and VDD on pins 15 and 35, not
//                where the board's 40-pin socket has them: reached through the ICSP connector, which
//                carries VPP2 as for the 40-pin parts
//   memories     section 2.1, Figure 2-1: 2048 words, user IDs 800h-803h, configuration word at
//                0FFFh, no OSCCAL
//   writes       sections 2.4.1/2.4.2: four latches, the row selected by PC<11:2>; configuration
//                memory one word at a time
//   entry        section 2.4: VDD first, then VPP; Table 2-1 the six commands; Read Data drives
//                bits 13:12 as 1 (2.4.3.2)
//   erase        section 2.4.3.6: program memory and configuration word, from 800h the IDs too
//   protection   section 4.0: CP = 0 hides everything above 03Fh
//   bits         Register 3-1: CP 3, WDTE 2, FOSC1:0, mask 00Fh
//   times        Table 5-1: VDDPROG and VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP and THLD0 5 us,
//                TDLY 1 us, TERA 10 ms and TPROG 2 ms (Note 1), TDIS 100 us

#include <array>

#include "sim/chip_name.h"
#include "sim/hv_family_parts.h"

namespace vexor::sim {

namespace {

constexpr BaselineFlashPart row(std::string_view name, std::string_view document, unsigned pins, unsigned mclrPin,
                                std::uint16_t words) {
    BaselineFlashPart p;
    p.name = name;
    p.document = document;
    p.pins = pins;
    p.mclrPin = mclrPin;
    p.route = pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1;
    p.programWords = words;
    p.configCounter = static_cast<std::uint16_t>(2u * words - 1u);
    p.disUs = 100;
    p.eraseUs = 10000;
    p.holdNs = 5000;
    p.delayNs = 1000;
    p.vihh = 12.5;
    p.vppMax = 13.5;
    p.minVdd = 2.0;
    p.programVddMin = 4.5;
    p.programVddMax = 5.5;
    p.cpFirst = 0x040;
    p.cpBit = 0x008;
    return p;
}

// DS41228E and DS41266C: 6-pin parts reached by the ICSP connector, internal oscillator only.
constexpr BaselineFlashPart f10(std::string_view name, std::string_view document, std::uint16_t words,
                                std::uint16_t configMask) {
    BaselineFlashPart p = row(name, document, 6, 6, words);
    p.route = VppRoute::Vpp1;
    p.icspOnly = true;
    p.osccal = true;
    p.cpSparesLast = true;
    p.progUs = 2000;
    p.mclreBit = 0x010;
    p.configMask = configMask;
    return p;
}

// DS41316B and DS41317B: flash data memory, four backup OSCCAL words, the other bulk erase.
constexpr BaselineFlashPart dataFlash(std::string_view name, std::string_view document, unsigned pins) {
    BaselineFlashPart p = row(name, document, pins, 4, 1024);
    p.osccal = true;
    p.cpSparesLast = true;
    p.progUs = 1000;
    p.programVddMin = 2.0;
    p.eraseVddMin = 4.5;
    p.eraseVddMax = 5.5;
    p.dataWords = 64;
    p.backupWords = 4;
    p.dataFlashErase = true;
    p.msbsReadHigh = true;
    return p;
}

constexpr BaselineFlashPart f12F519() {
    BaselineFlashPart p = dataFlash("12F519", "DS41316B", 8);
    p.configMask = 0x07F;
    p.cpdBit = 0x040;
    p.mclreBit = 0x010;
    p.foscMask = 0x003;
    p.intOsc[0] = p.intOsc[1] = 0x002;
    return p;
}

constexpr BaselineFlashPart f16F526() {
    BaselineFlashPart p = dataFlash("16F526", "DS41317B", 14);
    p.configMask = 0x0FF;
    p.cpdBit = 0x080;
    p.cpBit = 0x010;
    p.mclreBit = 0x020;
    p.foscMask = 0x007;
    p.intOsc[0] = 0x004;
    p.intOsc[1] = 0x005;
    return p;
}

constexpr BaselineFlashPart f16F59() {
    BaselineFlashPart p = row("16F59", "DS41243B", 40, 14, 2048);
    p.icspOnly = true;
    p.latches = 4;
    p.progUs = 2000;
    p.configMask = 0x00F;
    p.foscMask = 0x003;
    p.msbsReadHigh = true;
    return p;
}

constexpr std::array parts = {
    f10("10F200", "DS41228E", 256, 0x01C),
    f10("10F202", "DS41228E", 512, 0x01C),
    f10("10F204", "DS41228E", 256, 0x01C),
    f10("10F206", "DS41228E", 512, 0x01C),
    f10("10F220", "DS41266C", 256, 0x01F),
    f10("10F222", "DS41266C", 512, 0x01F),
    f12F519(),
    f16F526(),
    f16F59(),
};

} // namespace

std::span<const BaselineFlashPart> hvBaselineParts() {
    return parts;
}

const BaselineFlashPart* findHvBaselinePart(std::string_view name) {
    return findByChipName(parts, name);
}

} // namespace vexor::sim
