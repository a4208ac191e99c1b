// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each part wants to be programmed, as its programming document says: how it enters
// programming mode, the minimum times of its cycles and waits, the size of its write
// latches, its erase sequence, the programming voltage and the supply range of its program
// and erase cycles. One row per part (or per group of parts that share a document and its
// values), each naming its document with revision and where each value stands in it. The operations take their timing
// from here; the simulated chips enforce the same minimums, so a wait cut below a document's value fails the tests.
//
// Owner of the shape: the 12/14-bit wire work. Other families add rows and, where they need
// a value no field holds yet, a field with a default that leaves the existing rows unchanged.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vexor::catalogue {

// The order in which VDD and VPP come up when a programming session starts.
enum class EntryOrder : std::uint8_t {
    VddFirst, // VDD, then VPP (the older parts; any order the document allows)
    VppFirst, // VPP first, VDD after the hold time (parts whose MCLR pin may be an input or
              // whose oscillator may be internal: they must not start running their program)
};

// A supply range a document gives for a kind of cycle, in volts (max 0: none given).
struct VoltRange {
    float min = 0;
    float max = 0;
    constexpr bool given() const { return max > 0; }
    // Whether a level lies inside the range (a range not given holds every level).
    constexpr bool holds(float volts) const { return !given() || (volts >= min && volts <= max); }
};

// The programming voltage on MCLR (VIHH) a document allows. Some documents give the minimum
// above VDD ("VDD + 3.5 V"); the maximum is always in volts.
struct VppRange {
    float min = 0;
    bool minAboveVdd = false;
    float max = 0;
    constexpr bool given() const { return max > 0; }
};

// The programming voltage the programmer puts on MCLR.
inline constexpr float BoardVppVolts = 13.0f;
// The programmer's nominal supply, where its level counter rests after its reset pulse.
inline constexpr float NominalVolts = 5.0f;

struct PartProgramming {
    // The maker's programming document with its revision ("DS39589B"); a document that is not
    // at hand is named without one.
    std::string_view document;
    // Where each value of the row stands in the document ("TPROG 4 ms: Table 4-1").
    std::string_view cited{};
    // The values no document at hand gives, and why; empty when the document gives them all.
    std::string_view recalled{};
    EntryOrder entry = EntryOrder::VddFirst;
    double entryHoldUs = 5.0; // between the first supply and the second one
    // VDD first: VPP must reach MCLR no later than this after VDD (0: no limit). The wait of the
    // 18-pin parts and the ICSP delay are not made for such a part.
    double vppWithinUs = 0;
    double eraseProgramCycleMs = 0; // erase-and-program cycle on program memory (0: none)
    double programOnlyCycleMs = 0;  // program-only cycle (0: the part has none)
    double bulkEraseMs = 0;         // bulk erase of program memory
    double dischargeUs = 0;         // TDIS: after End Programming before the next command
    double commandToDataUs = 1.0;   // TDLY: between a command and its data frame, and after
                                    // a data frame
    std::uint8_t latchWords = 1;    // program words loaded before each programming cycle
    // Configuration words from 2007h on (2: a second one at 2008h on the 16F87/88 and 16F88X),
    // and the factory calibration words right after them that erase and program must keep
    // (0: none there).
    std::uint8_t configWords = 1;
    std::uint8_t calibrationWords = 0;
    bool cpDisableSequence = false; // has the 000001/000111 code-protect-disable sequence
    bool bulkEraseCommands = true;  // has Bulk Erase Program (001001) and Data (001011) Memory
    bool eraseRunsAtBegin = false;  // a Bulk Erase command runs only at the next Begin Programming
    // Bulk Erase Program Memory is followed by Begin Erase 001000 and runs until End Programming
    // 010111, bulkEraseMs at least (externally timed).
    bool bulkEraseEndedByCommand = false;
    double cpDisableWaitMs = 0; // after the Begin Programming of the code-protect-disable sequence
    // The self-timed Begin Programming 001000 cycle on program memory and the data-memory
    // write cycle (0: the family's own waits), and whether Begin Programming Only 011000 is
    // self-timed (then a part erased as a whole is written with it, programOnlyCycleMs each).
    double beginCycleMs = 0;
    double dataCycleMs = 0;
    bool selfTimedProgramOnly = false;
    // The erasable 12-bit parts with an internal oscillator keep a backup of its calibration
    // word right after the ID words.
    bool backupCalibration = false;
    // Words of flash data memory between program memory and the ID words of a 12-bit part
    // (the 12F519 and 16F526: 400h-43Fh). The catalogue's last program address covers them, so
    // that every read, verify and write runs over them; the calibration word stands before them.
    std::uint16_t flashDataWords = 0;
    // Read Data gives bits 13-12 of a 12-bit word as ones (on the other 12-bit parts they read
    // as zeros): the program keeps the twelve bits of the word.
    bool highBitsReadOne = false;
    // The End Programming command that ends the externally timed Begin Programming 011000 of the
    // rows family (CoreType 14): 001010 or 001110 (0: the family does not use it).
    std::uint8_t endProgrammingCommand = 0;
    // The highest supply the part takes in programming mode without damage (0: none below the
    // programmer's range): no operation switches VDD on above it.
    float vddCeiling = 0;
    // The part's pins fit none of the programmer's sockets: it is reached through the ICSP
    // connector only.
    bool icspOnly = false;
    // The programming voltage on MCLR, and the supply its document allows for each kind of
    // cycle: program (and erase-and-program) cycles, the program-only cycle where its range
    // differs (not given: as the program cycles), and bulk erase, chip erase and the
    // code-protect-disable sequence (not given: the part has none).
    VppRange vpp{};
    VoltRange programVdd{4.5f, 5.5f};
    VoltRange programOnlyVdd{};
    VoltRange eraseVdd{};
    // The document asks every programmed part to be verified at VDD min and at VDD max.
    bool verifyAtVddLimits = false;

    // The supply range of the program-only cycle.
    constexpr VoltRange programOnlySupply() const { return programOnlyVdd.given() ? programOnlyVdd : programVdd; }
    // The level the programming and erase cycles run at: the programmer's nominal 5.0 V, or on a
    // part whose ceiling lies below it the middle of its erase range under the ceiling.
    constexpr float cycleVolts() const {
        if (!(vddCeiling > 0) || vddCeiling >= NominalVolts) return NominalVolts;
        const float top = eraseVdd.given() && eraseVdd.max < vddCeiling ? eraseVdd.max : vddCeiling;
        const float bottom = eraseVdd.given() ? eraseVdd.min : programVdd.min;
        return (bottom + top) / 2;
    }
    // Whether the programmer's 13 V lies above the document's VPP maximum.
    constexpr bool boardVppAboveMaximum() const { return vpp.given() && BoardVppVolts > vpp.max; }
};

// Word addresses of the configuration area of the 14-bit parts.
inline constexpr std::uint32_t ConfigWordAddress = 0x2007;
// The first calibration word after the configuration word(s) of a row.
constexpr std::uint32_t FirstCalibrationAddress(const PartProgramming& part) {
    return ConfigWordAddress + part.configWords;
}

// The row of a part, by its catalogue name ("16F877A", "PIC16F877A"), compared
// case-insensitively without blanks; nullopt for a part the table does not hold.
std::optional<PartProgramming> FindPartProgramming(std::string_view name);

// Every part of the table by its catalogue name, for the tables' self-checks.
struct NamedPartProgramming {
    std::string_view name;
    PartProgramming values;
};
std::span<const NamedPartProgramming> PartProgrammingRows();

} // namespace vexor::catalogue
