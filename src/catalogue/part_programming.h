#pragma once
// How each part wants to be programmed, as its programming document says: how it enters
// programming mode, the minimum times of its cycles and waits, the size of its write
// latches, its erase sequence and the supply range of its program and erase cycles. One row
// per part (or per group of parts that share a document and its values), each naming its
// document. The operations take their timing from here; the simulated chips enforce the same
// minimums, so a wait cut below a document's value fails the tests.
//
// Owner of the shape: the 12/14-bit wire work. Other families add rows and, where they need
// a value no field holds yet, a field with a default that leaves the existing rows unchanged.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexor::catalogue {

// The order in which VDD and VPP come up when a programming session starts.
enum class EntryOrder : std::uint8_t {
    VddFirst, // VDD, then VPP (the older parts; any order the document allows)
    VppFirst, // VPP first, VDD after the hold time (parts whose MCLR pin may be an input or
              // whose oscillator may be internal: they must not start running their program)
};

struct PartProgramming {
    std::string_view document; // the maker's programming document, e.g. "DS39589"
    EntryOrder entry = EntryOrder::VddFirst;
    double entryHoldUs = 5.0;       // between the first supply and the second one
    double eraseProgramCycleMs = 0; // erase-and-program cycle (0: the part has none)
    double programOnlyCycleMs = 0;  // program-only cycle (0: the part has none)
    double bulkEraseMs = 0;         // bulk erase of program memory
    double dischargeUs = 0;         // TDIS: after End Programming before the next command
    double commandToDataUs = 1.0;   // TDLY: between a command and its data frame, and after
                                    // a data frame (1 us in each row's document; recalled)
    std::uint8_t latchWords = 1;    // program words loaded before each programming cycle
    // Configuration words from 2007h on (2: a second one at 2008h on the 16F87/88 and 16F88X),
    // and the factory calibration words right after them that erase and program must keep
    // (0: none there).
    std::uint8_t configWords = 1;
    std::uint8_t calibrationWords = 0;
    bool cpDisableSequence = false; // has the 000001/000111 code-protect-disable sequence
    bool eraseRunsAtBegin = false;  // a Bulk Erase command runs only at the next Begin Programming
    double cpDisableWaitMs = 0;     // after the Begin Programming of the code-protect-disable sequence
    float programVddMin = 4.5f;     // lowest VDD of program and erase cycles
    // The self-timed Begin Programming 001000 cycle on program memory and the data-memory
    // write cycle (0: the family's own waits), and whether Begin Programming Only 011000 is
    // self-timed (then a part erased as a whole is written with it, programOnlyCycleMs each).
    double beginCycleMs = 0;
    double dataCycleMs = 0;
    bool selfTimedProgramOnly = false;
    // The erasable 12-bit parts with an internal oscillator keep a backup of its calibration
    // word right after the ID words.
    bool backupCalibration = false;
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

} // namespace vexor::catalogue
