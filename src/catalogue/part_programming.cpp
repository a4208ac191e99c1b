// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/part_programming.h"

#include "catalogue/part_name.h"

namespace vexor::catalogue {

namespace {

// The values per document. Times are the documents' minimums, or for a self-timed cycle the
// maximum the document gives for it; the operations add their own margin. Each row names its
// document with revision and where each value stands in it; what no document at hand gives is
// said in `recalled`, with the reason.

constexpr VoltRange Vdd(float min, float max) {
    return {min, max};
}
constexpr VppRange Vpp(float min, float max) {
    return {min, false, max};
}
constexpr VppRange VppAboveVdd(float aboveVdd, float max) {
    return {aboveVdd, true, max};
}

// --- 12-bit EPROM ---------------------------------------------------------------------------

// PIC12C5XX, PIC12CE5XX: their programming document DS30190 is not at hand. The values are
// those of the 12-bit EPROM document DS30603B (PIC16C50X), which this family shares.
constexpr PartProgramming Eprom12{
    .document = "DS30190",
    .recalled = "DS30190 is not among the documents at hand: the 100 us pulses, the VDD-first entry, VDDP "
                "4.75-5.25 V and VIHH 12.75-13.25 V are those of the 12-bit EPROM document DS30603B",
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f)};

// DS30603B (PIC16C505): VDD first, MCLR at VIHH within 9 ms of VDD (2.4); pulses of 100 us
// (2.2, Table 5-1 TPW); programmed at VDDP and verified at VDD min and max.
constexpr PartProgramming Eprom16C505{
    .document = "DS30603B",
    .cited = "entry VDD first, MCLR within 9 ms of VDD: 2.4; TPW 100 us: 2.2; VDDP 4.75-5.25 V (PD1), VIHH1 "
             "12.75-13.25 V (PD4), THLD0 2 us (P8), verify at VDD min and max (Note 1): Table 5-1",
    .vppWithinUs = 9000,
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f),
    .verifyAtVddLimits = true};

// --- 14-bit EPROM ---------------------------------------------------------------------------

// The 14-bit EPROM documents share one scheme: VDD first, 100 us pulses between Begin
// Programming 001000 and End Programming 001110, up to 25 and three times as many again, the
// configuration word with 100 pulses; VDDP 4.75-5.25 V, VIHH1 12.75-13.25 V; verify at VDD
// min and max.
constexpr PartProgramming Eprom14(std::string_view document, std::string_view cited) {
    return {.document = document,
            .cited = cited,
            .vpp = Vpp(12.75f, 13.25f),
            .programVdd = Vdd(4.75f, 5.25f),
            .verifyAtVddLimits = true};
}
constexpr PartProgramming Eprom16C6xx =
    Eprom14("DS30228K", "entry VDD first: 2.2 Note 2; commands: Table 2-2; 100 us pulses, N > 25 and 3N: Figure 2-2; "
                        "configuration word 100 pulses: Figure 2-3; VDDP 4.75-5.25 V (PD1), VIHH1 12.75-13.25 V (PD4), "
                        "THLD0 2 us (P8), verify at VDD min and max (Note 1): Table 4-1");
constexpr PartProgramming Eprom16C55x = Eprom14(
    "DS30261D", "commands: Table 2-2; 100 us pulses, N > 25 and 3N: Figure 2-2; VDDP 4.75-5.25 V (PD1), VIHH1 "
                "12.75-13.25 V (PD4), TPW 100 us, THLD0 2 us (P8), verify at VDD min and max (Note 1): Table 5-1");
constexpr PartProgramming Eprom16C64x =
    Eprom14("DS30457A", "commands: Table 2-2; 100 us pulses, N > 25 and 3N: Figure 2-2; VDDP 4.75-5.25 V (P1), VIHH1 "
                        "12.75-13.25 V (P4), THLD0 2 us (P8), verify at VDD min and max (Note 1): Table 5-1");
constexpr PartProgramming Eprom14000 =
    Eprom14("DS30555B", "commands: Table 2-1; 100 us pulses, N > 25 and 3N: Figure 2-2; VDDP 4.75-5.25 V (PD1), VIHH1 "
                        "12.75-13.25 V (PD4), THLD0 2 us (P8), verify at VDD min and max (Note 1): Table 5-1");
// The 16C715 is named by none of the documents at hand (DS30228K lists the 16C710, 711, 712
// and 716): the DS30228K values are kept for it.
constexpr PartProgramming Eprom16C715{
    .document = "DS30228K",
    .recalled = "the 16C715 is not listed in DS30228K or any document at hand: the DS30228K values are kept",
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f),
    .verifyAtVddLimits = true};
// PIC12C67X, PIC12CE67X: DS30561 is not at hand; the 14-bit EPROM values of DS30228K are kept.
constexpr PartProgramming Eprom12C67x{
    .document = "DS30561",
    .recalled = "DS30561 is not among the documents at hand: the pulses, the entry and the supply ranges are "
                "the 14-bit EPROM values of DS30228K",
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f)};

// --- 14-bit EEPROM and flash, one word per cycle ----------------------------------------------

// PIC16C84: its document DS30189 is not at hand.
constexpr PartProgramming Eeprom16C84{
    .document = "DS30189",
    .recalled = "DS30189 is not among the documents at hand: the 10 ms erase-and-program cycle, the bulk erase "
                "run by Begin Programming, the code-protect-disable sequence and the supply ranges are recalled",
    .eraseProgramCycleMs = 10.0,
    .bulkEraseMs = 10.0,
    .cpDisableSequence = true,
    .eraseRunsAtBegin = true,
    .cpDisableWaitMs = 10.0,
    .beginCycleMs = 10.0,
    .dataCycleMs = 10.0,
    .vpp = Vpp(12.0f, 14.0f),
    .eraseVdd = Vdd(4.5f, 5.5f)};

