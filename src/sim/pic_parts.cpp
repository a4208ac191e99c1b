// SPDX-License-Identifier: GPL-3.0-or-later
// The 12- and 14-bit parts the simulator knows, from their programming documents, each row
// naming its document with revision: DS30262E (16F83/84/84A), DS30034D (16F627/628), DS41196G
// (16F627A/628A/648A), DS39025F (16F87X), DS39589B (16F87XA), DS39603C (16F818/819), DS39607B
// (16F87/88), DS30324B (16F7X), DS41191D (12F629/675, 16F630/676), DS41204G (12F683,
// 16F684/688), DS41244E (16F913/914/916/917), DS41287C (16F882/883/884/886/887), DS30228K
// (16C6X/7X, 16C62X, 16C71X, 16C77X EPROM), DS30261D (16C55X), DS30457A (16C642/662), DS30555B
// (PIC14000) and DS30603B (16C505). The documents of the 16C84 (DS30189), the 12C5XX and
// 12CE5XX (DS30190) and the 12C67X and 12CE67X (DS30561) are not at hand: their rows keep the
// values of the nearest family, as recalled. Each row's times, supply ranges and VIHH are those
// of its document's AC/DC table; where a value stands elsewhere the row says so.

#include <algorithm>
#include <array>
#include <cctype>

#include "sim/pic_part.h"

#include "sim/chip_name.h"

