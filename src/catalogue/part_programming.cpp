#include "catalogue/part_programming.h"

#include "catalogue/part_name.h"

namespace vexor::catalogue {

namespace {

struct Row {
    std::string_view name;
    PartProgramming values;
};

// The values per document. Times are the documents' minimums; the operations add their own
// margin. Where a value could not be read in the document itself it is the one recalled by
// the parts' users and marked "recalled".

// DS30190 (12C5XX, 12CE5XX, 16C505) and DS30228 (14-bit EPROM parts): 100 us pulses
// between Begin and End Programming, programmed at 5.0 V +-5 %.
constexpr PartProgramming Eprom12{.document = "DS30190", .programVddMin = 4.75f};
constexpr PartProgramming Eprom14{.document = "DS30228", .programVddMin = 4.75f};
constexpr PartProgramming Eprom12C67x{.document = "DS30561", .programVddMin = 4.75f};
constexpr PartProgramming Eprom14000{.document = "PIC14000 programming document", .programVddMin = 4.75f};

// DS30189 (16C84): one self-timed erase-and-program cycle of 10 ms, bulk erase run by the
// next Begin Programming, the code-protect-disable sequence.
constexpr PartProgramming Eeprom16C84{.document = "DS30189",
                                      .eraseProgramCycleMs = 10.0,
                                      .bulkEraseMs = 10.0,
                                      .cpDisableSequence = true,
                                      .eraseRunsAtBegin = true,
                                      .cpDisableWaitMs = 10.0,
                                      .beginCycleMs = 10.0,
                                      .dataCycleMs = 10.0};

// DS30262 (16F83/84/84A): erase-and-program 8 ms, program only 4 ms, both self-timed; bulk
// erase run by the next Begin Programming; 10 ms after the code-protect-disable sequence
// (recalled); program and erase at 4.5-5.5 V.
constexpr PartProgramming Flash16F84{.document = "DS30262",
                                     .eraseProgramCycleMs = 8.0,
                                     .programOnlyCycleMs = 4.0,
                                     .bulkEraseMs = 10.0,
                                     .cpDisableSequence = true,
                                     .eraseRunsAtBegin = true,
                                     .cpDisableWaitMs = 10.0,
                                     .beginCycleMs = 8.0,
                                     .dataCycleMs = 8.0,
                                     .selfTimedProgramOnly = true};

// DS30034 (16F627/628): internal oscillator and MCLR-off configurations, so VPP first;
// erase-and-program 8 ms, program only 4 ms, bulk erase 5 ms self-timed; the
// code-protect-disable sequence.
constexpr PartProgramming Flash16F62x{.document = "DS30034",
                                      .entry = EntryOrder::VppFirst,
                                      .eraseProgramCycleMs = 8.0,
                                      .programOnlyCycleMs = 4.0,
                                      .bulkEraseMs = 5.0,
                                      .cpDisableSequence = true,
                                      .cpDisableWaitMs = 10.0,
                                      .beginCycleMs = 8.0,
                                      .dataCycleMs = 8.0,
                                      .selfTimedProgramOnly = true};

// DS41196 (16F627A/628A/648A): VPP first, VDD after TPPDP (5 us); Begin Programming 001000
// self-timed 4 ms on program memory (2.5 ms recalled), 6 ms erase-and-write on data memory;
// bulk erase 6 ms; no code-protect-disable commands (a bulk erase with the counter in
// configuration memory clears the protection).
constexpr PartProgramming Flash16F62xA{.document = "DS41196",
                                       .entry = EntryOrder::VppFirst,
                                       .eraseProgramCycleMs = 6.0,
                                       .programOnlyCycleMs = 4.0,
                                       .bulkEraseMs = 6.0,
                                       .beginCycleMs = 4.0,
                                       .dataCycleMs = 6.0};

// DS39025 (16F870-877): erase-and-program 8 ms, program only 4 ms, both self-timed; bulk
// erase run by the next Begin Programming; the code-protect-disable sequence.
constexpr PartProgramming Flash16F87x{.document = "DS39025",
                                      .eraseProgramCycleMs = 8.0,
                                      .programOnlyCycleMs = 4.0,
                                      .bulkEraseMs = 8.0,
                                      .cpDisableSequence = true,
                                      .eraseRunsAtBegin = true,
                                      .cpDisableWaitMs = 10.0,
                                      .beginCycleMs = 8.0,
                                      .dataCycleMs = 8.0,
                                      .selfTimedProgramOnly = true};

// DS39589 (16F873A/874A/876A/877A): erase-and-program 8 ms self-timed; program only 1 ms
// externally timed, ended by 010111 and followed by TDIS 100 us (recalled); bulk and chip
// erase 8 ms. Rows of 4 words (873A/874A) or 8 words (876A/877A).
constexpr PartProgramming Flash16F87xA(std::uint8_t latches) {
    return {.document = "DS39589",
            .eraseProgramCycleMs = 8.0,
            .programOnlyCycleMs = 1.0,
            .bulkEraseMs = 8.0,
            .dischargeUs = 100.0,
            .latchWords = latches};
}

// DS39603 (16F818/819) and DS39607 (16F87/88): internal oscillator and MCLR-off
// configurations, so VPP first; 4-word rows, both Begin commands externally timed (1 ms,
// ended by 010111, then TDIS 100 us recalled); bulk erase 2 ms (818/819) or 8 ms (87/88);
// the 16F87/88 have a second configuration word at 2008h.
constexpr PartProgramming Flash16F8x4(std::string_view document, double bulkMs, std::uint8_t configWords) {
    return {.document = document,
            .entry = EntryOrder::VppFirst,
            .eraseProgramCycleMs = 1.0,
            .programOnlyCycleMs = 1.0,
            .bulkEraseMs = bulkMs,
            .dischargeUs = 100.0,
            .latchWords = 4,
            .configWords = configWords};
}

// DS30324 (16F73/74/76/77): 2-word rows, Begin Programming externally timed 1 ms, ended by
// 001110, then TDIS 100 us (recalled); bulk erase 30 ms; no data memory.
constexpr PartProgramming Flash16F7x{
    .document = "DS30324", .programOnlyCycleMs = 1.0, .bulkEraseMs = 30.0, .dischargeUs = 100.0, .latchWords = 2};

// DS41204 (12F683, 16F684, 16F688), DS41244 (16F913/914/916/917) and DS41287 (16F882-887):
// internal oscillator and MCLR-off configurations, so VPP first, VDD after TPPDP (5 us); rows
// of the part's write latches written by the self-timed Begin Programming 001000 (the row's
// words loaded first, Increment Address between them); the same command writes one data byte
// (erase and write) and one configuration word; Bulk Erase Program 001001 and Bulk Erase Data
// 001011 with the counter in configuration memory take the IDs and the configuration word(s)
// as well, both self-timed. The calibration words after the configuration word(s) are factory
// values that erase and program keep. End Programming (001010) ends only the externally timed
// 011000 cycle, which the operations do not use. All times recalled: the self-timed cycle of
// program and configuration memory is recalled as 2.5 ms and as 3 ms; the longer is kept, as a
// wait past the end of a self-timed cycle costs nothing. Data bytes 6 ms, bulk erase 6 ms.
constexpr PartProgramming FlashMid(std::string_view document, std::uint8_t latches, std::uint8_t configWords,
                                   std::uint8_t calibrationWords) {
    return {.document = document,
            .entry = EntryOrder::VppFirst,
            .eraseProgramCycleMs = 6.0,
            .programOnlyCycleMs = 3.0,
            .bulkEraseMs = 6.0,
            .latchWords = latches,
            .configWords = configWords,
            .calibrationWords = calibrationWords,
            .beginCycleMs = 3.0,
            .dataCycleMs = 6.0};
}
// DS41204: 4 latches, one configuration word, one calibration word (2008h).
constexpr PartProgramming Flash12F683 = FlashMid("DS41204", 4, 1, 1);
// DS41244: 8 latches, one configuration word, two calibration words (2008h-2009h).
constexpr PartProgramming Flash16F91x = FlashMid("DS41244", 8, 1, 2);
// DS41287: 8 latches, two configuration words (2007h-2008h), one calibration word (2009h).
constexpr PartProgramming Flash16F88x = FlashMid("DS41287", 8, 2, 1);

// DS41191 (12F629/675): VPP first, VDD after TPPDP (5 us); Begin Programming 001000
// self-timed 2.5 ms on program memory, 6 ms erase-and-write on data memory; bulk erase 6 ms;
// no code-protect-disable commands.
constexpr PartProgramming Flash12F6x{.document = "DS41191",
                                     .entry = EntryOrder::VppFirst,
                                     .eraseProgramCycleMs = 6.0,
                                     .programOnlyCycleMs = 2.5,
                                     .bulkEraseMs = 6.0,
                                     .beginCycleMs = 2.5,
                                     .dataCycleMs = 6.0};

// The erasable 12-bit parts (CoreType 11): Begin Programming 001000 externally timed, TPROG
// 2 ms, ended by End Programming 001110, then TDIS 100 us; Bulk Erase 001001 TERA 10 ms (from
// the ID region it takes the IDs and the backup calibration word too). The parts with an
// internal oscillator and an MCLR-off option (DS41227 12F508/509, DS41226 16F505, DS41257
// 12F510, DS41258 16F506) are entered VPP first, VDD after TPPDP 5 us, and keep the
// calibration word and its backup; DS41207 (16F54) and DS41208 (16F57, four program words
// loaded per cycle) have a dedicated MCLR pin, no calibration, and are entered VDD first.
// All of these values recalled.
constexpr PartProgramming Baseline(std::string_view document, bool internalOscillator, std::uint8_t latches) {
    return {.document = document,
            .entry = internalOscillator ? EntryOrder::VppFirst : EntryOrder::VddFirst,
            .programOnlyCycleMs = 2.0,
            .bulkEraseMs = 10.0,
            .dischargeUs = 100.0,
            .latchWords = latches,
            .backupCalibration = internalOscillator};
}

// One row per part of the catalogue's 12- and 14-bit lines, grouped by document. A plain
// array: rows of further parts go at its end.
constexpr Row kParts[] = {
    {"12C508", Eprom12},
    {"12C508A", Eprom12},
    {"12C509", Eprom12},
    {"12C509A", Eprom12},
    {"12CE518", Eprom12},
    {"12CE519", Eprom12},
    {"16C505", Eprom12},
    {"16C554", Eprom14},
    {"16C556", Eprom14},
    {"16C558", Eprom14},
    {"16C61", Eprom14},
    {"16C62", Eprom14},
    {"16C620", Eprom14},
    {"16C621", Eprom14},
    {"16C622", Eprom14},
    {"16C63", Eprom14},
    {"16C64", Eprom14},
    {"16C65", Eprom14},
    {"16C71", Eprom14},
    {"16C72", Eprom14},
    {"16C73", Eprom14},
    {"16C74", Eprom14},
    {"16C76", Eprom14},
    {"16C77", Eprom14},
    {"14000", Eprom14000},
    {"16C84", Eeprom16C84},
    {"16F83", Flash16F84},
    {"16F84", Flash16F84},
    {"16F84A", Flash16F84},
    {"16F627", Flash16F62x},
    {"16F628", Flash16F62x},
    {"16F627A", Flash16F62xA},
    {"16F628A", Flash16F62xA},
    {"16F648A", Flash16F62xA},
    {"16F870", Flash16F87x},
    {"16F871", Flash16F87x},
    {"16F872", Flash16F87x},
    {"16F873", Flash16F87x},
    {"16F874", Flash16F87x},
    {"16F876", Flash16F87x},
    {"16F877", Flash16F87x},
    {"16F873A", Flash16F87xA(4)},
    {"16F874A", Flash16F87xA(4)},
    {"16F876A", Flash16F87xA(8)},
    {"16F877A", Flash16F87xA(8)},
    {"16F73", Flash16F7x},
    {"16F74", Flash16F7x},
    {"16F76", Flash16F7x},
    {"16F77", Flash16F7x},
    {"16F818", Flash16F8x4("DS39603", 2.0, 1)},
    {"16F819", Flash16F8x4("DS39603", 2.0, 1)},
    {"16F87", Flash16F8x4("DS39607", 8.0, 2)},
    {"16F88", Flash16F8x4("DS39607", 8.0, 2)},
    {"12F629", Flash12F6x},
    {"12F675", Flash12F6x},
    {"16F630", Flash12F6x},
    {"16F676", Flash12F6x},
    // 14-bit flash parts with write latches and calibration words in configuration memory.
    {"12F683", Flash12F683},
    {"16F684", Flash12F683},
    {"16F688", Flash12F683},
    {"16F913", Flash16F91x},
    {"16F914", Flash16F91x},
    {"16F916", Flash16F91x},
    {"16F917", Flash16F91x},
    {"16F882", Flash16F88x},
    {"16F883", Flash16F88x},
    {"16F884", Flash16F88x},
    {"16F886", Flash16F88x},
    {"16F887", Flash16F88x},
    // 14-bit EPROM parts of the later lines, programmed as the DS30228 parts.
    {"16C557", Eprom14},
    {"16C62A", Eprom14},
    {"16C62B", Eprom14},
    {"16C63A", Eprom14},
    {"16C64A", Eprom14},
    {"16C65A", Eprom14},
    {"16C65B", Eprom14},
    {"16C66", Eprom14},
    {"16C67", Eprom14},
    {"16C72A", Eprom14},
    {"16C73A", Eprom14},
    {"16C73B", Eprom14},
    {"16C74A", Eprom14},
    {"16C74B", Eprom14},
    {"16C620A", Eprom14},
    {"16C621A", Eprom14},
    {"16C622A", Eprom14},
    {"16C712", Eprom14},
    {"16C716", Eprom14},
    {"16C710", Eprom14},
    {"16C711", Eprom14},
    {"16C715", Eprom14},
    {"16C642", Eprom14},
    {"16C662", Eprom14},
    {"16C773", Eprom14},
    {"16C774", Eprom14},
    // 8-pin 14-bit EPROM parts with the calibration word at the last address (DS30561).
    {"12C671", Eprom12C67x},
    {"12C672", Eprom12C67x},
    {"12CE673", Eprom12C67x},
    {"12CE674", Eprom12C67x},
    // Erasable 12-bit parts.
    {"12F508", Baseline("DS41227", true, 1)},
    {"12F509", Baseline("DS41227", true, 1)},
    {"16F505", Baseline("DS41226", true, 1)},
    {"12F510", Baseline("DS41257", true, 1)},
    {"16F506", Baseline("DS41258", true, 1)},
    {"16F54", Baseline("DS41207", false, 1)},
    {"16F57", Baseline("DS41208", false, 4)},
};

} // namespace

std::optional<PartProgramming> FindPartProgramming(std::string_view name) {
    for (const auto& row : kParts)
        if (SamePartName(row.name, name)) return row.values;
    return std::nullopt;
}

} // namespace vexor::catalogue