// DS30262E (16F83/84/84A): VDD first; Begin Erase Programming Cycle 001000 self-timed, 8 ms on
// the 16F84A and 20 ms on the others; Begin Programming Only 011000 (4 ms) on the 16F84A only;
// bulk erase run by the next Begin Programming, 10 ms; the code-protect-disable sequence with
// its 10 ms; programmed at VDDP and verified at VDD min and max.
constexpr PartProgramming Flash16F8x(double eraseProgramMs, bool programOnly, std::string_view cited) {
    return {.document = "DS30262E",
            .cited = cited,
            .eraseProgramCycleMs = eraseProgramMs,
            .programOnlyCycleMs = programOnly ? 4.0 : 0.0,
            .bulkEraseMs = 10.0,
            .cpDisableSequence = true,
            .eraseRunsAtBegin = true,
            .cpDisableWaitMs = 10.0,
            .beginCycleMs = eraseProgramMs,
            .dataCycleMs = eraseProgramMs,
            .selfTimedProgramOnly = programOnly,
            .vpp = Vpp(12.0f, 14.0f),
            .programVdd = Vdd(4.5f, 5.5f),
            .eraseVdd = Vdd(4.5f, 5.5f),
            .verifyAtVddLimits = true};
}
constexpr PartProgramming Flash16F84A =
    Flash16F8x(8.0, true,
               "commands: Table 2-2; bulk erase 10 ms: 2.3.1.9; bulk erase at 4.5-5.5 V: 2.3.1.10 Note; "
               "code-protect disable 10 ms: 4.1; verify at VDD min and max: 2.4; erase-and-program 8 ms, program "
               "only 4 ms, VDDP 4.5-5.5 V, VIHH 12-14 V, TDLY1 1 us: Table 5-1");
constexpr PartProgramming Flash16F84 =
    Flash16F8x(20.0, false,
               "commands (no Begin Programming Only): Table 2-1; bulk erase 10 ms: 2.3.1.9; bulk erase at 4.5-5.5 V: "
               "2.3.1.10 Note; code-protect disable 10 ms: 4.1; verify at VDD min and max: 2.4; erase-and-program "
               "20 ms, VDDP 4.5-5.5 V, VIHH 12-14 V, TDLY1 1 us: Table 5-1");

// DS30034D (16F627/628): VPP first, VDD after TPPDP; Begin Erase/Programming 001000 erases and
// programs (TERA + TPROG, 5 + 8 ms at most), Begin Programming Only 011000 programs (TPROG
// 8 ms), bulk erase TERA 5 ms; the code-protect-disable sequence waits TERA + TPROG; word
// operations at 2.0-5.5 V, bulk erase at 4.5-5.5 V; verified at VDD min and max.
constexpr PartProgramming Flash16F62x{
    .document = "DS30034D",
    .cited = "verify at VDD min and max: 1.0; commands: Table 2-1; VPP first: 2.3, Figure 2-2; erase-and-program "
             "TERA + TPROG: 2.3.5; code-protect disable TERA + TPROG: 3.3; bulk erase at 4.5-5.5 V: 3.1 Note; word "
             "operations 2.0-5.5 V, bulk erase 4.5-5.5 V, VIHH VDD + 3.5 to 13.5 V, TPPDP 5 us, TERA 5 ms, TPROG 8 "
             "ms: Table 4-1",
    .entry = EntryOrder::VppFirst,
    .eraseProgramCycleMs = 13.0,
    .programOnlyCycleMs = 8.0,
    .bulkEraseMs = 5.0,
    .cpDisableSequence = true,
    .eraseRunsAtBegin = true, // 3.1, 3.2: the bulk erase runs from the Begin Programming after it
    .cpDisableWaitMs = 13.0,
    .beginCycleMs = 13.0,
    .dataCycleMs = 13.0,
    .selfTimedProgramOnly = true,
    .vpp = VppAboveVdd(3.5f, 13.5f),
    .programVdd = Vdd(2.0f, 5.5f),
    .eraseVdd = Vdd(4.5f, 5.5f),
    .verifyAtVddLimits = true};

// DS41196G (16F627A/628A/648A): VPP first, VDD after TPPDP (5 us); Begin Programming 001000
// self-timed, TPROG 4 ms on program memory (programming only: the part is bulk erased first)
// and TDPROG 6 ms erase-and-write on data memory; bulk erase TERA 6 ms; no code-protect-disable
// commands (a bulk erase with the counter in configuration memory clears the protection).
constexpr PartProgramming Flash16F62xA{
    .document = "DS41196G",
    .cited = "commands: Table 2-3; VPP first: 2.4, Figure 2-2; bulk erase first: 2.4.4; device IDs: Table 3-2; word "
             "operations 2.0-5.5 V, bulk erase 4.5-5.5 V, VIHH 10.0-13.5 V, TPPDP 5 us, TDLY1 1 us, TPROG 4 ms, "
             "TDPROG 6 ms, TERA 6 ms: Table 4-1",
    .entry = EntryOrder::VppFirst,
    .programOnlyCycleMs = 4.0,
    .bulkEraseMs = 6.0,
    .beginCycleMs = 4.0,
    .dataCycleMs = 6.0,
    .vpp = Vpp(10.0f, 13.5f),
    .programVdd = Vdd(2.0f, 5.5f),
    .eraseVdd = Vdd(4.5f, 5.5f)};