namespace vexor::sim {

namespace {

constexpr VppRoute routeFor(unsigned pins) {
    return pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1;
}

// A row with its name, package (and the VPP output it takes) and memory sizes.
constexpr PicPart sized(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t dataBytes) {
    PicPart p;
    p.name = name;
    p.pins = pins;
    p.route = routeFor(pins);
    p.programWords = words;
    p.dataBytes = dataBytes;
    return p;
}

constexpr CycleSpec internalEP(std::uint32_t us) {
    return {CycleKind::InternalEraseProgram, us};
}
constexpr CycleSpec internalP(std::uint32_t us) {
    return {CycleKind::InternalProgram, us};
}
constexpr CycleSpec externalP(std::uint32_t us) {
    return {CycleKind::ExternalProgram, us};
}

// 16C84: EEPROM cells, erase/program in one self-timed 10 ms cycle; bulk erase started by
// Begin Programming; the Bulk Erase Setup pair erases program or data memory as on the 16F84,
// and at 2007h removes code protection.
constexpr PicPart eeprom16C84() {
    PicPart p;
    p.name = "16C84";
    p.document = "DS30189";
    p.programWords = 1024;
    p.dataBytes = 64;
    p.begin = p.beginData = internalEP(10000);
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 10000;
    p.cpDisableSequence = true;
    p.pairErasesMemory = true;
    p.cpMask = 0x0010;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 12.0;
    p.vppMax = 14.0;
    return p;
}

// DS30262E: Begin Erase Programming Cycle 001000 self-timed, 8 ms on the 16F84A and 20 ms on
// the others; Begin Programming Only 011000 (4 ms) on the 16F84A only (Tables 2-1, 2-2, 5-1);
// bulk erase started by Begin Programming, 10 ms, from configuration memory the IDs too but never
// the configuration word (2.3.1.9); on the 16F83/84 (the Table 2-1 parts) the Bulk Erase Setup
// pair after Load Data for program or data memory erases that memory (2.3.1.9, 2.3.1.10); on all
// three the pair at 2007h erases program and data memory and clears code protection, keeping
// the IDs (4.1); no bulk erase on a protected part (2.3.1.9 Note, 4.0); VDDP 4.5-5.5 V for every
// cycle, VIHH 12-14 V (Table 5-1); the 16F84A's device ID (Table 3-1).
constexpr PicPart flash16F84(std::string_view name, std::uint16_t words, std::uint16_t id) {
    const bool a = id != 0;
    PicPart p;
    p.name = name;
    p.document = "DS30262E";
    p.programWords = words;
    p.dataBytes = 64;
    p.begin = p.beginData = internalEP(a ? 8000 : 20000);
    if (a) p.beginOnly = p.beginOnlyData = internalP(4000);
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 10000;
    p.cpDisableSequence = true;
    p.pairErasesMemory = !a;
    p.cpDisableKeepsIds = true;
    p.bulkEraseKeepsConfigWord = true;
    p.cpMask = 0x3FF0;
    p.deviceId = id;
    p.programVddMin = 4.5;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 12.0;
    p.vppMax = 14.0;
    return p;
}

// DS30034D: VPP first; Begin Erase/Programming 001000 erases and programs, TERA + TPROG (5 + 8 ms
// at most); Begin Programming Only 011000, TPROG 8 ms; bulk erase started by Begin Programming,
// TERA 5 ms, from the ID/configuration memory the IDs too but never the configuration word, and
// not on a protected part (3.1, 3.2); the Bulk Erase Setup pair only at 2007h, erasing program,
// data and configuration memory in TERA + TPROG (2.3.9, 3.3); word operations at 2.0-5.5 V, bulk
// erase at 4.5-5.5 V; VIHH VDD + 3.5 to 13.5 V (Table 4-1).
constexpr PicPart flash16F62x(std::string_view name, std::uint16_t words, std::uint16_t id) {
    PicPart p;
    p.name = name;
    p.document = "DS30034D";
    p.programWords = words;
    p.dataBytes = 128;
    p.begin = p.beginData = internalEP(13000);
    p.beginOnly = p.beginOnlyData = internalP(8000);
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 5000;
    p.cpDisableSequence = true;
    p.cpDisableUs = 13000; // TERA + TPROG (3.3)
    p.bulkEraseKeepsConfigWord = true;
    p.cpMask = 0x3C00;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.vppFirst = true;
    p.programVddMin = 2.0;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 3.5;
    p.vppMinAboveVdd = true;
    p.vppMax = 13.5;
    return p;
}

// DS41196G: Begin Programming 001000 self-timed, TPROG 4 ms (program memory, no erase) or
// TDPROG 6 ms (data memory, erase and write); bulk erase TERA 6 ms; word operations at 2.0-5.5 V,
// bulk erase at 4.5-5.5 V; VIHH 10.0-13.5 V (Table 4-1).
constexpr PicPart flash16F62xA(std::string_view name, std::uint16_t words, std::uint16_t data, std::uint16_t id) {
    PicPart p;
    p.name = name;
    p.document = "DS41196G";
    p.programWords = words;
    p.dataBytes = data;
    p.begin = internalP(4000);
    p.beginData = internalEP(6000);
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 6000;
    p.cpMask = 0x2000;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.vppFirst = true;
    p.programVddMin = 2.0;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 10.0;
    p.vppMax = 13.5;
    return p;
}

// DS39025F: Begin Erase Programming 001000 self-timed (tera + tprog, 4 + 4 ms) over 2.2-5.5 V;
// Begin Programming Only 011000 (tprog 4 ms) and the 000001/000111 erase sequences at 4.5-5.5 V
// only (Table 2-2); no Bulk Erase commands: the Bulk Erase Setup pair 000001/000111, Begin
// Erase/Programming, 8 ms and the pair again erase program memory or data memory alone after
// Load Data for it on a part without protection (2.5.1), or after Load Configuration at 2007h
// program and data memory, configuration word and IDs (2.5.2); VIHH VDD + 3.5 to 13.5 V
// (Table 6-1).
constexpr PicPart flash16F87x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t data,
                              std::uint16_t id) {
    PicPart p = sized(name, pins, words, data);
    p.document = "DS39025F";
    p.begin = p.beginData = internalEP(8000);
    p.beginOnly = p.beginOnlyData = internalP(4000);
    p.bulkEraseUs = 8000;
    p.cpDisableSequence = true;
    p.pairErasesMemory = true;
    p.cpMask = 0x3030;
    p.cpLayout = CpLayout::Ranges87x;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.programVddMin = 2.2;
    p.programOnlyVddMin = 4.5;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 3.5;
    p.vppMinAboveVdd = true;
    p.vppMax = 13.5;
    return p;
}

// DS39589B: eight words loaded before every programming cycle (2.4.2.7); Begin Erase/Programming
// 001000 self-timed (tprog2 8 ms) over 2.0-5.5 V; Begin Programming Only 011000 externally timed
// (tprog1 1 ms, ended by End Programming 010111) at 4.5-5.5 V; bulk erases and Chip Erase 011111
// self-timed (8 ms) at 4.5-5.5 V (Tables 2-1, 6-1); VIHH VDD + 3.5 to 13.5 V; device IDs with a
// four-bit revision (Table 3-1). TDIS 100 us is recalled: the document gives no discharge time.
constexpr PicPart flash16F87xA(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t data,
                               std::uint16_t id) {
    PicPart p = sized(name, pins, words, data);
    p.document = "DS39589B";
    p.latches = 8;
    p.begin = p.beginData = internalEP(8000);
    p.beginOnly = p.beginOnlyData = externalP(1000);
    p.endCommand = 0x17;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 8000;
    p.chipEraseUs = 8000;
    p.cpMask = 0x2000;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.revisionBits = 4;
    p.dischargeUs = 100;
    p.programVddMin = 2.0;
    p.programOnlyVddMin = 4.5;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 3.5;
    p.vppMinAboveVdd = true;
    p.vppMax = 13.5;
    return p;
}

// DS39603C (16F818/819) and DS39607B (16F87/88): VDD first and MCLR at VIHH within 250 us of VDD
// (tpu; 2.4 Note): entered later with the internal oscillator and MCLR off, the part runs its own
// program. Four write latches; Begin Programming Only 011000 externally timed (tprog1 1 ms, End
// Programming 010111); Begin Erase 001000 externally timed: erases the 32-word row of program
// memory or the data byte the counter is in (2.4.2.7), after Bulk Erase Program or Data Memory the
// whole memory (tprog3 2 ms); Chip Erase 011111 self-timed (tprog4 8 ms); programming at 2.0-5.5
// V, bulk and chip erase at 4.5-5.5 V (Table 2-1); VIHH VDD + 3.5 to 13.5 V; device IDs with a
// four-bit revision. TDIS 100 us is recalled: the documents give no discharge time.
constexpr PicPart flash16F8x4(std::string_view name, std::string_view document, std::uint16_t words, std::uint16_t data,
                              std::uint16_t id, std::uint8_t configWords) {
    PicPart p;
    p.name = name;
    p.document = document;
    p.programWords = words;
    p.dataBytes = data;
    p.latches = 4;
    p.begin = p.beginData = {CycleKind::ExternalErase, 1000};
    p.beginOnly = p.beginOnlyData = externalP(1000);
    p.endCommand = 0x17;
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 2000;
    p.chipEraseUs = 8000;
    p.rowWords = 32;
    p.cpMask = 0x2000;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.revisionBits = 4;
    p.configWords = configWords;
    p.vppWithinNs = 250'000;
    p.dischargeUs = 100;
    p.programVddMin = 2.0;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 3.5;
    p.vppMinAboveVdd = true;
    p.vppMax = 13.5;
    return p;
}

// DS30324B: two latches; Begin Programming 001000 externally timed (tprog 1 ms, End Programming
// 001110); bulk erase self-timed, tera 30 ms; programming and erasing at VDDP 4.75-5.25 V; VPP
// 12.75-13.25 V (Table 5-1); no data EEPROM. TDIS 100 us is recalled: the document gives none.
constexpr PicPart flash16F7x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t id) {
    PicPart p = sized(name, pins, words, 0);
    p.document = "DS30324B";
    p.latches = 2;
    p.begin = externalP(1000);
    p.endCommand = 0x0E;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 30000;
    p.cpMask = 0x0010;
    p.deviceId = id;
    p.dischargeUs = 100;
    p.programVddMin = 4.75;
    p.bulkEraseVddMin = 4.75;
    p.vppMin = 12.75;
    p.vppMax = 13.25;
    return p;
}

