// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/part_rules.h"

#include <algorithm>

namespace vexor::wire {

namespace {

// Six-bit commands by the names the documents give them.
constexpr std::uint8_t LoadConfiguration = 0x00;    // 000000
constexpr std::uint8_t BulkEraseSetup1 = 0x01;      // 000001
constexpr std::uint8_t LoadDataProgram = 0x02;      // 000010
constexpr std::uint8_t LoadDataData = 0x03;         // 000011
constexpr std::uint8_t ReadDataProgram = 0x04;      // 000100
constexpr std::uint8_t ReadDataData = 0x05;         // 000101
constexpr std::uint8_t IncrementAddress = 0x06;     // 000110
constexpr std::uint8_t BulkEraseSetup2 = 0x07;      // 000111
constexpr std::uint8_t BeginProgramming = 0x08;     // 001000 (Begin Erase/Programming on some parts)
constexpr std::uint8_t BulkEraseProgram = 0x09;     // 001001
constexpr std::uint8_t BulkEraseData = 0x0B;        // 001011
constexpr std::uint8_t EndProgrammingMid = 0x0A;    // 001010
constexpr std::uint8_t EndProgramming = 0x0E;       // 001110
constexpr std::uint8_t EndProgrammingRow = 0x17;    // 010111
constexpr std::uint8_t BeginProgrammingOnly = 0x18; // 011000
constexpr std::uint8_t ChipErase = 0x1F;            // 011111

const std::set<std::uint8_t> FlashData = {LoadConfiguration, LoadDataProgram, LoadDataData, ReadDataProgram,
                                          ReadDataData};

void Supplies(PartRules& r, double vppMin, bool aboveVdd, double vppMax, double programMin, double programMax,
              double eraseMin, double eraseMax) {
    r.vppMin = vppMin;
    r.vppMinAboveVdd = aboveVdd;
    r.vppMax = vppMax;
    r.programVddMin = programMin;
    r.programVddMax = programMax;
    r.eraseVddMin = eraseMin;
    r.eraseVddMax = eraseMax;
}

std::vector<PartRules> Build() {
    std::vector<PartRules> rows;

    // DS30262E (PIC16F8X EEPROM memory programming): VDD first; Begin Erase Programming Cycle
    // 001000 self-timed 8 ms and Begin Programming Only 011000 4 ms on the 16F84A (Table 2-2,
    // Table 5-1); bulk erases (Load Data of all ones, Bulk Erase, Begin Programming) run 10 ms
    // (2.3.1.9, 2.3.1.10); the code-protect-disable pair 000001 / 000111 around a Begin
    // Programming erases everything (4.1); TDLY1 1 us, VDDP 4.5-5.5 V, VIHH 12-14 V (Table 5-1).
    {
        PartRules r;
        r.name = "16F84A";
        r.document = "DS30262E";
        r.cited = "commands: Table 2-2; bulk erase 10 ms: 2.3.1.9; code-protect disable: 4.1; times, TDLY1, VDDP, "
                  "VIHH: Table 5-1";
        r.programWords = 0x400;
        r.commands = {LoadConfiguration, BulkEraseSetup1,  LoadDataProgram,  LoadDataData,
                      ReadDataProgram,   ReadDataData,     IncrementAddress, BulkEraseSetup2,
                      BeginProgramming,  BulkEraseProgram, BulkEraseData,    BeginProgrammingOnly};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 8000, 8000, false}},
                    {BeginProgrammingOnly, {false, 4000, 4000, false, true}}};
        r.eraseByBeginUs = 10000;
        r.tdlyUs = 1;
        r.erase = {{LoadDataProgram, BulkEraseProgram, BeginProgramming, LoadDataData, BulkEraseData, BeginProgramming},
                   {BulkEraseSetup1, BulkEraseSetup2, BeginProgramming, BulkEraseSetup1, BulkEraseSetup2}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        Supplies(r, 12.0, false, 14.0, 4.5, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS39025F (PIC16F87X): VDD first; Begin Erase Programming Cycle 001000 self-timed (tera +
    // tprog, 8 ms), Begin Programming Only 011000 (tprog 4 ms) (Table 6-1); no Bulk Erase
    // commands (Table 2-2): memory is erased by the pair 000001 / 000111 around a Begin
    // Erase/Programming, 8 ms, after a Load Data of all ones (2.5.1) or with the counter at
    // 2007h (2.5.2).
    {
        PartRules r;
        r.name = "16F877";
        r.document = "DS39025F";
        r.cited = "commands: Table 2-2; erase sequences, 8 ms: 2.5.1, 2.5.2; tera, tprog, tdly1, VIHH: Table 6-1";
        r.programWords = 0x2000;
        r.commands = {LoadConfiguration, BulkEraseSetup1,  LoadDataProgram, LoadDataData,     ReadDataProgram,
                      ReadDataData,      IncrementAddress, BulkEraseSetup2, BeginProgramming, BeginProgrammingOnly};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 8000, 8000, false}},
                    {BeginProgrammingOnly, {false, 4000, 4000, false, true}}};
        r.eraseByBeginUs = 8000;
        r.tdlyUs = 1;
        r.erase = {
            {LoadConfiguration, BulkEraseSetup1, BulkEraseSetup2, BeginProgramming, BulkEraseSetup1, BulkEraseSetup2},
            {LoadDataProgram, BulkEraseSetup1, BulkEraseSetup2, BeginProgramming, BulkEraseSetup1, BulkEraseSetup2}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        Supplies(r, 3.5, true, 13.5, 2.2, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS39589B (PIC16F87XA): VDD first; eight words loaded before every programming cycle
    // (2.4.2.7); Begin Erase/Program 001000 self-timed (tprog2 8 ms), Begin Programming 011000
    // externally timed (tprog1 1 ms) ended by 010111, Chip Erase 011111 (tprog3 8 ms) (Table
    // 6-1); the bulk erases 4 ms typical without a maximum (Table 2-1); no 000001 / 000111.
    {
        PartRules r;
        r.name = "16F873A";
        r.document = "DS39589B";
        r.cited = "eight words per cycle: 2.4.2.7; commands: Table 2-1; tprog1, tprog2, tprog3, tdly1, VIHH, supply "
                  "ranges: Table 6-1";
        r.recalled = "TDIS 100 us: DS39589B gives no discharge time; the bulk erases 8 ms as the chip erase";
        r.programWords = 0x1000;
        r.rowWords = 8;
        r.commands = {LoadConfiguration, LoadDataProgram,   LoadDataData,         ReadDataProgram,
                      ReadDataData,      IncrementAddress,  BeginProgramming,     BulkEraseProgram,
                      BulkEraseData,     EndProgrammingRow, BeginProgrammingOnly, ChipErase};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 8000, 8000, false}},
                    {BeginProgrammingOnly, {true, 1000, 1000, false, true}},
                    {ChipErase, {false, 8000, 8000, true}},
                    {BulkEraseProgram, {false, 8000, 8000, true}},
                    {BulkEraseData, {false, 8000, 8000, true}}};
        r.endProgramming = {EndProgrammingRow};
        r.tdisUs = 100;
        r.tdlyUs = 1;
        r.erase = {{ChipErase}, {BulkEraseProgram, BulkEraseData}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        Supplies(r, 3.5, true, 13.5, 2.0, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS41196G (PIC16F627A/628A/648A): VPP first with TPPDP 5 us (2.4, Figure 2-2); Begin
    // Programming 001000 self-timed, TPROG 4 ms on program memory and TDPROG 6 ms on data memory;
    // Bulk Erase Program Memory 001001 and Bulk Erase Data Memory 001011, TERA 6 ms (Table 4-1);
    // no 000001 / 000111 (Table 2-3).
    {
        PartRules r;
        r.name = "16F628A";
        r.document = "DS41196G";
        r.cited = "commands: Table 2-3; VPP first: 2.4, Figure 2-2; TPPDP, TDLY1, TPROG, TDPROG, TERA, VIHH, supply "
                  "ranges: Table 4-1";
        r.entry = EntryOrder::VppFirst;
        r.tppdpUs = 5;
        r.programWords = 0x800;
        r.commands = {LoadConfiguration, LoadDataProgram,  LoadDataData,     ReadDataProgram, ReadDataData,
                      IncrementAddress,  BeginProgramming, BulkEraseProgram, BulkEraseData};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 4000, 6000, false, true}},
                    {BulkEraseProgram, {false, 6000, 6000, true}},
                    {BulkEraseData, {false, 6000, 6000, true}}};
        r.tdlyUs = 1;
        r.erase = {{LoadConfiguration, BulkEraseProgram, BulkEraseData}};
        r.vddMin = 3.0;
        r.vddMax = 5.5;
        Supplies(r, 10.0, false, 13.5, 2.0, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS41191D (PIC12F629/675): VPP first with TPPDP 5 us; Begin Programming 001000 self-timed
    // (TPROG1 2.5 ms on program memory, 6 ms on data memory), Begin Programming 011000 externally
    // timed (TPROG2 2 ms) ended by End Programming 001010, TDIS 0.5 us; bulk erases TERA 8 ms
    // (Table 5-1, commands Table 2-1); the calibration word at 3FFh and the bandgap bits 13-12 of
    // the configuration word are the factory's.
    {
        PartRules r = rows.back();
        r.name = "12F675";
        r.document = "DS41191D";
        r.cited = "commands: Table 2-1; entry: 2.3; TPPDP, TDLY1, TPROG1, TPROG2, TERA, TDIS, VIHH, supply ranges: "
                  "Table 5-1";
        r.recalled = "the unimplemented bits 11-9 of the configuration word: the part's data sheet";
        r.programWords = 0x400;
        r.commands.insert({BeginProgrammingOnly, EndProgrammingMid});
        r.cycles = {{BeginProgramming, {false, 2500, 6000, false, true}},
                    {BeginProgrammingOnly, {true, 2000, 2000, false, true}},
                    {BulkEraseProgram, {false, 8000, 8000, true}},
                    {BulkEraseData, {false, 8000, 8000, true}}};
        r.endProgramming = {EndProgrammingMid};
        r.tdisUs = 0.5;
        r.configMask = 0x01FF; // bits 11-9 unimplemented
        r.keptWords = {0x3FF};
        r.vddMin = 2.0;
        r.vddMax = 5.5;
        Supplies(r, 3.5, true, 13.5, 4.5, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS39607B (PIC16F87/88): VDD first, MCLR at VIHH within 250 us of VDD (2.4 Note, tpu of
    // Table 7-1); four words per Begin Programming Only 011000, externally timed (tprog1 1 ms)
    // and ended by 010111; Begin Erase 001000 externally timed (tprog2 1 ms) erases a row, after
    // Bulk Erase Program or Data Memory the whole memory (tprog3 2 ms); Chip Erase 011111
    // self-timed (tprog4 8 ms) (Table 2-1, Table 7-1).
    {
        PartRules r = rows[2];
        r.name = "16F88";
        r.document = "DS39607B";
        r.cited = "entry: 2.4; four words per cycle: 2.4; commands: Table 2-1; tprog1-4, tdly1, tpu, VIHH, supply "
                  "ranges: Table 7-1";
        r.recalled = "TDIS 100 us: DS39607B gives no discharge time";
        r.programWords = 0x1000;
        r.rowWords = 4;
        r.cycles = {{BeginProgramming, {true, 1000, 1000, true}},
                    {BeginProgrammingOnly, {true, 1000, 1000, false, true}},
                    {ChipErase, {false, 8000, 8000, true}}};
        r.eraseByBeginUs = 2000;
        r.erase = {{ChipErase}, {BulkEraseProgram, BeginProgramming, BulkEraseData, BeginProgramming}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        Supplies(r, 3.5, true, 13.5, 2.0, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS30324B (PIC16F7X): VDD first; Begin Programming 001000 externally timed (tprog 1 ms)
    // ended by End Programming 001110; Bulk Erase 001001 self-timed, tera 30 ms (Table 5-1,
    // commands Table 2-2); no data memory; 2-word latches (2.3).
    {
        PartRules r;
        r.name = "16F77";
        r.document = "DS30324B";
        r.cited = "two words per cycle: 2.3; commands: Table 2-2; tprog, tera, tdly1, VPP, VDDP: Table 5-1";
        r.recalled = "TDIS 100 us: DS30324B gives no discharge time";
        r.programWords = 0x2000;
        r.rowWords = 2;
        r.commands = {LoadConfiguration, LoadDataProgram,  ReadDataProgram, IncrementAddress,
                      BeginProgramming,  BulkEraseProgram, EndProgramming};
        r.withData = {LoadConfiguration, LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgramming, {true, 1000, 1000, false, true}},
                    {BulkEraseProgram, {false, 30000, 30000, true}}};
        r.endProgramming = {EndProgramming};
        r.tdisUs = 100;
        r.tdlyUs = 1;
        r.erase = {{BulkEraseProgram}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        Supplies(r, 12.75, false, 13.25, 4.75, 5.25, 4.75, 5.25);
        rows.push_back(r);
    }
    // DS30228K (PIC16C6XX/7XX/9XX OTP): VDD first (2.2 Note 2); Begin Programming 001000 and End
    // Programming 001110 around a pulse of at least 100 us (Figure 2-2); no erase; TDLY1 1 us,
    // VDDP 4.75-5.25 V, VIHH1 12.75-13.25 V (Table 4-1).
    {
        PartRules r;
        r.name = "16C74";
        r.document = "DS30228K";
        r.cited = "entry: 2.2 Note 2; commands: Table 2-2; 100 us pulses: Figure 2-2; TDLY1, VDDP, VIHH1: Table 4-1";
        r.family = Family::Eprom14;
        r.programWords = 0x1000;
        r.commands = {LoadConfiguration, LoadDataProgram,  ReadDataProgram,
                      IncrementAddress,  BeginProgramming, EndProgramming};
        r.withData = {LoadConfiguration, LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgramming, {true, 100, 100, false, true}}};
        r.endProgramming = {EndProgramming};
        r.tdlyUs = 1;
        r.vddMin = 4.0;
        r.vddMax = 6.0;
        Supplies(r, 12.75, false, 13.25, 4.75, 5.25, 0, 0);
        rows.push_back(r);
    }
    // DS30190 (PIC12C5XX EPROM), not among the documents at hand: VDD first; the counter starts
    // at the configuration word FFFh and the first Increment Address takes it to 000h; 12-bit
    // words; pulses of at least 100 us between 001000 and 001110; the calibration word at the
    // last address (1FFh on the 12C508A) is the factory's; the supply ranges of the 12-bit EPROM
    // document DS30603B.
    {
        PartRules r;
        r.name = "12C508A";
        r.document = "DS30190";
        r.recalled = "DS30190 is not among the documents at hand: every value is recalled, the pulse and the supply "
                     "ranges as the 12-bit EPROM document DS30603B gives them";
        r.family = Family::Eprom12;
        r.dataBits = 12;
        r.pcAtEntry = 0xFFF;
        r.pcWrap = 0x1000;
        r.programWords = 0x200;
        r.configAddress = 0xFFF;
        r.configMask = 0x0FFF;
        r.keptWords = {0x1FF};
        r.commands = {LoadDataProgram, ReadDataProgram, IncrementAddress, BeginProgramming, EndProgramming};
        r.withData = {LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgramming, {true, 100, 100, false, true}}};
        r.endProgramming = {EndProgramming};
        r.tdlyUs = 1;
        r.vddMin = 3.0;
        r.vddMax = 5.5;
        Supplies(r, 12.75, false, 13.25, 4.75, 5.25, 0, 0);
        rows.push_back(r);
    }
    // DS39576B (PIC18FXX2/XX8): VDD first (P13); four-bit commands 0000, 0010, 1000-1111
    // (Table 2-3); P9 1 ms (the fourth clock of the NOP after a programming Table Write held
    // high), P10 5 us (the clock low after it), P11 5 ms for the chip erase started by 0080h
    // written to 3C0004h (3.1, 6.0); VIHH 9.00-13.25 V, writes at 2.0-5.5 V, bulk erase at
    // 4.5-5.5 V (6.0).
    {
        PartRules r;
        r.name = "18F452";
        r.document = "DS39576B";
        r.cited = "commands: Table 2-3; chip erase: 3.1; configuration bits: Table 5-2; P9, P10, P11, P13, D110, "
                  "D111: 6.0";
        r.family = Family::Pic18;
        r.dataBits = 16;
        r.programWords = 0x4000;
        r.configAddress = 0x300000;
        r.commands = {0x0, 0x2, 0x8, 0x9, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
        // CONFIG1H-CONFIG7H: the bits the part implements (Table 5-2); the rest read as the part
        // likes and are not compared.
        r.configByteMasks = {{0x300001, 0x27}, {0x300002, 0x0F}, {0x300003, 0x0F}, {0x300005, 0x01},
                             {0x300006, 0x85}, {0x300008, 0x0F}, {0x300009, 0xC0}, {0x30000A, 0x0F},
                             {0x30000B, 0xE0}, {0x30000C, 0x0F}, {0x30000D, 0x40}};
        r.p9Us = 1000;
        r.p10Us = 5;
        r.p11Us = 5000;
        r.erase = {{0xC}};
        r.vddMin = 4.2;
        r.vddMax = 5.5;
        Supplies(r, 9.0, false, 13.25, 2.0, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // Both the serial EEPROMs follow the maker's I2C rules: acknowledge polling is "repeatedly
    // sending a Start condition followed by a valid device address byte with the R/W bit set
    // to logic '0'", and "a host receiver must signal an end of data ... by not generating an
    // acknowledge on the last byte" (Microchip serial-EEPROM pages). None of the parts' data
    // sheets is among the documents at hand, so every value of these rows is recalled.
    // 24C16 data sheet (DS21081): control byte 1010 A10 A9 A8 R/W, one address byte, 16-byte
    // pages; 24LC515 data sheet (DS21673): control byte 1010 B0 A1 A0 R/W, two address bytes,
    // 64-byte pages. Both: a write cycle after the STOP of a write, ended when the part
    // acknowledges its control byte again; a read ends with no acknowledge from the host before
    // the STOP.
    {
        PartRules r;
        r.name = "24C16";
        r.document = "DS21081";
        r.recalled = "the data sheets DS21081 and DS21673 are not among the documents at hand: every value recalled";
        r.family = Family::Eeprom24;
        r.dataBits = 8;
        r.addressBytes = 1;
        r.pageBytes = 16;
        r.bytes = 0x800;
        r.erase = {{}}; // erased by writing every byte blank: no command sequence
        rows.push_back(r);
        r.name = "24LC515";
        r.document = "DS21673";
        r.addressBytes = 2;
        r.pageBytes = 64;
        r.bytes = 0x10000;
        rows.push_back(r);
    }
    // DS39589B (PIC16F87XA) for the 16F877A: the 16F873A's row with 8K words of program memory,
    // written eight words a cycle ("Eight locations must be loaded before every 'Begin
    // Erase/Programming' command", section 2.4.2.7; the PC's lower three bits are ignored).
    {
        PartRules r = *std::find_if(rows.begin(), rows.end(), [](const PartRules& p) { return p.name == "16F873A"; });
        r.name = "16F877A";
        r.programWords = 0x2000;
        r.rowWords = 8;
        rows.push_back(r);
    }
    // DS41284C (PIC12F609/615, 16F610/616): VPP first with TPPDP 5 us (4.0, Figure 4-1); Begin
    // Programming 011000 externally timed (TPROG 3 ms) ended by End Programming 001010, TDIS
    // 100 us; Bulk Erase Program Memory 001001 after Load Configuration takes program memory, the
    // IDs and the configuration word, TERA 6 ms (4.1.3, Table 4-1, Table 7-1); one word per cycle
    // on the 12F615 (4.1.1); the calibration word at 2008h is the factory's (3.3).
    {
        PartRules r;
        r.name = "12F615";
        r.document = "DS41284C";
        r.cited = "entry: 4.0, Figure 4-1; one-word writes: 4.1.1; erase sequences: 4.1.3; commands: Table 4-1; "
                  "calibration word: 3.3; TPPDP, TDLY1, TPROG, TERA, TDIS, VIHH, supply ranges: Table 7-1";
        r.entry = EntryOrder::VppFirst;
        r.tppdpUs = 5;
        r.programWords = 0x400;
        r.commands = {LoadConfiguration,    LoadDataProgram,   ReadDataProgram, IncrementAddress,
                      BeginProgrammingOnly, EndProgrammingMid, BulkEraseProgram};
        r.withData = {LoadConfiguration, LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgrammingOnly, {true, 3000, 3000, false, true}},
                    {BulkEraseProgram, {false, 6000, 6000, true}}};
        r.endProgramming = {EndProgrammingMid};
        r.tdisUs = 100;
        r.tdlyUs = 1;
        r.erase = {{LoadConfiguration, BulkEraseProgram}};
        r.configMask = 0x03FF;
        r.keptWords = {0x2008};
        r.vddMin = 2.0;
        r.vddMax = 5.5;
        Supplies(r, 10.0, false, 13.0, 2.0, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS40245B (PIC16F716): VDD first (2.3); four words per Begin Programming 011000,
    // externally timed (TPROG 2 ms) and ended by End Programming 001110, TDIS 100 us; Bulk Erase
    // 001001 after Load Configuration, TERA 6 ms (2.3.1, 2.3.3.6, 2.3.3.7, Table 2-1, Table 5-1).
    {
        PartRules r;
        r.name = "16F716";
        r.document = "DS40245B";
        r.cited = "entry: 2.3; four-word programming: 2.3.1; commands: Table 2-1; bulk erase: 2.3.3.7; TDLY1, TPROG, "
                  "TERA, TDIS, VIHH, supply ranges: Table 5-1";
        r.programWords = 0x800;
        r.rowWords = 4;
        r.commands = {LoadConfiguration,    LoadDataProgram, ReadDataProgram, IncrementAddress,
                      BeginProgrammingOnly, EndProgramming,  BulkEraseProgram};
        r.withData = {LoadConfiguration, LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgrammingOnly, {true, 2000, 2000, false, true}},
                    {BulkEraseProgram, {false, 6000, 6000, true}}};
        r.endProgramming = {EndProgramming};
        r.tdisUs = 100;
        r.tdlyUs = 1;
        r.erase = {{LoadConfiguration, BulkEraseProgram}};
        r.configMask = 0x20CF;
        r.vddMin = 2.0;
        r.vddMax = 5.5;
        Supplies(r, 11.0, false, 13.5, 4.5, 5.5, 4.5, 5.5);
        rows.push_back(r);
    }
    // DS30492B (PIC16F7X7) and DS39588A (PIC16F72): the 16F7X scheme of DS30324B, two words per
    // Begin Programming 001000 (tprog 1 ms) ended by 001110, the self-timed chip erase 001001
    // (tera 30 ms), programming and erasing at VDDP 4.75-5.25 V (2.3, Table 2-2, Table 5-1); no
    // discharge time is given. The 16F737 has a second configuration word at 2008h (3.0).
    {
        PartRules r = *std::find_if(rows.begin(), rows.end(), [](const PartRules& p) { return p.name == "16F77"; });
        r.name = "16F737";
        r.document = "DS30492B";
        r.cited = "two words per cycle: 2.3; commands: Table 2-2; configuration words: 3.0; tprog, tera, tdly1, VPP, "
                  "VDDP: Table 5-1";
        r.recalled.clear();
        r.programWords = 0x1000;
        r.tdisUs = 0;
        r.configMask = 0x39FF;
        r.vddMin = 2.0;
        r.vddMax = 5.5;
        rows.push_back(r);
        r.name = "16F72";
        r.document = "DS39588A";
        r.cited = "two words per cycle: 2.3; commands: Table 2-2; tprog, tera, tdly1, VPP, VDDP: Table 5-1";
        r.programWords = 0x800;
        r.configMask = 0x005F;
        rows.push_back(r);
    }
    // DS30500A (PIC18F2331/2431/4331/4431): the four-bit commands, P9 1 ms, P10 5 us and the chip
    // erase 80h at 3C0004h with P11 5 ms of DS39576B (3.1, 3.2, 6.0); VIHH 9.00-13.25 V, writes at
    // 2.0-5.5 V, bulk erase at 4.5-5.5 V (6.0); the bits of CONFIG1H-CONFIG7H of Table 5-2.
    {
        PartRules r = *std::find_if(rows.begin(), rows.end(), [](const PartRules& p) { return p.name == "18F452"; });
        r.name = "18F2431";
        r.document = "DS30500A";
        r.cited = "commands: Table 2-3; chip erase: 3.1, Table 3-1; configuration bits: Table 5-2; P9, P10, P11, P13, "
                  "D110, D111: 6.0";
        r.programWords = 0x2000;
        r.configByteMasks = {{0x300001, 0xCF}, {0x300002, 0x0F}, {0x300003, 0x3F}, {0x300004, 0x3C},
                             {0x300005, 0x80}, {0x300006, 0x85}, {0x300008, 0x0F}, {0x300009, 0xC0},
                             {0x30000A, 0x0F}, {0x30000B, 0xE0}, {0x30000C, 0x0F}, {0x30000D, 0x40}};
        rows.push_back(r);
    }
    // DS41390A (16F1826/1827, 16LF1826/1827) and DS41360A (16F193X, 16LF193X), Table 8-1 of
    // both: the low-voltage entry with MCLR at VIL (section 4.2), TENTH 250 us, TDLY 1 us, TPINT
    // 2.5 ms (program memory) and 5 ms (configuration words), TPEXT 1.0-2.1 ms, TDIS 100 us,
    // TERAB 5 ms, TERAR 2.5 ms; VDD 2.1-5.5 V (LF parts 2.1-3.6 V), a bulk erase from 2.7 V;
    // eight latches (section 5.0); the commands of Table 4-1; the configuration memory from
    // 8000h (user IDs 8000h-8003h, configuration words 8007h-8008h); data memory in the files
    // from word F000h (section 7.3). Erased by Bulk Erase Program Memory (Figure 5-8).
    {
        constexpr std::uint8_t ResetAddress = 0x16, EndExternal = 0x0A, RowErase = 0x11;
        const struct {
            const char* name;
            const char* document;
            std::uint32_t words;
            bool lf;
        } parts[] = {
            {"16F1826", "DS41390A", 0x800, false},  {"16F1827", "DS41390A", 0x1000, false},
            {"16LF1826", "DS41390A", 0x800, true},  {"16LF1827", "DS41390A", 0x1000, true},
            {"16F1933", "DS41360A", 0x1000, false}, {"16F1934", "DS41360A", 0x1000, false},
            {"16F1936", "DS41360A", 0x2000, false}, {"16F1937", "DS41360A", 0x2000, false},
            {"16F1938", "DS41360A", 0x4000, false}, {"16F1939", "DS41360A", 0x4000, false},
            {"16LF1933", "DS41360A", 0x1000, true}, {"16LF1934", "DS41360A", 0x1000, true},
            {"16LF1936", "DS41360A", 0x2000, true}, {"16LF1937", "DS41360A", 0x2000, true},
            {"16LF1938", "DS41360A", 0x4000, true}, {"16LF1939", "DS41360A", 0x4000, true},
        };
        for (const auto& p : parts) {
            PartRules r;
            r.name = p.name;
            r.document = p.document;
            r.cited = "low-voltage entry: 4.2; eight latches: 5.0; commands: Table 4-1; data memory from F000h: 7.3; "
                      "TENTH, TDLY, TPINT, TPEXT, TDIS, TERAB, TERAR and the supply ranges: Table 8-1";
            r.family = Family::KeyEntry14;
            r.programWords = p.words;
            r.pcWrap = 0x10000;
            r.rowWords = 8;
            r.configAddress = 0x8007;
            r.dataWord = 0xF000;
            r.commands = {LoadConfiguration, LoadDataProgram, LoadDataData,     ReadDataProgram,      ReadDataData,
                          IncrementAddress,  ResetAddress,    BeginProgramming, BeginProgrammingOnly, EndExternal,
                          BulkEraseProgram,  BulkEraseData,   RowErase};
            r.withData = FlashData;
            r.cycles = {{BeginProgramming, {false, 2500, 0, false}},
                        {BeginProgrammingOnly, {true, 1000, 1000, false}},
                        {BulkEraseProgram, {false, 5000, 5000, true}},
                        {BulkEraseData, {false, 5000, 5000, true}},
                        {RowErase, {false, 2500, 2500, true}}};
            r.endProgramming = {EndExternal};
            r.tdisUs = 100;
            r.tdlyUs = 1;
            r.tenthUs = 250;
            r.configCycleUs = 5000;
            r.externalMaxUs = 2100;
            r.keyVddLow = 2.1;
            r.keyVddHigh = p.lf ? 3.6 : 5.5;
            r.bulkEraseVddLow = 2.7;
            r.erase = {{BulkEraseProgram}};
            r.vddMin = 2.1;
            r.vddMax = p.lf ? 3.5 : 5.5;
            rows.push_back(r);
        }
    }
    return rows;
}

} // namespace

const std::vector<PartRules>& AllPartRules() {
    static const std::vector<PartRules> rows = Build();
    return rows;
}

const PartRules* FindPartRules(const std::string& name) {
    for (const auto& r : AllPartRules())
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace vexor::wire