// DS39025F (16F870-877): VDD first; Begin Erase Programming Cycle 001000 self-timed (tera +
// tprog, 4 + 4 ms at most) over 2.2-5.5 V; Begin Programming Only 011000 (tprog 4 ms) and the
// bulk erase setup commands at 4.5-5.5 V only; erased by the 000001/000111 sequence around a
// Begin Erase/Programming, 8 ms; no Bulk Erase commands of their own.
constexpr PartProgramming Flash16F87x{
    .document = "DS39025F",
    .cited = "entry VDD first: 2.4; commands and their supply ranges: Table 2-2; Begin Programming at 4.5-5.5 V: "
             "2.4.2.8 Note; erase sequences, 8 ms: 2.5.1, 2.5.2; device IDs: Table 3-1; VIHH VDD + 3.5 to 13.5 V, "
             "thld0 5 us, tdly1 1 us, tera 4 ms, tprog 4 ms: Table 6-1",
    .eraseProgramCycleMs = 8.0,
    .programOnlyCycleMs = 4.0,
    .bulkEraseMs = 8.0,
    .cpDisableSequence = true,
    .bulkEraseCommands = false,
    .cpDisableWaitMs = 8.0,
    .beginCycleMs = 8.0,
    .dataCycleMs = 8.0,
    .selfTimedProgramOnly = true,
    .vpp = VppAboveVdd(3.5f, 13.5f),
    .programVdd = Vdd(2.2f, 5.5f),
    .programOnlyVdd = Vdd(4.5f, 5.5f),
    .eraseVdd = Vdd(4.5f, 5.5f)};

// --- 14-bit flash, several words per cycle ----------------------------------------------------

// DS39589B (16F873A/874A/876A/877A): VDD first; eight words loaded before every programming
// cycle on all four parts; Begin Erase/Programming 001000 self-timed (tprog2 8 ms at most)
// over 2.0-5.5 V; Begin Programming Only 011000 externally timed (tprog1 1 ms) ended by End
// Programming 010111, at 4.5-5.5 V; bulk erases and Chip Erase 011111 self-timed at 4.5-5.5 V.
constexpr PartProgramming Flash16F87xA{
    .document = "DS39589B",
    .cited = "entry VDD first: 2.4; eight words per cycle: 2.4, 2.4.2.7; commands, their times and supply ranges: "
             "Table 2-1; Begin Programming Only at 4.5-5.5 V: 2.4.2.8 Note; bulk and chip erase at 4.5-5.5 V: "
             "2.5.1, 2.5.1.3 Notes; device IDs: Table 3-1; tprog1 1 ms, tprog2 8 ms, tprog3 8 ms, VIHH VDD + 3.5 "
             "to 13.5 V, thld0 5 us, tdly1 1 us: Table 6-1",
    .recalled = "TDIS 100 us after End Programming: DS39589B gives no discharge time; the bulk erases are given "
                "as 4 ms typical (Table 2-1) without a maximum, the chip erase's 8 ms is kept for them",
    .eraseProgramCycleMs = 8.0,
    .programOnlyCycleMs = 1.0,
    .bulkEraseMs = 8.0,
    .dischargeUs = 100.0,
    .latchWords = 8,
    .vpp = VppAboveVdd(3.5f, 13.5f),
    .programVdd = Vdd(2.0f, 5.5f),
    .programOnlyVdd = Vdd(4.5f, 5.5f),
    .eraseVdd = Vdd(4.5f, 5.5f)};

// DS39603C (16F818/819) and DS39607B (16F87/88): VDD first and MCLR at VIHH within 250 us of
// VDD (tpu), so that a part set for its internal oscillator runs no instruction first; four
// words per Begin Programming Only 011000, externally timed (tprog1 1 ms above 4.5 V) and ended
// by End Programming 010111; Begin Erase 001000 erases a 32-word row, externally timed; Bulk
// Erase Program Memory 001001 followed by Begin Erase, externally timed (tprog3 2 ms; 2.5.1.1); Chip Erase 011111
// self-timed (tprog4 8 ms); bulk and chip erase at 4.5-5.5 V, programming at 2.0-5.5 V. The 16F87/88 have a second
// configuration word at 2008h.
constexpr PartProgramming Flash16F8x4(std::string_view document, std::string_view cited, std::uint8_t configWords) {
    return {.document = document,
            .cited = cited,
            .recalled = "TDIS 100 us after End Programming: the document gives no discharge time",
            .vppWithinUs = 250.0,
            .programOnlyCycleMs = 1.0,
            .bulkEraseMs = 2.0,
            .dischargeUs = 100.0,
            .latchWords = 4,
            .configWords = configWords,
            .bulkEraseEndedByCommand = true,
            .vpp = VppAboveVdd(3.5f, 13.5f),
            .programVdd = Vdd(2.0f, 5.5f),
            .eraseVdd = Vdd(4.5f, 5.5f)};
}
constexpr PartProgramming Flash16F81x = Flash16F8x4(
    "DS39603C",
    "entry VDD first, MCLR within 250 us of VDD: 2.4 Note; four words per cycle: 2.4; row erase of 32 words: "
    "2.4.2.7; commands and their supply ranges: Table 2-1; bulk and chip erase at 4.5-5.5 V: 2.5.1.2, 2.5.1.3 "
    "Notes; device IDs: Table 3-1; tprog1 1 ms, tprog3 2 ms, tprog4 8 ms, VIHH VDD + 3.5 to 13.5 V, thld0 5 us, "
    "tdly1 1 us, tpu 250 us: Table 6-1",
    1);