// DS41191D (12F629/675, 16F630/676 in 14 pins): Begin Programming 001000 self-timed (TPROG1 2.5 ms
// program memory, 6 ms data memory with erase); Begin Programming 011000 externally timed (TPROG2
// 2 ms, End Programming 001010, TDIS 0.5 us); bulk erase TERA 8 ms; every cycle at 4.5-5.5 V;
// VIHH VDD + 3.5 to 13.5 V (Table 5-1); factory OSCCAL (RETLW) at 0x3FF and bandgap bits 13:12.
constexpr PicPart flash12F6x(std::string_view name, std::uint16_t id, unsigned pins = 8) {
    PicPart p;
    p.name = name;
    p.document = "DS41191D";
    p.pins = pins;
    p.programWords = 1024;
    p.dataBytes = 128;
    p.begin = internalP(2500);
    p.beginData = internalEP(6000);
    p.beginOnly = p.beginOnlyData = externalP(2000);
    p.endCommand = 0x0A;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 8000;
    p.cpMask = 0x0080;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.osccal = true;
    p.bandgap = true;
    p.vppFirst = true;
    p.foscHighBit = 2;
    p.dischargeUs = 0.5;
    p.programVddMin = 4.5;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 3.5;
    p.vppMinAboveVdd = true;
    p.vppMax = 13.5;
    return p;
}

