// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's own table of 12- and 14-bit PIC parts, taken from the parts' data sheets and
// programming documents. It is independent of the program's device catalogue; the
// catalogue is checked against it, never the other way round.

#include <cstdint>
#include <span>
#include <string_view>

#include "sim/chip.h"

namespace vexor::sim {

enum class PicCore { Baseline12, Midrange14 };

// How one programming command of a part behaves.
enum class CycleKind {
    None,                 // the part does not have the command
    InternalEraseProgram, // self-timed: erases the loaded words, then programs them
    InternalProgram,      // self-timed: programs (cells only go from 1 to 0)
    ExternalEraseProgram, // runs until End Programming; too short writes nothing
    ExternalProgram,      // runs until End Programming, program only
    ExternalErase,        // runs until End Programming: erases the row (or data byte) the counter is in,
                          // or after a Bulk Erase command the whole memory; writes nothing
    Pulse,                // EPROM: a programming pulse until End Programming
};

// A supply range a document gives for a kind of cycle, in volts. A cycle started outside it
// leaves the cells as they were: unprogrammed, or unerased.
struct SupplyRange {
    double min = 0.0;
    double max = 0.0; // 0: no upper limit
    constexpr bool holds(double volts) const { return volts >= min && (max <= 0.0 || volts <= max); }
};

struct CycleSpec {
    CycleKind kind = CycleKind::None;
    std::uint32_t us = 0; // internal: duration; external: minimum time; pulse: unused
};

// Which program memory the code-protection bits cover.
enum class CpLayout {
    Whole,     // any protection bit programmed protects all of program memory
    Ranges87x, // 16F87X: CP1:CP0 (bits 13:12 and 5:4) 11 off, 10 the last 256 words, 01 the upper half, 00 all
};

// How Bulk Erase starts: not at all, by the following Begin Programming, or by itself.
enum class EraseStart { None, ArmedByBegin, SelfTimed };

struct PicPart {
    std::string_view name;
    PicCore core = PicCore::Midrange14;
    bool eprom = false; // pulse-programmed one-time cells (no erase)
    unsigned pins = 18;
    VppRoute route = VppRoute::Vpp1;
    std::uint16_t programWords = 0;
    std::uint16_t dataBytes = 0; // data EEPROM (14-bit flash parts)
    std::uint8_t latches = 1;    // program-memory words written per cycle
    CycleSpec begin;             // Begin (Erase/)Programming 001000, program memory
    CycleSpec beginOnly;         // Begin Programming Only 011000, program memory
    CycleSpec beginData;         // 001000 after Load Data for data memory
    CycleSpec beginOnlyData;     // 011000 after Load Data for data memory
    std::uint8_t endCommand = 0; // End Programming code (0 = none)
    EraseStart bulkErase = EraseStart::None;
    std::uint32_t bulkEraseUs = 0;
    std::uint32_t chipEraseUs = 0;  // Chip Erase 011111 (0 = none)
    bool cpDisableSequence = false; // the 1-7 code-protect removal sequence
    std::uint32_t cpDisableUs = 0;  // its erase at 2007h (0: as bulkEraseUs)
    std::uint16_t cpMask = 0;       // configuration bits that protect program memory when any is 0
    std::uint16_t cpdMask = 0;      // ... data memory
    // The Bulk Erase Setup pair 000001/000111, Begin Erase/Programming, the wait and the pair
    // again: after Load Configuration with the counter at 2007h it removes code protection; with
    // pairErasesMemory, after Load Data for program or data memory it erases that memory alone on
    // a part without protection. cpDisableKeepsIds: the removal erases program and data memory and
    // sets the CP bits only, keeping the IDs and the other configuration bits.
    bool pairErasesMemory = false;
    bool cpDisableKeepsIds = false;
    // Bulk Erase with the counter in configuration memory takes the IDs, never the configuration word.
    bool bulkEraseKeepsConfigWord = false;
    CpLayout cpLayout = CpLayout::Whole;
    std::uint16_t deviceId = 0;   // at 0x2006 (0 = the part has none)
    std::uint8_t configWords = 1; // 16F87/88 have a second one at 0x2008
    bool osccal = false;          // factory calibration word at the last program word
    bool bandgap = false;         // factory bandgap bits 13:12 of the configuration word
    bool calibrationArea = false; // 14000: factory calibration data at 0xFC0..0xFFF
    double minVdd = 2.0;          // below this a powered chip does not answer
    double programVddMin = 4.5;   // program cycles and row erases below this write nothing
    double programOnlyVddMin = 0; // the program-only cycle 011000's own minimum (0: programVddMin)
    // VIHH: MCLR at vppMin or more enters programming mode; vppMax is the document's maximum
    // (these parts take the programmer's 13 V even above it).
    double vppMin = 12.0;
    bool vppMinAboveVdd = false; // vppMin is volts above VDD ("VDD + 3.5 V")
    double vppMax = 14.0;
    // Entry: a part that must see VPP first starts running its own program when its supply
    // comes first (or less than vppHoldNs after VPP) while its configuration selects the
    // internal oscillator (FOSC2 at foscHighBit set, FOSC1:FOSC0 = 0x) with MCLR off (bit 5
    // clear); it then ignores VPP until its supply goes. A part entered VDD first whose
    // document asks VPP within vppWithinNs of VDD (0: no limit) runs its own program in the same
    // configuration when VPP comes later.
    bool vppFirst = false;
    std::uint8_t foscHighBit = 4;
    std::uint32_t vppHoldNs = 5000;
    std::uint32_t vppWithinNs = 0;
    double dischargeUs = 0;        // TDIS: after End Programming a command sooner is lost
    unsigned maxPulseNeed = 5;     // EPROM: most pulses a healthy cell needs
    unsigned marginFactor = 3;     // EPROM: over-programming pulses per pulse the cell needed
    std::uint8_t revisionBits = 5; // low bits of the device ID word that hold the revision
    // Row Erase Program Memory 010001: erases the rowWords-word row the counter is in.
    std::uint32_t rowEraseUs = 0; // 0 = the part has no Row Erase
    std::uint8_t rowWords = 0;
    // Factory calibration words in configuration space (calibrationWords from calibrationAt).
    // Bulk erase never touches them; Begin Programming can clear their bits where the part
    // lets them be written.
    std::uint16_t calibrationAt = 0;
    std::uint8_t calibrationWords = 0;
    bool calibrationWritable = false;
    double bulkEraseVddMin = 0.0; // bulk and chip erase, code-protect disable below this erase nothing (0: no limit)
    // A write cut short (End Programming before the minimum time, or the supply or VPP gone
    // during a cycle) leaves its cells written but unreliable instead of unwritten; a
    // command during a self-timed cycle is lost but the cycle runs on.
    bool cutShortUnreliable = false;