constexpr PartProgramming Flash16F8788 = Flash16F8x4(
    "DS39607B",
    "entry VDD first, MCLR within 250 us of VDD: 2.4 Note; four words per cycle: 2.4; configuration word 2 at "
    "2008h: Register 4-2; commands and their supply ranges: Table 2-1; device IDs: Table 4-1; tprog1 1 ms, tprog3 "
    "2 ms, tprog4 8 ms, VIHH VDD + 3.5 to 13.5 V, thld0 5 us, tdly1 1 us, tpu 250 us: Table 7-1",
    2);

// DS30324B (16F73/74/76/77): VDD first; two words per Begin Programming 001000, externally
// timed (tprog 1 ms) and ended by End Programming 001110; Bulk Erase 001001 self-timed (tera
// 30 ms); programming and erasing at VDDP 4.75-5.25 V; no data memory; verified at VDDAPP only.
constexpr PartProgramming Flash16F7x{
    .document = "DS30324B",
    .cited = "entry: 2.3; two words per cycle: 2.3; commands: Table 2-2; chip erase at VDDP: 2.3.1.6 Note; verify "
             "at VDDAPP: 2.4; device IDs: Table 3-1; VDDP 4.75-5.25 V, VPP 12.75-13.25 V, tdly1 1 us, tera 30 ms, "
             "tprog 1 ms: Table 5-1",
    .recalled = "TDIS 100 us after End Programming: DS30324B gives no discharge time",
    .programOnlyCycleMs = 1.0,
    .bulkEraseMs = 30.0,
    .dischargeUs = 100.0,
    .latchWords = 2,
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f),
    .eraseVdd = Vdd(4.75f, 5.25f)};

// DS41204G (12F683, 16F684, 16F688), DS41244E (16F913/914/916/917) and DS41287C (16F882-887):
// VPP first, VDD after TPPDP (5 us), which the document asks when the internal oscillator and
// MCLR off may be selected; rows of four or eight words written by the self-timed Begin
// Programming 001000 (TPROG1 3 ms; the row's words loaded first, Increment Address between
// them); the same command writes one data byte (erase and write, TPROG1 6 ms) and one
// configuration word; Bulk Erase Program 001001 and Bulk Erase Data 001011 with the counter in
// configuration memory take the IDs and the configuration word(s) as well, both self-timed
// (TERA 6 ms); Row Erase 010001 erases 16 words (TERA). The calibration words after the
// configuration word(s) are factory values that erase and program keep. End Programming
// (001010) ends only the externally timed 011000 cycle, after which the next command waits
// TDIS (100 us). Read and write at 2.0-5.5 V, bulk erase at 4.5-5.5 V.
constexpr PartProgramming FlashMid(std::string_view document, std::string_view cited, std::uint8_t latches,
                                   std::uint8_t configWords, std::uint8_t calibrationWords, double externalMs,
                                   float vppMax) {
    return {.document = document,
            .cited = cited,
            .entry = EntryOrder::VppFirst,
            .programOnlyCycleMs = externalMs,
            .bulkEraseMs = 6.0,
            .dischargeUs = 100.0,
            .latchWords = latches,
            .configWords = configWords,
            .calibrationWords = calibrationWords,
            .beginCycleMs = 3.0,
            .dataCycleMs = 6.0,
            .vpp = Vpp(10.0f, vppMax),
            .programVdd = Vdd(2.0f, 5.5f),
            .eraseVdd = Vdd(4.5f, 5.5f)};
}
// DS41204G: four latches, one configuration word, one calibration word (2008h); VIHH 10-13 V.
constexpr PartProgramming Flash12F683 = FlashMid(
    "DS41204G",
    "calibration word 2008h: 2.1, 2.3; VPP first: 3.0, Figure 3-1; four words per cycle: 3.1.1; TDIS after End "
    "Programming: 3.1.5; row erase of 16 words: 3.1.5.12; commands: Table 3-1; device IDs: Table 4-1; read/write "
    "2.0-5.5 V, bulk erase 4.5-5.5 V, VIHH 10-13 V, TPPDP 5 us, TDLY1 1 us, TERA 6 ms, TPROG1 3 ms and 6 ms, "
    "TPROG2 3 ms, TDIS 100 us: Table 6-1",
    4, 1, 1, 3.0, 13.0f);
// DS41244E: four latches on the 16F913/914, eight on the 16F916/917; one configuration word,
// two calibration words (2008h-2009h); VIHH 10-12 V.
constexpr PartProgramming Flash16F91x(std::uint8_t latches) {
    return FlashMid("DS41244E",
                    "calibration words 2008h-2009h: 2.3; four-word writes on the 16F913/914, eight-word writes on the "
                    "16F916/917: 3.1, 3.1.1, 3.1.2; row erase of 16 words: 3.1.6.12; commands: Table 3-1; device "
                    "IDs: Table 4-1; read/write 2.0-5.5 V, bulk erase 4.5-5.5 V, VPP 10-12 V, TPPDP 5 us, TDLY1 1 "
                    "us, TERA 6 ms, TPROG1 3 ms and 6 ms, TPROG2 3 ms, TDIS 100 us: Table 6-1",
                    latches, 1, 2, 3.0, 12.0f);
}
// DS41287C: four latches on the 16F882/883/884, eight on the 16F886/887; two configuration
// words (2007h-2008h), one calibration word (2009h); VIHH 10-12 V.
constexpr PartProgramming Flash16F88x(std::uint8_t latches) {
    return FlashMid("DS41287C",
                    "configuration words 2007h-2008h and calibration word 2009h: 2.1, 2.3; four-word writes on the "
                    "16F882/883/884, eight-word writes on the 16F886/887: 3.2, 3.2.1, 3.2.2; row erase of 16 words: "
                    "3.2.6.12; commands: Table 3-1; device IDs: Table 4-1; read/write 2.0-5.5 V, bulk erase 4.5-5.5 "
                    "V, VPP 10-12 V, TPPDP 5 us, TDLY1 1 us, TERA 6 ms, TPROG1 3 ms and 6 ms, TPROG2 2 ms, TDIS 100 "
                    "us: Table 6-1",
                    latches, 2, 1, 2.0, 12.0f);
}