// The newer mid-range flash parts of DS41204G, DS41244E and DS41287C share one scheme:
//  - Begin Programming 001000 is internally timed (TPROG1 3 ms): program memory and
//    configuration words are programmed only (erase them first by bulk or row erase), data
//    memory is erased and written (TPROG1 6 ms); Begin Programming 011000 is externally timed
//    (TPROG2), program memory only, ended by End Programming 001010, after which the next
//    command waits TDIS 100 us (3.1.5 of DS41204G, Table 6-1).
//  - Bulk Erase Program Memory 001001 and Data Memory 001011 and Row Erase Program Memory
//    010001 (16-word rows) are self-timed (TERA 6 ms). Bulk erase with the counter in
//    configuration space (after Load Configuration) takes the user IDs and configuration words
//    too, never the factory calibration words, which Begin Programming can still clear bits of.
//  - The configuration word carries FOSC<2:0> in bits 2:0 (10x: internal oscillator), MCLRE in
//    bit 5, CP in bit 6 and CPD in bit 7; with those set the part must see VPP before VDD (3.0,
//    TPPDP 5 us).
//  - Read, write and row erase at 2.0-5.5 V, bulk erase at 4.5-5.5 V (Table 6-1).
//  - Writes of four words on the DS41204G parts, the 16F913/914 and the 16F882/883/884, of eight
//    on the 16F916/917 and the 16F886/887 (3.1 of DS41244E, 3.2 of DS41287C); TPROG2 3 ms on the
//    DS41204G and DS41244E parts, 2 ms on the DS41287C parts; VIHH 10-13 V (DS41204G) or 10-12 V.
//  - The calibration words at 2008h (DS41204G parts), 2008h-2009h (DS41244E) or 2009h beside the
//    second configuration word at 2008h (DS41287C) (2.3 of each).
//  - Program and data memory sizes as gputils' linker scripts (lkr/<part>_g.lkr) give them.
// A cycle cut short leaves cells that do not hold: no document says what such a cell reads.
struct MidFlash {
    std::string_view document;
    std::uint32_t externalUs;
    std::uint16_t calibrationAt;
    std::uint8_t calibrationWords;
    std::uint8_t configWords;
    std::uint8_t revisionBits;
    double vppMax;
};
constexpr MidFlash ds41204{"DS41204G", 3000, 0x2008, 1, 1, 5, 13.0};
constexpr MidFlash ds41244{"DS41244E", 3000, 0x2008, 2, 1, 4, 12.0};
constexpr MidFlash ds41287{"DS41287C", 2000, 0x2009, 1, 2, 5, 12.0};

constexpr PicPart flashMid(const MidFlash& f, std::string_view name, unsigned pins, std::uint16_t words,
                           std::uint16_t data, std::uint16_t id, std::uint8_t latches) {
    PicPart p = sized(name, pins, words, data);
    p.document = f.document;
    p.latches = latches;
    p.begin = internalP(3000);
    p.beginData = internalEP(6000);
    p.beginOnly = externalP(f.externalUs);
    p.endCommand = 0x0A;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 6000;
    p.rowEraseUs = 6000;
    p.rowWords = 16;
    p.cpMask = 0x0040;
    p.cpdMask = 0x0080;
    p.deviceId = id;
    p.revisionBits = f.revisionBits;
    p.configWords = f.configWords;
    p.calibrationAt = f.calibrationAt;
    p.calibrationWords = f.calibrationWords;
    p.calibrationWritable = true;
    p.minVdd = 2.0;
    p.programVddMin = 2.0;
    p.bulkEraseVddMin = 4.5;
    p.vppMin = 10.0;
    p.vppMax = f.vppMax;
    p.vppFirst = true;
    p.foscHighBit = 2;
    p.vppHoldNs = 5000;
    p.dischargeUs = 100;
    p.cutShortUnreliable = true;
    return p;
}

