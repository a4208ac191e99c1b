// The 12- and 14-bit parts the simulator knows, from their data sheets and programming
// documents: DS30189 (16C84), DS30262 (16F83/84/84A), DS30034 (16F627/628), DS41196
// (16F627A/628A/648A), DS39025 (16F87X), DS39589 (16F87XA), DS39603 (16F818/819), DS39607
// (16F87/88), DS30324 (16F7X), DS41191 (12F629/675, 16F630/676), DS30228 (16C6X/7X EPROM, 16C55X,
// 16C62X), DS30561 (12C67X, 12CE67X), the PIC14000 programming document, DS30190 (12C5XX, 12CE5XX, 16C505),
// DS41204 (12F683, 16F684/688), DS41244 (16F913/914/916/917) and DS41287 (16F882/883/884/886/887).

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
constexpr CycleSpec externalEP(std::uint32_t us) {
    return {CycleKind::ExternalEraseProgram, us};
}
constexpr CycleSpec externalP(std::uint32_t us) {
    return {CycleKind::ExternalProgram, us};
}

// 16C84: EEPROM cells, erase/program in one self-timed 10 ms cycle; bulk erase started by
// Begin Programming; the 1-7 sequence removes code protection.
constexpr PicPart eeprom16C84() {
    PicPart p;
    p.name = "16C84";
    p.programWords = 1024;
    p.dataBytes = 64;
    p.begin = p.beginData = internalEP(10000);
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 10000;
    p.cpDisableSequence = true;
    p.cpMask = 0x0010;
    return p;
}

// 16F83/84/84A: erase 4 ms + program 4 ms, or program only 4 ms, both self-timed.
constexpr PicPart flash16F84(std::string_view name, std::uint16_t words, std::uint16_t id) {
    PicPart p;
    p.name = name;
    p.programWords = words;
    p.dataBytes = 64;
    p.begin = p.beginData = internalEP(8000);
    p.beginOnly = p.beginOnlyData = internalP(4000);
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 8000;
    p.cpDisableSequence = true;
    p.cpMask = 0x3FF0;
    p.deviceId = id;
    return p;
}

// 16F627/628: self-timed erase/program (5 + 8 ms) and program only (8 ms); bulk erase 5 ms.
constexpr PicPart flash16F62x(std::string_view name, std::uint16_t words, std::uint16_t id) {
    PicPart p;
    p.name = name;
    p.programWords = words;
    p.dataBytes = 128;
    p.begin = p.beginData = internalEP(8000);
    p.beginOnly = p.beginOnlyData = internalP(4000);
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 5000;
    p.cpDisableSequence = true;
    p.cpMask = 0x3C00;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.vppFirst = true;
    return p;
}

// 16F627A/628A/648A: Begin Programming self-timed, 4 ms (program memory, no erase) or
// 6 ms (data memory, erase and write); bulk erase 6 ms.
constexpr PicPart flash16F62xA(std::string_view name, std::uint16_t words, std::uint16_t data, std::uint16_t id) {
    PicPart p;
    p.name = name;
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
    return p;
}

// 16F87X: erase/program 8 ms or program only 4 ms, self-timed; bulk erase started by Begin.
constexpr PicPart flash16F87x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t data,
                              std::uint16_t id) {
    PicPart p = sized(name, pins, words, data);
    p.begin = p.beginData = internalEP(8000);
    p.beginOnly = p.beginOnlyData = internalP(4000);
    p.bulkErase = EraseStart::ArmedByBegin;
    p.bulkEraseUs = 8000;
    p.cpDisableSequence = true;
    p.cpMask = 0x3030;
    p.cpLayout = CpLayout::Ranges87x;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    return p;
}

// 16F87XA: eight write latches; erase/program self-timed 8 ms; program only externally
// timed (1 ms, End Programming 010111, then TDIS 100 us); bulk erase 8 ms; chip erase 8 ms.
constexpr PicPart flash16F87xA(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t data,
                               std::uint16_t id) {
    PicPart p = sized(name, pins, words, data);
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
    p.dischargeUs = 100;
    return p;
}

// 16F818/819 and 16F87/88: four write latches; both Begin commands externally timed (1 ms,
// End Programming 010111); bulk erase 2 ms (818/819) or 8 ms (87/88); chip erase 8 ms.
constexpr PicPart flash16F8x4(std::string_view name, std::uint16_t words, std::uint16_t data, std::uint16_t id,
                              std::uint8_t configWords, std::uint32_t bulkUs) {
    PicPart p;
    p.name = name;
    p.programWords = words;
    p.dataBytes = data;
    p.latches = 4;
    p.begin = p.beginData = externalEP(1000);
    p.beginOnly = p.beginOnlyData = externalP(1000);
    p.endCommand = 0x17;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = bulkUs;
    p.chipEraseUs = 8000;
    p.cpMask = 0x2000;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.configWords = configWords;
    p.vppFirst = true;
    p.dischargeUs = 100;
    return p;
}