// DS41191D (12F629/675, 16F630/676): VPP first, VDD after TPPDP (5 us); Begin Programming 001000
// self-timed, TPROG1 2.5 ms on program memory and 6 ms erase-and-write on data memory; Begin
// Programming 011000 externally timed (TPROG2 2 ms) and ended by End Programming 001010, then
// TDIS 0.5 us; bulk erase TERA 8 ms; no code-protect-disable commands; every cycle at 4.5-5.5 V.
constexpr PartProgramming Flash12F6x{
    .document = "DS41191D",
    .cited = "entry: 2.3; commands: Table 2-1; device IDs: Table 3-1; word operations and bulk erase 4.5-5.5 V, VIHH "
             "VDD + 3.5 to 13.5 V, TPPDP 5 us, TDLY1 1 us, TERA 8 ms, TPROG1 2.5 ms and 6 ms, TPROG2 2 ms, TDIS 0.5 "
             "us: Table 5-1",
    .entry = EntryOrder::VppFirst,
    .programOnlyCycleMs = 2.0,
    .bulkEraseMs = 8.0,
    .dischargeUs = 0.5,
    .beginCycleMs = 2.5,
    .dataCycleMs = 6.0,
    .vpp = VppAboveVdd(3.5f, 13.5f),
    .programVdd = Vdd(4.5f, 5.5f),
    .eraseVdd = Vdd(4.5f, 5.5f)};

// --- 12-bit flash -------------------------------------------------------------------------------

// The erasable 12-bit parts (CoreType 11): Begin Programming 001000 externally timed, TPROG
// 2 ms, ended by End Programming 001110, then TDIS 100 us; Bulk Erase 001001 TERA 10 ms (from
// the ID region it takes the IDs and the backup calibration word too); VPP 12.5-13.5 V,
// programming and bulk erase at 4.5-5.5 V. The section text of each document raises VDD and
// then VPP, its entry figure and TPPDP (hold time after VPP rises) draw VPP first: the parts
// with an internal oscillator and an MCLR-off option (DS41227E 12F508/509, DS41226F 16F505,
// DS41257B 12F510, DS41258B 16F506) are entered VPP first, VDD after TPPDP 5 us, and keep the
// calibration word and its backup; DS41207D (16F54) and DS41208C (16F57, four program words
// loaded per cycle) have a dedicated MCLR pin, no calibration, and are entered VDD first.
constexpr PartProgramming Baseline(std::string_view document, std::string_view cited, bool internalOscillator,
                                   std::uint8_t latches) {
    return {.document = document,
            .cited = cited,
            .entry = internalOscillator ? EntryOrder::VppFirst : EntryOrder::VddFirst,
            .programOnlyCycleMs = 2.0,
            .bulkEraseMs = 10.0,
            .dischargeUs = 100.0,
            .latchWords = latches,
            .backupCalibration = internalOscillator,
            .vpp = Vpp(12.5f, 13.5f),
            .programVdd = Vdd(4.5f, 5.5f),
            .eraseVdd = Vdd(4.5f, 5.5f)};
}
// Where the values stand in each 12-bit flash document: the entry in its Program/Verify Mode
// section and entry figure, the commands in its command table, the times and supply ranges in
// its AC/DC table.
constexpr PartProgramming Baseline12F508 =
    Baseline("DS41227E",
             "entry: 3.1, Figure 3-1; commands: Table 3-1; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP "
             "5 us, THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 6-1",
             true, 1);
constexpr PartProgramming Baseline16F505 =
    Baseline("DS41226F",
             "entry: 3.1, Figure 3-1; commands: Table 3-1; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP "
             "5 us, THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 6-1",
             true, 1);
constexpr PartProgramming Baseline12F510 =
    Baseline("DS41257B",
             "entry: 3.1, Figure 3-1; commands: Table 3-1; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP "
             "5 us, THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 6-1",
             true, 1);
constexpr PartProgramming Baseline16F506 =
    Baseline("DS41258B",
             "entry: 3.1, Figure 3-1; commands: Table 3-1; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP "
             "5 us, THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 6-1",
             true, 1);
constexpr PartProgramming Baseline16F54 =
    Baseline("DS41207D",
             "entry: 2.4; commands: Table 2-1; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP 5 us, THLD0 "
             "5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 5-1",
             false, 1);
constexpr PartProgramming Baseline16F57 =
    Baseline("DS41208C",
             "entry: 2.4; four-word programming: 2.4.1; commands: Table 2-1; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP "
             "12.5-13.5 V, TPPDP 5 us, THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 5-1",
             false, 4);

