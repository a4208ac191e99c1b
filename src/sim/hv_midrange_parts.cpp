// SPDX-License-Identifier: GPL-3.0-or-later
// One row per part, each value from the part's programming document:
//
// DS41284C, PIC12F609/615, PIC16F610/616 and their HV versions (it does not cover the 12F617):
//   package      Figure 2-1: 8-pin PDIP (12F6xx) and 14-pin PDIP (16F61x), MCLR/VPP on pin 4
//   memories     section 3.1, Figures 3-1/3-2: 1 KW (609, 615, 610) or 2 KW (616), no data memory;
//                user IDs 2000h-2003h, device ID 2006h, configuration word 2007h, calibration
//                word 2008h (section 3.3)
//   entry        section 4.0: VPP first always valid; VDD first not with INTOSC (FOSC<2:0> = 10x)
//                and MCLRE = 0; TPPDP and THLD0 5 us (Table 7-1)
//   commands     Table 4-1: Load Configuration 0, Load Data 2, Read Data 4, Increment Address 6,
//                Begin Programming 18h (externally timed, program only), End Programming 0Ah,
//                Bulk Erase 9 (internally timed)
//   writes       section 4.1: the 16F616 four aligned words, the others one word; configuration
//                memory one word at a time (the calibration word too)
//   erase        section 4.1.3: from program memory, program memory and the configuration word;
//                after Load Configuration the IDs too; from 2008h the calibration word too
//   protection   section 6.0: CP = 0 hides all program memory and blocks its writing
//   bits         Register 5-1: BOREN<1:0> 9-8, IOSCFS 7, CP 6, MCLRE 5, PWRTE 4, WDTE 3,
//                FOSC<2:0>, bits 13-10 read 1 (mask 03FFh); Register 5-2: FCAL<6:0> in bits 12:6,
//                the others read 1; Table 5-1 the device IDs (DEV in bits 13:5)
//   times        Table 7-1: VDD 2.0-5.5 V for read and write, 4.5-5.5 V for bulk erase; the HV parts
//                4.7 V at most (Note 1: above it the shunt regulator is damaged); VIHH 10-13 V;
//                TERA 6 ms; TPROG 3 ms minimum; TDIS 100 us
// DS40245B, PIC16F716:
//   package      Figure 1-1: 18-pin PDIP, MCLR/VPP pin 4
//   memories     section 2.1, Figure 2-1: 2 KW, IDs 2000h-2003h, device ID 2006h, configuration
//                word 2007h
//   entry        section 2.3: VDD first, then VPP
//   commands     Table 2-1: Load Configuration 0, Load Data 2, Read Data 4, Increment Address 6,
//                Begin Programming 18h (externally timed), End Programming 0Eh, Bulk Erase 9
//   writes       sections 2.3.1/2.3.2: four latches (the row of PC<11:2>) or one word; the
//                configuration word is rewritten whatever it holds, but CP only goes from 1 to 0
//                (2.3.3.1, Register 3-1 Note 2)
//   erase        section 2.3.3.7: from program memory, program memory and configuration word; from
//                configuration memory the IDs too
//   protection   section 4.0: CP = 0 hides all program memory and blocks its writing
//   bits         Register 3-1: CP 13, BORV 7, BOREN 6, PWRTE 3, WDTE 2, FOSC1:0 (mask 20CFh);
//                Table 3-1 DEV 01 0001 010
//   times        Table 5-1: 4.5-5.5 V for bulk erase and write, VIHH 11-13.5 V, TPPDP and THLD0
//                5 us, TERA 6 ms and TPROG 2 ms (Note 1), TDIS 100 us
// DS30492B, PIC16F737/747/767/777, and DS39588A, PIC16F72 (the same scheme):
//   package      Pin Diagrams: 28-pin (737, 767, 72) and 40-pin (747, 777) PDIP, MCLR/VPP pin 1
//   memories     Table 2-1: 4 KW (737, 747), 8 KW (767, 777), DS39588A Table 2-1 2 KW (72); IDs
//                2000h-2003h, device ID 2006h, configuration words 2007h and 2008h (7X7) or
//                2007h alone (72)
//   commands     Table 2-2: Load Configuration 0, Load Data 2, Read Data 4, Increment Address 6,
//                Begin Programming 8, Bulk Erase (Chip Erase) 9, End Programming 0Eh (DS30492B
//                prints its table LSb first)
//   writes       section 2.3: two words (even, odd) per externally timed cycle, tprog 1 ms; Load
//                Configuration sets the counter to 2000h and discards its data word (2.3.1.1)
//   erase        section 2.3.1.6: self-timed, program memory then configuration memory, whatever
//                the counter; the only way to clear code protection
//   protection   section 4.0: CP = 0 hides all program memory and blocks its writing
//   bits         DS30492B Registers 3-1/3-2 and Table 4-1: word 1 mask 39FFh (CP 13, CCPMX 12,
//                reserved 11, BORV 8-7, BOREN 6, MCLRE 5, FOSC2 4, PWRTEN 3, WDTEN 2, FOSC1:0),
//                word 2 mask 0043h (BORSEN 6, IESO 1, FCMEN 0); DS39588A Register 3-1 and Table
//                4-1: mask 005Fh (BOREN 6, CP 4, PWRTEN 3, WDTEN 2, FOSC1:0); Table 3-1 the IDs
//   times        Table 5-1: VDD 2.0-5.5 V to read, VDDP 4.75-5.25 V to program and erase, VPP
//                12.75-13.25 V, tera 30 ms, tprog 1 ms; no TDIS given