// 16F7X: two latches; Begin Programming externally timed (1 ms, End Programming 001110);
// bulk erase 30 ms; no data EEPROM.
constexpr PicPart flash16F7x(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t id) {
    PicPart p = sized(name, pins, words, 0);
    p.latches = 2;
    p.begin = externalP(1000);
    p.endCommand = 0x0E;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 30000;
    p.cpMask = 0x0010;
    p.deviceId = id;
    p.dischargeUs = 100;
    return p;
}

// 12F629/675 and 16F630/676 (14 pins): Begin Programming self-timed (2.5 ms program memory, 6 ms data memory with
// erase); Begin Programming Only externally timed (2 ms, End Programming 001010); bulk
// erase 6 ms; factory OSCCAL (RETLW) at 0x3FF and bandgap bits 13:12.
constexpr PicPart flash12F6x(std::string_view name, std::uint16_t id, unsigned pins = 8) {
    PicPart p;
    p.name = name;
    p.pins = pins;
    p.programWords = 1024;
    p.dataBytes = 128;
    p.begin = internalP(2500);
    p.beginData = internalEP(6000);
    p.beginOnly = p.beginOnlyData = externalP(2000);
    p.endCommand = 0x0A;
    p.bulkErase = EraseStart::SelfTimed;
    p.bulkEraseUs = 6000;
    p.cpMask = 0x0080;
    p.cpdMask = 0x0100;
    p.deviceId = id;
    p.osccal = true;
    p.bandgap = true;
    p.vppFirst = true;
    p.foscHighBit = 2;
    return p;
}

// The newer mid-range flash parts of DS41204, DS41244 and DS41287 share one scheme:
//  - Begin Programming 001000 is internally timed: program memory and configuration words
//    are programmed only (erase them first by bulk or row erase), data memory is erased and
//    written; Begin Programming 011000 is externally timed, program memory only, ended by
//    End Programming 001010, after which the next command waits TDIS.
//  - Bulk Erase Program Memory 001001 and Data Memory 001011 and Row Erase Program Memory
//    010001 (16-word rows) are self-timed. Bulk erase with the counter in configuration space
//    (after Load Configuration) takes the user IDs and configuration words too, never the
//    factory calibration words, which Begin Programming can still clear bits of.
//  - The configuration word carries FOSC<2:0> in bits 2:0 (10x: internal oscillator),
//    MCLRE in bit 5, CP in bit 6 and CPD in bit 7 (bit values as gputils' p12f683.inc,
//    p16f917.inc, p16f887.inc give them); these parts must see VPP before VDD.
//  - Program and data memory sizes as gputils' linker scripts (lkr/<part>_g.lkr) give them.
//  - Program, write and row erase run from 2.0 V, bulk erase needs 4.5 V; a cycle cut short
//    leaves cells that do not hold.
// Values not found in the documents' own text and kept as recalled (from the documents'
// tables as open programmers cite them): the cycle times (Begin Programming internally
// timed 3 ms program / 6 ms data; externally timed 3 ms DS41204, 2 ms DS41244, 2.5 ms
// DS41287; bulk and row erase 6 ms), TDIS 100 us, the VPP-to-VDD hold 5 us, the supply
// ranges, the latch counts (4 on DS41204 parts, 8 on DS41244 and DS41287 parts), the
// 16-word row, the device IDs and the calibration addresses (2008h on DS41204 parts,
// 2008h-2009h on DS41244 parts, 2009h on DS41287 parts, beside the second configuration
// word at 2008h) and that the calibration words can be written.
struct MidFlash {
    std::uint8_t latches;
    std::uint32_t externalUs;
    std::uint16_t calibrationAt;
    std::uint8_t calibrationWords;
    std::uint8_t configWords;
    std::uint8_t revisionBits;
};
constexpr MidFlash ds41204{4, 3000, 0x2008, 1, 1, 5};
constexpr MidFlash ds41244{8, 2000, 0x2008, 2, 1, 4};
constexpr MidFlash ds41287{8, 2500, 0x2009, 1, 2, 5};