// The 10F2XX documents (DS41228E 10F200/202/204/206, DS41266C 10F220/222) are those of the
// 12-bit flash family above: the same six commands, the counter from the configuration word,
// IDs and the backup calibration word after program memory (2.1-2.5, Table 3-1, Table 3-2),
// TPROG 2 ms, TERA 10 ms, TDIS 100 us, VPP 12.5-13.5 V, programming and bulk erase at
// 4.5-5.5 V (Table 6-1). Their internal oscillator and MCLR-off option make them VPP-first parts
// like the 12F508. Their 6-pin SOT-23 and 8-pin DIP pins fit no socket: ICSP only.
constexpr PartProgramming Baseline10F(std::string_view document) {
    PartProgramming row = Baseline(document,
                                   "entry: 3.1, Figure 3-1; memory map, IDs and backup OSCCAL: 2.1-2.5; commands: "
                                   "Table 3-1; erase results: Table 3-2; VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP "
                                   "12.5-13.5 V, TPPDP 5 us, THLD0 5 us, TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS "
                                   "100 us: Table 6-1",
                                   true, 1);
    row.icspOnly = true;
    return row;
}
constexpr PartProgramming Baseline10F20x = Baseline10F("DS41228E");
constexpr PartProgramming Baseline10F22x = Baseline10F("DS41266C");

// DS41316B (12F519) and DS41317B (16F526): 1024 words of program memory, 64 words of flash data
// memory at 400h-43Fh, the IDs at 440h and the backup OSCCAL at 444h (2.0-2.3.3); the six
// commands (Table 3-1), Read Data gives bits 13-12 as ones (3.1.2.2); the bulk erase takes what
// the counter selects (Table 3-2: from the configuration word or program memory, program memory
// and the configuration word, the data memory too when CPDF = 0; from the data memory, the data
// memory when CPDF = 1; from 440h-447h the IDs and the backup), so the whole part is erased in
// three (Figure 3-17). TPROG 1-2 ms (the minimum kept), TERA 10 ms at most, TDIS 100 us, VIHH
// 12.5-13.5 V, bulk erase from VDDOK 4.5 V (Table 6-1); the table gives no programming range.
constexpr PartProgramming BaselineFlashData(std::string_view document, std::string_view cited) {
    PartProgramming row = Baseline(document, cited, true, 1);
    row.recalled = "VDD of the programming cycles: the document gives VDDOK 4.5-5.5 V for the bulk erase only (and "
                   "a 5.0 V supply in 1.1); the part's operating range 2.0-5.5 V is kept for them";
    row.programOnlyCycleMs = 1.0;
    row.flashDataWords = 64;
    row.highBitsReadOne = true;
    row.programVdd = Vdd(2.0f, 5.5f);
    return row;
}
constexpr PartProgramming Baseline12F519 =
    BaselineFlashData("DS41316B", "memory map, flash data memory, IDs, backup OSCCAL: 2.0-2.3.3; entry: 3.1, "
                                  "Figure 3-1; commands: Table 3-1; bits 13-12 read as ones: 3.1.2.2; erase by the "
                                  "counter and CPDF: Table 3-2, Figure 3-17; VIHH 12.5-13.5 V, VDDOK 4.5 V, TPPDP "
                                  "5 us, THLD0 5 us, TDLY1 1 us, TPROG 1-2 ms, TERA 10 ms, TDIS 100 us: Table 6-1");
constexpr PartProgramming Baseline16F526 =
    BaselineFlashData("DS41317B", "memory map, flash data memory, IDs, backup OSCCAL: 2.0-2.3.3; entry: 3.1, "
                                  "Figure 3-1; commands: Table 3-1; bits 13-12 read as ones: 3.1.2.2; erase by the "
                                  "counter and CPDF: Table 3-2, Figure 3-17; VIHH 12.5-13.5 V, VDDOK 4.5 V, TPPDP "
                                  "5 us, THLD0 5 us, TDLY1 1 us, TPROG 1-2 ms, TERA 10 ms, TDIS 100 us: Table 6-1");

// DS41243B (16F59): the 16F57's scheme with 2048 words: VDD first (2.4), four words loaded per
// cycle (2.4.1), the IDs at 800h (2.2), Read Data gives bits 13-12 as ones (2.4.3.2); TPROG
// 2 ms, TERA 10 ms, TDIS 100 us, VPP 12.5-13.5 V, VDDPROG and VDDERA 4.5-5.5 V (Table 5-1).
// MCLR on pin 14 and VDD on pins 15 and 35 of its 40-pin DIP: ICSP only.
constexpr PartProgramming Baseline16F59 = [] {
    PartProgramming row = Baseline("DS41243B",
                                   "memory map and IDs: 2.1, 2.2; entry: 2.4; four-word programming: 2.4.1; "
                                   "commands: Table 2-1; bits 13-12 read as ones: 2.4.3.2; bulk erase: 2.4.3.6; "
                                   "VDDPROG 4.5-5.5 V, VDDERA 4.5-5.5 V, VPP 12.5-13.5 V, TPPDP 5 us, THLD0 5 us, "
                                   "TDLY1 1 us, TERA 10 ms, TPROG 2 ms, TDIS 100 us: Table 5-1",
                                   false, 4);
    row.highBitsReadOne = true;
    row.icspOnly = true;
    return row;
}();

// --- 14-bit flash, rows of externally timed cycles (CoreType 14) ----------------------------------