#include <array>

#include "sim/chip_name.h"
#include "sim/hv_family_parts.h"

namespace vexor::sim {

namespace {

constexpr std::uint16_t dev(unsigned bits) {
    return static_cast<std::uint16_t>(bits << 5);
}

constexpr PicPart row(std::string_view name, std::string_view document, unsigned pins, unsigned mclrPin,
                      std::uint16_t words, std::uint16_t id) {
    PicPart p;
    p.name = name;
    p.document = document;
    p.pins = pins;
    p.mclrPin = mclrPin;
    p.route = pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1;
    p.programWords = words;
    p.deviceId = id;
    p.bulkErase = EraseStart::SelfTimed;
    p.cpBlocksWrites = true;
    p.minVdd = 2.0;
    return p;
}

// DS41284C.
constexpr PicPart f61x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t id, bool hv) {
    PicPart p = row(name, "DS41284C", pins, 4, words, id);
    p.latches = words == 2048 ? 4 : 1; // only the 16F616 (and 16HV616) writes four words
    p.beginOnly = {CycleKind::ExternalProgram, 3000};
    p.endCommand = 0x0A;
    p.bulkEraseUs = 6000;
    p.eraseTakesConfig = true;
    p.eraseTakesCalibration = true;
    p.cpMask = 0x0040;
    p.configMask = 0x03FF;
    p.calibrationAt = 0x2008;
    p.calibrationWords = 1;
    p.calibrationWritable = true;
    p.calibrationMask = 0x1FC0;
    p.programVddMin = 2.0;
    p.programVddMax = hv ? 4.7 : 5.5;
    p.bulkEraseVddMin = 4.5;
    p.bulkEraseVddMax = p.programVddMax;
    p.vppMin = 10.0;
    p.vppMax = 13.0;
    p.vppFirst = true;
    p.foscHighBit = 2;
    p.vppHoldNs = 5000;
    p.dischargeUs = 100;
    if (hv) p.vddDamageAbove = 4.7;
    return p;
}

constexpr PicPart f716() {
    PicPart p = row("16F716", "DS40245B", 18, 4, 2048, dev(0b01'0001'010));
    p.latches = 4;
    p.beginOnly = {CycleKind::ExternalProgram, 2000};
    p.endCommand = 0x0E;
    p.bulkEraseUs = 6000;
    p.eraseTakesConfig = true;
    p.cpMask = 0x2000;
    p.configMask = 0x20CF;
    p.configRewritable = true;
    p.programVddMin = 4.5;
    p.programVddMax = 5.5;
    p.bulkEraseVddMin = 4.5;
    p.bulkEraseVddMax = 5.5;
    p.vppMin = 11.0;
    p.vppMax = 13.5;
    p.dischargeUs = 100;
    return p;
}

// DS30492B (two configuration words) and DS39588A (one).
constexpr PicPart f7x7(std::string_view name, std::string_view document, unsigned pins, std::uint16_t words,
                       std::uint16_t id, std::uint16_t cpMask, std::uint16_t configMask, std::uint8_t configWords) {
    PicPart p = row(name, document, pins, 1, words, id);
    p.latches = 2;
    p.begin = {CycleKind::ExternalProgram, 1000};
    p.endCommand = 0x0E;
    p.bulkEraseUs = 30000;
    p.eraseTakesAll = true;
    p.loadConfigDiscardsData = true; // section 2.3.1.1
    p.cpMask = cpMask;
    p.configMask = configMask;
    p.configWords = configWords;
    if (configWords == 2) p.config2Mask = 0x0043;
    p.programVddMin = 4.75;
    p.programVddMax = 5.25;
    p.bulkEraseVddMin = 4.75;
    p.bulkEraseVddMax = 5.25;
    p.vppMin = 12.75;
    p.vppMax = 13.25;
    return p;
}

constexpr std::array parts = {
    f61x("12F609", 8, 1024, dev(0b10'0010'010), false),
    f61x("12HV609", 8, 1024, dev(0b10'0010'100), true),
    f61x("12F615", 8, 1024, dev(0b10'0001'100), false),
    f61x("12HV615", 8, 1024, dev(0b10'0001'101), true),
    f61x("16F610", 14, 1024, dev(0b10'0010'011), false),
    f61x("16HV610", 14, 1024, dev(0b10'0010'101), true),
    f61x("16F616", 14, 2048, dev(0b01'0010'010), false),
    f61x("16HV616", 14, 2048, dev(0b01'0010'011), true),
    f716(),
    f7x7("16F737", "DS30492B", 28, 4096, dev(0b00'1011'101), 0x2000, 0x39FF, 2),
    f7x7("16F747", "DS30492B", 40, 4096, dev(0b00'1011'111), 0x2000, 0x39FF, 2),
    f7x7("16F767", "DS30492B", 28, 8192, dev(0b00'1110'101), 0x2000, 0x39FF, 2),
    f7x7("16F777", "DS30492B", 40, 8192, dev(0b00'1101'111), 0x2000, 0x39FF, 2),
    f7x7("16F72", "DS39588A", 28, 2048, dev(0b00'0000'101), 0x0010, 0x005F, 1),
};

} // namespace

std::span<const PicPart> hvMidrangeParts() {
    return parts;
}

const PicPart* findHvMidrangePart(std::string_view name) {
    return findByChipName(parts, name);
}

} // namespace vexor::sim
