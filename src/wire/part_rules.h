// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each part's programming document asks of the wire, one row per part with the document
// (and revision) it comes from and where each value stands in it. The decoder and the rule
// checks know the parts only through this table.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexor::wire {

enum class Family {
    Flash14,  // 14-bit flash/EEPROM parts, six-bit commands
    Eprom14,  // 14-bit EPROM parts, pulse programmed
    Eprom12,  // 12-bit EPROM parts, pulse programmed, counter starting at the configuration word
    Pic18,    // four-bit commands with 16-bit operands
    Eeprom24, // I2C serial EEPROMs
    // The enhanced mid-range entered at low voltage: MCLR held at 0 V (never any VPP), VDD on,
    // the 32-bit key, then six-bit commands with the configuration memory at 8000h.
    KeyEntry14,
};

enum class EntryOrder { VddFirst, VppFirst };

// A command that starts a programming or erase cycle.
struct Cycle {
    bool externallyTimed = false; // ended by an End Programming command, else by waiting
    double minUs = 0;             // program memory (or the erase)
    double minDataUs = 0;         // data memory, where it differs (0: as minUs)
    bool erase = false;
    bool programOnly = false; // cells only go from 1 to 0: a latch of ones leaves its word as it was
};

// One way the document lets the whole chip be erased: these commands in this order (other
// commands may come between them).
using EraseSequence = std::vector<std::uint8_t>;

struct PartRules {
    std::string name;
    std::string document; // "DS30262E"
    std::string cited;    // where each value stands in the document
    std::string recalled; // the values no document at hand gives, and why
    Family family = Family::Flash14;
    EntryOrder entry = EntryOrder::VddFirst;
    double tppdpUs = 0; // VPP to VDD hold of a VPP-first entry
    int dataBits = 14;  // width of a program word
    std::uint32_t pcAtEntry = 0;
    std::uint32_t pcWrap = 0x4000; // the counter counts modulo this
    std::uint32_t programWords = 0;
    std::uint32_t rowWords = 1; // words one programming cycle writes from the latches
    std::uint32_t configAddress = 0x2007;
    std::uint16_t configMask = 0x3FFF;                     // configuration bits the file decides
    std::set<std::uint32_t> keptWords;                     // calibration words the part keeps through programming
    std::map<std::uint32_t, std::uint8_t> configByteMasks; // PIC18: the implemented bits of each byte

    // Six-bit command families.
    std::set<std::uint8_t> commands; // every command the document lists
    std::set<std::uint8_t> withData; // the ones followed by a data frame
    std::map<std::uint8_t, Cycle> cycles;
    std::set<std::uint8_t> endProgramming;
    double eraseByBeginUs = 0;        // a Begin Programming right after a bulk-erase command erases
    double tdisUs = 0;                // after End Programming, before the next command
    double tdlyUs = 0;                // between a command and its data frame
    std::vector<EraseSequence> erase; // none: the part is not erasable

    // PIC18.
    double p9Us = 0, p10Us = 0, p11Us = 0;

    // Where the HEX files keep data byte 0 (word address): 2100h, F000h on the enhanced mid-range.
    std::uint32_t dataWord = 0x2100;

    // The low-voltage key entry (KeyEntry14).
    double tenthUs = 0;         // VDD up before the first clock of the key
    double configCycleUs = 0;   // the internally timed cycle of a configuration word
    double externalMaxUs = 0;   // the externally timed cycle ends by then
    double keyVddLow = 0;       // reads and writes from here ...
    double keyVddHigh = 0;      // ... to here
    double bulkEraseVddLow = 0; // a bulk erase from here up

    // Serial EEPROMs.
    int addressBytes = 0;
    unsigned pageBytes = 0;
    std::uint32_t bytes = 0;

    // The supply limits production mode checks at (from the part's catalogue line).
    double vddMin = 0, vddMax = 0;
    static constexpr double VddNominal = 5.0;

    // The document's VIHH (vppMin in volts above VDD when vppMinAboveVdd) and the supply range of
    // its program and erase cycles (eraseVddMax 0: the part has no erase).
    double vppMin = 0, vppMax = 0;
    bool vppMinAboveVdd = false;
    double programVddMin = 0, programVddMax = 0;
    double eraseVddMin = 0, eraseVddMax = 0;
};

const std::vector<PartRules>& AllPartRules();
const PartRules* FindPartRules(const std::string& name);

} // namespace vexor::wire