    std::string_view document; // the programming document of the row, with its revision ("DS39589B")

    // Rows of the later families (12F609/615, 16F610/616, 16F716, 16F7X7, 16F72) also use the
    // fields below; the defaults keep the behaviour of the rows above.
    unsigned mclrPin = 0;                // MCLR/VPP's pin in the package (0: not recorded)
    std::uint16_t configMask = 0x3FFF;   // implemented bits of the configuration word; the others read 1
    std::uint16_t config2Mask = 0x3FFF;  // ... of the second configuration word
    std::uint16_t calibrationMask = 0;   // implemented bits of a calibration word (0: every bit)
    bool eraseTakesConfig = false;       // bulk erase from program memory takes the configuration words too
    bool eraseTakesAll = false;          // bulk erase takes program memory, IDs and configuration words always
    bool eraseTakesCalibration = false;  // bulk erase from the calibration word's address takes it too
    bool cpBlocksWrites = false;         // protected program memory takes no writes
    bool configRewritable = false;       // a write replaces the configuration word (its CP bits only clear)
    bool loadConfigDiscardsData = false; // Load Configuration moves the counter only; its data word is dropped
    // The tops of the supply ranges: program cycles and row erases (with the program-only cycle),
    // and bulk erase; a cycle started above its range changes nothing (0: no upper limit).
    double programVddMax = 0.0;
    double bulkEraseVddMax = 0.0;
    double vddDamageAbove = 0.0; // a supply above this damages the part for good (0: none)
};

// Every part of the table, in catalogue order.
std::span<const PicPart> picParts();
// The part of that name (case-insensitive), or nullptr.
const PicPart* findPicPart(std::string_view name);

// The supply each kind of cycle needs: program cycles and row erases, the program-only cycle, and
// bulk erase, chip erase and the code-protect-disable sequence.
constexpr SupplyRange programSupply(const PicPart& part) {
    return {part.programVddMin, part.programVddMax};
}
constexpr SupplyRange programOnlySupply(const PicPart& part) {
    return {part.programOnlyVddMin > 0.0 ? part.programOnlyVddMin : part.programVddMin, part.programVddMax};
}
constexpr SupplyRange eraseSupply(const PicPart& part) {
    return {part.bulkEraseVddMin, part.bulkEraseVddMax};
}

// Word widths and blank values of the core.
constexpr std::uint16_t wordMask(PicCore core) {
    return core == PicCore::Baseline12 ? 0x0FFF : 0x3FFF;
}

} // namespace vexor::sim