// DS41284C (12F609/615, 16F610/616 and the 12HV/16HV versions): VPP first (valid whatever the
// configuration, required with the internal oscillator and MCLR off: 4.0, Figure 4-1), Begin
// Programming 011000 externally timed (TPROG 3 ms) ended by End Programming 001010, then TDIS
// 100 us; one word per cycle, four aligned words on the 16F616 (4.1.1, 4.1.2); Bulk Erase 001001
// after Load Configuration takes program memory, the IDs and the configuration word and leaves
// the calibration word at 2008h (4.1.3), TERA 6 ms. The HV parts' shunt regulator is damaged by
// more than 4.7 V on VDD without a series resistor (Table 7-1 Note 1), so they program at
// 2.0-4.7 V and bulk erase at 4.5-4.7 V.
constexpr PartProgramming FlashRows61x(std::uint8_t latches, bool hv) {
    return {.document = "DS41284C",
            .cited = "entry: 4.0, Figures 4-1 and 4-2; one- and four-word programming: 4.1.1, 4.1.2; erase sequences: "
                     "4.1.3; commands: Table 4-1; calibration word 2008h: 3.3, Register 5-2; device IDs: Table 5-1; "
                     "VDD 2.0-5.5 V (HV 2.0-4.7 V), bulk erase 4.5-5.5 V (HV 4.5-4.7 V, Note 1), VIHH 10-13 V, TPPDP "
                     "5 us, THLD0 5 us, TDLY1 1 us, TERA 6 ms, TPROG 3 ms, TDIS 100 us: Table 7-1",
            .entry = EntryOrder::VppFirst,
            .programOnlyCycleMs = 3.0,
            .bulkEraseMs = 6.0,
            .dischargeUs = 100.0,
            .latchWords = latches,
            .calibrationWords = 1,
            .endProgrammingCommand = 0x0A,
            .vddCeiling = hv ? 4.7f : 0.0f,
            .vpp = Vpp(10.0f, 13.0f),
            .programVdd = Vdd(2.0f, hv ? 4.7f : 5.5f),
            .eraseVdd = Vdd(4.5f, hv ? 4.7f : 5.5f)};
}

// DS40245B (16F716): VDD first (2.3); four aligned words loaded before Begin Programming 011000,
// externally timed (TPROG 2 ms) and ended by End Programming 001110, then TDIS 100 us (2.3.1,
// 2.3.3.6); Bulk Erase 001001 after Load Configuration takes program memory, the IDs and the
// configuration word (2.3.3.7), TERA 6 ms; programming and bulk erase at 4.5-5.5 V.
constexpr PartProgramming FlashRows716{
    .document = "DS40245B",
    .cited = "entry: 2.3, Figure 2-2; four-word programming: 2.3.1; commands: Table 2-1; ID and configuration writes: "
             "2.3.3.1; End Programming, TDIS: 2.3.3.6; bulk erase: 2.3.3.7; device ID: Table 3-1; bulk erase/write "
             "4.5-5.5 V, VIHH 11-13.5 V, TPPDP 5 us, THLD0 5 us, TDLY1 1 us, TERA 6 ms, TPROG 2 ms, TDIS 100 us: "
             "Table 5-1",
    .programOnlyCycleMs = 2.0,
    .bulkEraseMs = 6.0,
    .dischargeUs = 100.0,
    .latchWords = 4,
    .endProgrammingCommand = 0x0E,
    .vpp = Vpp(11.0f, 13.5f),
    .programVdd = Vdd(4.5f, 5.5f),
    .eraseVdd = Vdd(4.5f, 5.5f)};

// --- 14-bit flash, pairs (CoreType 6) ------------------------------------------------------------

// DS30492B (16F737/747/767/777): as DS30324B, with MCLR at VPP within 100 us of VDD (2.3 Note:
// the part must not run an instruction on its internal oscillator first), the data word of Load
// Configuration discarded (2.3.1.1) and a second configuration word at 2008h (3.0, Register 3-2).
// The document gives no discharge time after End Programming, and none is waited.
constexpr PartProgramming Flash16F7x7{
    .document = "DS30492B",
    .cited = "entry, MCLR within 100 us of VDD: 2.3 Note; two words per cycle: 2.3; commands: Table 2-2; Load "
             "Configuration discards its data: 2.3.1.1; chip erase at VDDP: 2.3.1.6 Note; verify at VDDAPP: 2.4; "
             "configuration words "
             "2007h-2008h: 3.0, Registers 3-1 and 3-2; device IDs: Table 3-1; VDDP 4.75-5.25 V, VPP 12.75-13.25 V, "
             "tdly1 1 us, tera 30 ms, tprog 1 ms: Table 5-1",
    .vppWithinUs = 100.0,
    .programOnlyCycleMs = 1.0,
    .bulkEraseMs = 30.0,
    .latchWords = 2,
    .configWords = 2,
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f),
    .eraseVdd = Vdd(4.75f, 5.25f)};

// DS39588A (16F72): the 16F7X scheme of DS30324B for its 2K words (2.3, Table 2-2), Load
// Configuration's data discarded (2.3.1.1), tprog 1 ms, tera 30 ms (Table 5-1); no discharge time
// given, none waited.
constexpr PartProgramming Flash16F72{
    .document = "DS39588A",
    .cited = "two words per cycle: 2.3; commands: Table 2-2; Load Configuration discards its data: 2.3.1.1; chip "
             "erase at VDDP: 2.3.1.6 Note; verify at VDDAPP: 2.4; device ID: Table 3-1; VDDP 4.75-5.25 V, VPP "
             "12.75-13.25 V, tdly1 1 us, tera 30 ms, tprog 1 ms: Table 5-1",
    .programOnlyCycleMs = 1.0,
    .bulkEraseMs = 30.0,
    .latchWords = 2,
    .vpp = Vpp(12.75f, 13.25f),
    .programVdd = Vdd(4.75f, 5.25f),
    .eraseVdd = Vdd(4.75f, 5.25f)};

