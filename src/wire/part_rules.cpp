#include "wire/part_rules.h"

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
constexpr std::uint8_t EndProgramming = 0x0E;       // 001110
constexpr std::uint8_t EndProgrammingRow = 0x17;    // 010111
constexpr std::uint8_t BeginProgrammingOnly = 0x18; // 011000
constexpr std::uint8_t ChipErase = 0x1F;            // 011111

const std::set<std::uint8_t> FlashData = {LoadConfiguration, LoadDataProgram, LoadDataData, ReadDataProgram,
                                          ReadDataData};

std::vector<PartRules> Build() {
    std::vector<PartRules> rows;

    // DS30262 (PIC16F8X EEPROM memory programming): VDD first; Begin Erase/Programming
    // 001000 self-timed 8 ms (recalled), Begin Programming Only 011000 4 ms (recalled),
    // bulk erases (Load Data of all ones, Bulk Erase, Begin Programming) run 10 ms
    // (recalled); the code-protect-disable pair 000001 / 000111 around a Begin Programming
    // erases everything (recalled); TDLY2 1 us (recalled).
    {
        PartRules r;
        r.name = "16F84A";
        r.document = "DS30262";
        r.programWords = 0x400;
        r.commands = {LoadConfiguration, BulkEraseSetup1,  LoadDataProgram,  LoadDataData,
                      ReadDataProgram,   ReadDataData,     IncrementAddress, BulkEraseSetup2,
                      BeginProgramming,  BulkEraseProgram, BulkEraseData,    BeginProgrammingOnly};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 8000, 8000, false}}, {BeginProgrammingOnly, {false, 4000, 4000, false}}};
        r.eraseByBeginUs = 10000;
        r.tdlyUs = 1;
        r.erase = {{LoadDataProgram, BulkEraseProgram, BeginProgramming, LoadDataData, BulkEraseData, BeginProgramming},
                   {BulkEraseSetup1, BulkEraseSetup2, BeginProgramming, BulkEraseSetup1, BulkEraseSetup2}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS39025 (PIC16F87X): as DS30262; Begin Erase/Programming 8 ms, program only 4 ms,
    // bulk erase run by Begin Programming 8 ms (all recalled).
    {
        PartRules r = rows.back();
        r.name = "16F877";
        r.document = "DS39025";
        r.programWords = 0x2000;
        r.eraseByBeginUs = 8000;
        rows.push_back(r);
    }
    // DS39589 (PIC16F87XA): VDD first; Begin Erase/Program 001000 self-timed 8 ms
    // (recalled), Begin Programming 011000 externally timed 1 ms ended by 010111, TDIS
    // 100 us, Chip Erase 011111 8 ms (recalled); no 000001 / 000111; 4-word rows on the
    // 16F873A (recalled).
    {
        PartRules r;
        r.name = "16F873A";
        r.document = "DS39589";
        r.programWords = 0x1000;
        r.rowWords = 4;
        r.commands = {LoadConfiguration, LoadDataProgram,   LoadDataData,         ReadDataProgram,
                      ReadDataData,      IncrementAddress,  BeginProgramming,     BulkEraseProgram,
                      BulkEraseData,     EndProgrammingRow, BeginProgrammingOnly, ChipErase};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 8000, 8000, false}},
                    {BeginProgrammingOnly, {true, 1000, 1000, false}},
                    {ChipErase, {false, 8000, 8000, true}},
                    {BulkEraseProgram, {false, 8000, 8000, true}},
                    {BulkEraseData, {false, 8000, 8000, true}}};
        r.endProgramming = {EndProgrammingRow};
        r.tdisUs = 100;
        r.tdlyUs = 1;
        r.erase = {{ChipErase}, {BulkEraseProgram, BulkEraseData}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS41196 (PIC16F627A/628A/648A): VPP first with TPPDP 5 us (recalled; other programmers'
    // source waits the same 5 us "between rising Vpp and Vdd"); Begin Programming 001000
    // self-timed, 2.5 ms on program memory and 6 ms on data memory (recalled); Bulk Erase
    // Program Memory 001001 and Bulk Erase Data Memory 001011, 6 ms (recalled); no
    // 000001 / 000111.
    {
        PartRules r;
        r.name = "16F628A";
        r.document = "DS41196";
        r.entry = EntryOrder::VppFirst;
        r.tppdpUs = 5;
        r.programWords = 0x800;
        r.commands = {LoadConfiguration, LoadDataProgram,  LoadDataData,     ReadDataProgram, ReadDataData,
                      IncrementAddress,  BeginProgramming, BulkEraseProgram, BulkEraseData};
        r.withData = FlashData;
        r.cycles = {{BeginProgramming, {false, 2500, 6000, false}},
                    {BulkEraseProgram, {false, 6000, 6000, true}},
                    {BulkEraseData, {false, 6000, 6000, true}}};
        r.tdlyUs = 1;
        r.erase = {{LoadConfiguration, BulkEraseProgram, BulkEraseData}};
        r.vddMin = 3.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS41191 (PIC12F629/675): VPP first with TPPDP 5 us; Begin Programming 001000
    // self-timed 2.5 ms on program memory, 6 ms on data memory; bulk erases 6 ms (all
    // recalled); the calibration word at 3FFh and the bandgap bits 13-12 of the
    // configuration word are the factory's.
    {
        PartRules r = rows.back();
        r.name = "12F675";
        r.document = "DS41191";
        r.programWords = 0x400;
        r.configMask = 0x01FF; // bits 11-9 unimplemented (recalled)
        r.keptWords = {0x3FF};
        r.vddMin = 2.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS39607 (PIC16F87/88): VPP first with TPPDP 5 us (recalled); Begin Erase Programming
    // 001000 self-timed 2 ms (recalled), Begin Programming 011000 externally timed 1 ms ended
    // by 010111, TDIS 100 us, Chip Erase 011111 and the bulk erases 8 ms (recalled); 4-word
    // rows.
    {
        PartRules r = rows[2];
        r.name = "16F88";
        r.document = "DS39607";
        r.entry = EntryOrder::VppFirst;
        r.tppdpUs = 5;
        r.programWords = 0x1000;
        r.rowWords = 4;
        r.cycles[BeginProgramming] = {false, 2000, 2000, false};
        r.erase = {{ChipErase}, {BulkEraseProgram, BulkEraseData}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS30324 (PIC16F7X): VDD first; Begin Programming 001000 externally timed 1 ms ended by
    // End Programming 001110, TDIS 100 us (recalled); Bulk Erase 001001 30 ms (recalled); no
    // data memory; 2-word latches.
    {
        PartRules r;
        r.name = "16F77";
        r.document = "DS30324";
        r.programWords = 0x2000;
        r.rowWords = 2;
        r.commands = {LoadConfiguration, LoadDataProgram,  ReadDataProgram, IncrementAddress,
                      BeginProgramming,  BulkEraseProgram, EndProgramming};
        r.withData = {LoadConfiguration, LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgramming, {true, 1000, 1000, false}}, {BulkEraseProgram, {false, 30000, 30000, true}}};
        r.endProgramming = {EndProgramming};
        r.tdisUs = 100;
        r.tdlyUs = 1;
        r.erase = {{BulkEraseProgram}};
        r.vddMin = 4.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS30228 (PIC16C6XX/7XX/9XX EPROM): VDD first; Begin Programming 001000 and End
    // Programming 001110 around a pulse of at least 100 us (recalled); no erase.
    {
        PartRules r;
        r.name = "16C74";
        r.document = "DS30228";
        r.family = Family::Eprom14;
        r.programWords = 0x1000;
        r.commands = {LoadConfiguration, LoadDataProgram,  ReadDataProgram,
                      IncrementAddress,  BeginProgramming, EndProgramming};
        r.withData = {LoadConfiguration, LoadDataProgram, ReadDataProgram};
        r.cycles = {{BeginProgramming, {true, 100, 100, false}}};
        r.endProgramming = {EndProgramming};
        r.tdlyUs = 1;
        r.vddMin = 4.0;
        r.vddMax = 6.0;
        rows.push_back(r);
    }
    // DS30190 (PIC12C5XX EPROM): VDD first; the counter starts at the configuration word
    // FFFh and the first Increment Address takes it to 000h; 12-bit words; pulses of at least
    // 100 us between 001000 and 001110 (recalled); the calibration word at the last address
    // (1FFh on the 12C508A) is the factory's.
    {
        PartRules r;
        r.name = "12C508A";
        r.document = "DS30190";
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
        r.cycles = {{BeginProgramming, {true, 100, 100, false}}};
        r.endProgramming = {EndProgramming};
        r.tdlyUs = 1;
        r.vddMin = 3.0;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // DS39576 (PIC18FXX2/XX8): VDD first; four-bit commands 0000, 0010, 1000-1111; P9 1 ms
    // (the fourth clock of the NOP after a programming Table Write held high), P10 5 us (the
    // clock low after it), P11 5 ms for the chip erase started by 0080h written to 3C0004h
    // (all recalled; other programmers' source quotes "P9 >1 ms programming time" and "P10 >5
    // us high voltage discharge time" for these parts).
    {
        PartRules r;
        r.name = "18F452";
        r.document = "DS39576";
        r.family = Family::Pic18;
        r.dataBits = 16;
        r.programWords = 0x4000;
        r.configAddress = 0x300000;
        r.commands = {0x0, 0x2, 0x8, 0x9, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF};
        // CONFIG1H-CONFIG7H: the bits the part implements (recalled); the rest read as the
        // part likes and are not compared.
        r.configByteMasks = {{0x300001, 0x27}, {0x300002, 0x0F}, {0x300003, 0x0F}, {0x300005, 0x01},
                             {0x300006, 0x85}, {0x300008, 0x0F}, {0x300009, 0xC0}, {0x30000A, 0x0F},
                             {0x30000B, 0xE0}, {0x30000C, 0x0F}, {0x30000D, 0x40}};
        r.p9Us = 1000;
        r.p10Us = 5;
        r.p11Us = 5000;
        r.erase = {{0xC}};
        r.vddMin = 4.2;
        r.vddMax = 5.5;
        rows.push_back(r);
    }
    // Both the serial EEPROMs follow the maker's I2C rules: acknowledge polling is "repeatedly
    // sending a Start condition followed by a valid device address byte with the R/W bit set
    // to logic '0'", and "a host receiver must signal an end of data ... by not generating an
    // acknowledge on the last byte" (Microchip serial-EEPROM pages, found; the parts' own data
    // sheets recalled).
    // 24C16 data sheet (DS21081, recalled): control byte 1010 A10 A9 A8 R/W, one address
    // byte, 16-byte pages; 24LC515 data sheet (DS21673, recalled): control byte 1010 B0 A1 A0
    // R/W, two address bytes, 64-byte pages. Both: a write cycle after the STOP of a write,
    // ended when the part acknowledges its control byte again; a read ends with no
    // acknowledge from the host before the STOP.
    {
        PartRules r;
        r.name = "24C16";
        r.document = "DS21081";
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