// 14-bit EPROM/OTP: 100 us pulses between Begin (001000) and End Programming (001110) at VDDP
// 4.75-5.25 V, VIHH1 12.75-13.25 V (the AC/DC table of each document).
constexpr PicPart eprom14(std::string_view name, unsigned pins, std::uint16_t words,
                          std::string_view document = "DS30228K") {
    PicPart p = sized(name, pins, words, 0);
    p.document = document;
    p.eprom = true;
    p.begin = {CycleKind::Pulse, 0};
    p.endCommand = 0x0E;
    p.cpMask = 0x0030;
    p.minVdd = 2.5;
    p.programVddMin = 4.75;
    p.vppMin = 12.75;
    p.vppMax = 13.25;
    p.maxPulseNeed = 5;
    return p;
}

// 12C67X/12CE67X (DS30561, not at hand): the 14-bit EPROM pulses on an 8-pin part whose last word
// holds the factory OSCCAL (RETLW); code protection in bits 13-8 and 6-5.
constexpr PicPart eprom12C67x(std::string_view name, std::uint16_t words) {
    PicPart p = eprom14(name, 8, words, "DS30561");
    p.cpMask = 0x3F60;
    p.osccal = true;
    return p;
}

constexpr PicPart eprom14000() {
    PicPart p = eprom14("14000", 28, 4096, "DS30555B");
    p.route = VppRoute::Vpp3;
    p.calibrationArea = true;
    p.minVdd = 2.7;
    return p;
}

// 12-bit EPROM/OTP: the same pulses, 12-bit words, configuration word at 0xFFF, factory OSCCAL
// (MOVLW) at the last word. DS30603B gives up to 8 pulses and then 11 times as many more (2.1.3);
// the 12C5XX keep its values (DS30190 is not at hand).
constexpr PicPart eprom12(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t cpMask,
                          std::string_view document = "DS30190") {
    PicPart p = sized(name, pins, words, 0);
    p.document = document;
    p.core = PicCore::Baseline12;
    p.eprom = true;
    p.begin = {CycleKind::Pulse, 0};
    p.endCommand = 0x0E;
    p.cpMask = cpMask;
    p.osccal = true;
    p.minVdd = 2.5;
    p.programVddMin = 4.75;
    p.vppMin = 12.75;
    p.vppMax = 13.25;
    p.maxPulseNeed = 4;
    p.marginFactor = 11;
    return p;
}