constexpr PicPart flashMid(const MidFlash& f, std::string_view name, unsigned pins, std::uint16_t words,
                           std::uint16_t data, std::uint16_t id) {
    PicPart p = sized(name, pins, words, data);
    p.latches = f.latches;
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
    p.vppFirst = true;
    p.foscHighBit = 2;
    p.vppHoldNs = 5000;
    p.dischargeUs = 100;
    p.cutShortUnreliable = true;
    return p;
}

// 14-bit EPROM/OTP: 100 us pulses between Begin (001000) and End Programming (001110).
constexpr PicPart eprom14(std::string_view name, unsigned pins, std::uint16_t words) {
    PicPart p = sized(name, pins, words, 0);
    p.eprom = true;
    p.begin = {CycleKind::Pulse, 0};
    p.endCommand = 0x0E;
    p.cpMask = 0x0030;
    p.minVdd = 2.5;
    p.programVddMin = 4.75;
    p.maxPulseNeed = 5;
    return p;
}

// 12C67X/12CE67X: the 14-bit EPROM pulses on an 8-pin part whose last word holds the factory
// OSCCAL (RETLW); code protection in bits 13-8 and 6-5.
constexpr PicPart eprom12C67x(std::string_view name, std::uint16_t words) {
    PicPart p = eprom14(name, 8, words);
    p.cpMask = 0x3F60;
    p.osccal = true;
    return p;
}

constexpr PicPart eprom14000() {
    PicPart p = eprom14("14000", 28, 4096);
    p.route = VppRoute::Vpp3;
    p.calibrationArea = true;
    p.minVdd = 2.7;
    return p;
}

// 12-bit EPROM/OTP: the same pulses, 12-bit words, configuration word at 0xFFF, factory OSCCAL
// (MOVLW) at the last word. DS30190 gives up to 8 pulses and then 11 times as many more.
constexpr PicPart eprom12(std::string_view name, unsigned pins, std::uint16_t words, std::uint16_t cpMask) {
    PicPart p = sized(name, pins, words, 0);
    p.core = PicCore::Baseline12;
    p.eprom = true;
    p.begin = {CycleKind::Pulse, 0};
    p.endCommand = 0x0E;
    p.cpMask = cpMask;
    p.osccal = true;
    p.minVdd = 2.5;
    p.programVddMin = 4.75;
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
    eprom12("16C505", 14, 1024, 0x010),
    // 14-bit EPROM/OTP
    eprom14("16C554", 18, 512),
    eprom14("16C556", 18, 1024),
    eprom14("16C558", 18, 2048),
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
    eprom14("16C557", 28, 2048),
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
    eprom14("16C642", 28, 4096),
    eprom14("16C662", 40, 4096),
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
    flash16F8x4("16F818", 1024, 128, 0x04C0, 1, 2000),
    flash16F8x4("16F819", 2048, 256, 0x04E0, 1, 2000),
    flash16F8x4("16F87", 4096, 256, 0x0720, 2, 8000),
    flash16F8x4("16F88", 4096, 256, 0x0760, 2, 8000),
    flash12F6x("12F629", 0x0F80),
    flash12F6x("12F675", 0x0FC0),
    flash12F6x("16F630", 0x10C0, 14),
    flash12F6x("16F676", 0x10E0, 14),
    flashMid(ds41204, "12F683", 8, 2048, 256, 0x0460),
    flashMid(ds41204, "16F684", 14, 2048, 256, 0x1080),
    flashMid(ds41204, "16F688", 14, 4096, 256, 0x1180),
    flashMid(ds41244, "16F913", 28, 4096, 256, 0x13E0),
    flashMid(ds41244, "16F914", 40, 4096, 256, 0x13C0),
    flashMid(ds41244, "16F916", 28, 8192, 256, 0x13A0),
    flashMid(ds41244, "16F917", 40, 8192, 256, 0x1380),
    flashMid(ds41287, "16F882", 28, 2048, 128, 0x2000),
    flashMid(ds41287, "16F883", 28, 4096, 256, 0x2020),
    flashMid(ds41287, "16F884", 40, 4096, 256, 0x2040),
    flashMid(ds41287, "16F886", 28, 8192, 256, 0x2060),
    flashMid(ds41287, "16F887", 40, 8192, 256, 0x2080),
};

} // namespace

std::span<const PicPart> picParts() {
    return parts;
}

const PicPart* findPicPart(std::string_view name) {
    name = withoutPicPrefix(name);
    for (const PicPart& p : parts)
        if (sameChipName(p.name, name)) return &p;
    return nullptr;
}

} // namespace vexor::sim