// One row per part of the catalogue's 12- and 14-bit lines, grouped by document. A plain
// array: rows of further parts go at its end.
constexpr NamedPartProgramming kParts[] = {
    {"12C508", Eprom12},
    {"12C508A", Eprom12},
    {"12C509", Eprom12},
    {"12C509A", Eprom12},
    {"12CE518", Eprom12},
    {"12CE519", Eprom12},
    {"16C505", Eprom16C505},
    {"16C554", Eprom16C55x},
    {"16C556", Eprom16C55x},
    {"16C558", Eprom16C55x},
    {"16C61", Eprom16C6xx},
    {"16C62", Eprom16C6xx},
    {"16C620", Eprom16C6xx},
    {"16C621", Eprom16C6xx},
    {"16C622", Eprom16C6xx},
    {"16C63", Eprom16C6xx},
    {"16C64", Eprom16C6xx},
    {"16C65", Eprom16C6xx},
    {"16C71", Eprom16C6xx},
    {"16C72", Eprom16C6xx},
    {"16C73", Eprom16C6xx},
    {"16C74", Eprom16C6xx},
    {"16C76", Eprom16C6xx},
    {"16C77", Eprom16C6xx},
    {"14000", Eprom14000},
    {"16C84", Eeprom16C84},
    {"16F83", Flash16F84},
    {"16F84", Flash16F84},
    {"16F84A", Flash16F84A},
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
    {"16F873A", Flash16F87xA},
    {"16F874A", Flash16F87xA},
    {"16F876A", Flash16F87xA},
    {"16F877A", Flash16F87xA},
    {"16F73", Flash16F7x},
    {"16F74", Flash16F7x},
    {"16F76", Flash16F7x},
    {"16F77", Flash16F7x},
    {"16F818", Flash16F81x},
    {"16F819", Flash16F81x},
    {"16F87", Flash16F8788},
    {"16F88", Flash16F8788},
    {"12F629", Flash12F6x},
    {"12F675", Flash12F6x},
    {"16F630", Flash12F6x},
    {"16F676", Flash12F6x},
    // 14-bit flash parts with write latches and calibration words in configuration memory.
    {"12F683", Flash12F683},
    {"16F684", Flash12F683},
    {"16F688", Flash12F683},
    {"16F913", Flash16F91x(4)},
    {"16F914", Flash16F91x(4)},
    {"16F916", Flash16F91x(8)},
    {"16F917", Flash16F91x(8)},
    {"16F882", Flash16F88x(4)},
    {"16F883", Flash16F88x(4)},
    {"16F884", Flash16F88x(4)},
    {"16F886", Flash16F88x(8)},
    {"16F887", Flash16F88x(8)},
    // 14-bit EPROM parts of the later lines.
    {"16C557", Eprom16C55x},
    {"16C62A", Eprom16C6xx},
    {"16C62B", Eprom16C6xx},
    {"16C63A", Eprom16C6xx},
    {"16C64A", Eprom16C6xx},
    {"16C65A", Eprom16C6xx},
    {"16C65B", Eprom16C6xx},
    {"16C66", Eprom16C6xx},
    {"16C67", Eprom16C6xx},
    {"16C72A", Eprom16C6xx},
    {"16C73A", Eprom16C6xx},
    {"16C73B", Eprom16C6xx},
    {"16C74A", Eprom16C6xx},
    {"16C74B", Eprom16C6xx},
    {"16C620A", Eprom16C6xx},
    {"16C621A", Eprom16C6xx},
    {"16C622A", Eprom16C6xx},
    {"16C712", Eprom16C6xx},
    {"16C716", Eprom16C6xx},
    {"16C710", Eprom16C6xx},
    {"16C711", Eprom16C6xx},
    {"16C715", Eprom16C715},
    {"16C642", Eprom16C64x},
    {"16C662", Eprom16C64x},
    {"16C773", Eprom16C6xx},
    {"16C774", Eprom16C6xx},
    // 8-pin 14-bit EPROM parts with the calibration word at the last address.
    {"12C671", Eprom12C67x},
    {"12C672", Eprom12C67x},
    {"12CE673", Eprom12C67x},
    {"12CE674", Eprom12C67x},
    // Erasable 12-bit parts.
    {"12F508", Baseline12F508},
    {"12F509", Baseline12F508},
    {"16F505", Baseline16F505},
    {"12F510", Baseline12F510},
    {"16F506", Baseline16F506},
    {"16F54", Baseline16F54},
    {"16F57", Baseline16F57},
    // Erasable 12-bit parts of the later documents.
    {"10F200", Baseline10F20x},
    {"10F202", Baseline10F20x},
    {"10F204", Baseline10F20x},
    {"10F206", Baseline10F20x},
    {"10F220", Baseline10F22x},
    {"10F222", Baseline10F22x},
    {"12F519", Baseline12F519},
    {"16F526", Baseline16F526},
    {"16F59", Baseline16F59},
    // 14-bit flash parts written by externally timed rows.
    {"12F609", FlashRows61x(1, false)},
    {"12F615", FlashRows61x(1, false)},
    {"16F610", FlashRows61x(1, false)},
    {"16F616", FlashRows61x(4, false)},
    {"12HV609", FlashRows61x(1, true)},
    {"12HV615", FlashRows61x(1, true)},
    {"16HV610", FlashRows61x(1, true)},
    {"16HV616", FlashRows61x(4, true)},
    {"16F716", FlashRows716},
    // 14-bit flash parts written in pairs.
    {"16F737", Flash16F7x7},
    {"16F747", Flash16F7x7},
    {"16F767", Flash16F7x7},
    {"16F777", Flash16F7x7},
    {"16F72", Flash16F72},
};

} // namespace

std::optional<PartProgramming> FindPartProgramming(std::string_view name) {
    for (const auto& row : kParts)
        if (SamePartName(row.name, name)) return row.values;
    return std::nullopt;
}

std::span<const NamedPartProgramming> PartProgrammingRows() {
    return kParts;
}

} // namespace vexor::catalogue