constexpr std::array parts = {
    // 12-bit
    eprom12("12C508", 8, 512, 0x008),
    eprom12("12C508A", 8, 512, 0x008),
    eprom12("12C509", 8, 1024, 0x008),
    eprom12("12C509A", 8, 1024, 0x008),
    eprom12("12CE518", 8, 512, 0x008),
    eprom12("12CE519", 8, 1024, 0x008),
    eprom12("16C505", 14, 1024, 0x010, "DS30603B"),
    // 14-bit EPROM/OTP
    eprom14("16C554", 18, 512, "DS30261D"),
    eprom14("16C556", 18, 1024, "DS30261D"),
    eprom14("16C558", 18, 2048, "DS30261D"),
    eprom14("16C61", 18, 1024),
    eprom14("16C62", 28, 2048),
    eprom14("16C63", 28, 4096),
    eprom14("16C64", 40, 2048),
    eprom14("16C65", 40, 4096),
    eprom14("16C71", 18, 1024),
    eprom14("16C72", 28, 2048),
    eprom14("16C73", 28, 4096),
    eprom14("16C74", 40, 4096),
    eprom14("16C76", 28, 8192),
    eprom14("16C77", 40, 8192),
    eprom14("16C620", 18, 512),
    eprom14("16C621", 18, 1024),
    eprom14("16C622", 18, 2048),
    eprom14("16C557", 28, 2048, "DS30261D"),
    eprom14("16C62A", 28, 2048),
    eprom14("16C62B", 28, 2048),
    eprom14("16C63A", 28, 4096),
    eprom14("16C64A", 40, 2048),
    eprom14("16C65A", 40, 4096),
    eprom14("16C65B", 40, 4096),
    eprom14("16C66", 28, 8192),
    eprom14("16C67", 40, 8192),
    eprom14("16C72A", 28, 2048),
    eprom14("16C73A", 28, 4096),
    eprom14("16C73B", 28, 4096),
    eprom14("16C74A", 40, 4096),
    eprom14("16C74B", 40, 4096),
    eprom14("16C620A", 18, 512),
    eprom14("16C621A", 18, 1024),
    eprom14("16C622A", 18, 2048),
    eprom14("16C642", 28, 4096, "DS30457A"),
    eprom14("16C662", 40, 4096, "DS30457A"),
    eprom14("16C710", 18, 512),
    eprom14("16C711", 18, 1024),
    eprom14("16C712", 18, 1024),
    eprom14("16C715", 18, 2048),
    eprom14("16C716", 18, 2048),
    eprom14("16C773", 28, 4096),
    eprom14("16C774", 40, 4096),
    eprom12C67x("12C671", 1024),
    eprom12C67x("12C672", 2048),
    eprom12C67x("12CE673", 1024),
    eprom12C67x("12CE674", 2048),
    eprom14000(),
    // 14-bit flash and EEPROM
    eeprom16C84(),
    flash16F84("16F83", 512, 0),
    flash16F84("16F84", 1024, 0),
    flash16F84("16F84A", 1024, 0x0560),
    flash16F62x("16F627", 1024, 0x07A0),
    flash16F62x("16F628", 2048, 0x07C0),
    flash16F62xA("16F627A", 1024, 128, 0x1040),
    flash16F62xA("16F628A", 2048, 128, 0x1060),
    flash16F62xA("16F648A", 4096, 256, 0x1100),
    flash16F87x("16F870", 28, 2048, 64, 0x0D00),
    flash16F87x("16F871", 40, 2048, 64, 0x0D20),
    flash16F87x("16F872", 28, 2048, 64, 0x08E0),
    flash16F87x("16F873", 28, 4096, 128, 0x0960),
    flash16F87x("16F874", 40, 4096, 128, 0x0920),
    flash16F87x("16F876", 28, 8192, 256, 0x09E0),
    flash16F87x("16F877", 40, 8192, 256, 0x09A0),
    flash16F87xA("16F873A", 28, 4096, 128, 0x0E40),
    flash16F87xA("16F874A", 40, 4096, 128, 0x0E60),
    flash16F87xA("16F876A", 28, 8192, 256, 0x0E00),
    flash16F87xA("16F877A", 40, 8192, 256, 0x0E20),
    flash16F7x("16F73", 28, 4096, 0x0600),
    flash16F7x("16F74", 40, 4096, 0x0620),
    flash16F7x("16F76", 28, 8192, 0x0640),
    flash16F7x("16F77", 40, 8192, 0x0660),
    flash16F8x4("16F818", "DS39603C", 1024, 128, 0x04C0, 1),
    flash16F8x4("16F819", "DS39603C", 2048, 256, 0x04E0, 1),
    flash16F8x4("16F87", "DS39607B", 4096, 256, 0x0720, 2),
    flash16F8x4("16F88", "DS39607B", 4096, 256, 0x0760, 2),
    flash12F6x("12F629", 0x0F80),
    flash12F6x("12F675", 0x0FC0),
    flash12F6x("16F630", 0x10C0, 14),
    flash12F6x("16F676", 0x10E0, 14),
    flashMid(ds41204, "12F683", 8, 2048, 256, 0x0460, 4),
    flashMid(ds41204, "16F684", 14, 2048, 256, 0x1080, 4),
    flashMid(ds41204, "16F688", 14, 4096, 256, 0x1180, 4),
    flashMid(ds41244, "16F913", 28, 4096, 256, 0x13E0, 4),
    flashMid(ds41244, "16F914", 40, 4096, 256, 0x13C0, 4),
    flashMid(ds41244, "16F916", 28, 8192, 256, 0x13A0, 8),
    flashMid(ds41244, "16F917", 40, 8192, 256, 0x1380, 8),
    flashMid(ds41287, "16F882", 28, 2048, 128, 0x2000, 4),
    flashMid(ds41287, "16F883", 28, 4096, 256, 0x2020, 4),
    flashMid(ds41287, "16F884", 40, 4096, 256, 0x2040, 4),
    flashMid(ds41287, "16F886", 28, 8192, 256, 0x2060, 8),
    flashMid(ds41287, "16F887", 40, 8192, 256, 0x2080, 8),
};

} // namespace

std::span<const PicPart> picParts() {
    return parts;
}

const PicPart* findPicPart(std::string_view name) {
    return findByChipName(parts, name);
}

} // namespace vexor::sim
