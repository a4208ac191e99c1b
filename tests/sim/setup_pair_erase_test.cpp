// SPDX-License-Identifier: GPL-3.0-or-later
// The erase procedures of the 16F87X (DS39025F 2.5), 16F83/84/84A (DS30262E 2.3.1.9, 2.3.1.10,
// 4.1) and 16F627/628 (DS30034D 3.1-3.3), driven line by line: what each erases and what it
// keeps, and a procedure cut short or out of order erasing nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "setup_pair_driver.h"

namespace vexor::sim::testing {
namespace {

constexpr std::uint16_t FirstWord = 0x0123, LastWord = 0x0456;
constexpr std::uint8_t FirstByte = 0x5A, LastByte = 0xA5;

// A used part: a word at each end of program memory, a byte at each end of data memory, the
// four IDs and the configuration word.
ByteMap usedImage(const PicPart& p, std::uint16_t config) {
    ByteMap m;
    auto word = [&](std::uint32_t a, std::uint16_t w) {
        m[2 * a] = static_cast<std::uint8_t>(w & 0xFF);
        m[2 * a + 1] = static_cast<std::uint8_t>(w >> 8);
    };
    word(0, FirstWord);
    word(p.programWords - 1u, LastWord);
    word(0x2100, FirstByte);
    word(0x2100u + p.dataBytes - 1u, LastByte);
    for (std::uint16_t i = 0; i < 4; ++i) word(0x2000u + i, static_cast<std::uint16_t>(0x3F80 | (i + 1)));
    word(0x2007, config);
    return m;
}

// What a procedure left: each memory erased or as it was, and the configuration word.
struct Left {
    bool programErased, dataErased, idsErased;
    std::uint16_t config;
};

void expectLeft(const IcspChip& chip, const Left& want) {
    const PicPart& p = chip.part();
    EXPECT_EQ(chip.cell(0), want.programErased ? 0x3FFF : FirstWord) << "program memory";
    EXPECT_EQ(chip.cell(p.programWords - 1u), want.programErased ? 0x3FFF : LastWord) << "program memory";
    EXPECT_EQ(chip.dataCell(0), want.dataErased ? 0xFF : FirstByte) << "data memory";
    EXPECT_EQ(chip.dataCell(p.dataBytes - 1u), want.dataErased ? 0xFF : LastByte) << "data memory";
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(chip.cell(0x2000 + i), want.idsErased ? 0x3FFF : static_cast<std::uint16_t>(0x3F80 | (i + 1)))
            << "ID " << i;
    EXPECT_EQ(chip.cell(0x2007), want.config) << "configuration word";
}

enum class Procedure { ProgramPair, DataPair, RemoveProtection, BulkProgram, BulkProgramFromIds, BulkData };

const char* nameOf(Procedure p) {
    switch (p) {
    case Procedure::ProgramPair:
        return "program memory by the pair";
    case Procedure::DataPair:
        return "data memory by the pair";
    case Procedure::RemoveProtection:
        return "the pair at 2007h";
    case Procedure::BulkProgram:
        return "Bulk Erase Program Memory";
    case Procedure::BulkProgramFromIds:
        return "Bulk Erase Program Memory at 2000h";
    case Procedure::BulkData:
        return "Bulk Erase Data Memory";
    }
    return "";
}

void run(Host& h, Procedure procedure, double waitUs, unsigned configLoad) {
    switch (procedure) {
    case Procedure::ProgramPair:
        pairEraseProgram(h, waitUs);
        break;
    case Procedure::DataPair:
        pairEraseData(h, waitUs);
        break;
    case Procedure::RemoveProtection:
        pairRemoveProtection(h, waitUs, configLoad);
        break;
    case Procedure::BulkProgram:
        bulkEraseCommand(h, 0x09, waitUs);
        break;
    case Procedure::BulkProgramFromIds:
        toConfig(h, 0x2000);
        bulkEraseCommand(h, 0x09, waitUs);
        break;
    case Procedure::BulkData:
        bulkEraseCommand(h, 0x0B, waitUs);
        break;
    }
}

// Each procedure with the wait its document gives, on a part without protection and on one
// with it: what it erases, what it keeps.
TEST(SetupPairErase, EachProcedureErasesWhatItsDocumentSaysAndKeepsTheRest) {
    struct Case {
        const char* part;
        Procedure procedure;
        std::uint16_t config; // before
        double waitUs;
        Left left;
        unsigned configLoad = 0x3FFF; // the data word of Load Configuration at 2007h
    };
    const bool E = true, K = false; // erased, kept
    const Case cases[] = {
        // DS39025F 2.5.1: program or data memory alone, never the IDs or the configuration word;
        // with either memory protected these do nothing (2.5: the second procedure is the one).
        {"16F877", Procedure::ProgramPair, 0x3F72, 8000, {E, K, K, 0x3F72}},
        {"16F870", Procedure::ProgramPair, 0x3F72, 8000, {E, K, K, 0x3F72}},
        {"16F877", Procedure::DataPair, 0x3F72, 8000, {K, E, K, 0x3F72}},
        {"16F877", Procedure::ProgramPair, 0x2F62, 8000, {K, K, K, 0x2F62}}, // the last 256 words protected
        {"16F877", Procedure::ProgramPair, 0x3E72, 8000, {K, K, K, 0x3E72}}, // data memory protected
        {"16F877", Procedure::DataPair, 0x3E72, 8000, {K, K, K, 0x3E72}},
        // DS39025F 2.5.2: everything, protected or not.
        {"16F877", Procedure::RemoveProtection, 0x0E42, 8000, {E, E, E, 0x3FFF}},
        {"16F873", Procedure::RemoveProtection, 0x3F72, 8000, {E, E, E, 0x3FFF}},
        // DS30262E 2.3.1.9, 2.3.1.10 (16F83/84): program or data memory alone, not when protected.
        {"16F84", Procedure::ProgramPair, 0x3FF1, 10000, {E, K, K, 0x3FF1}},
        {"16F83", Procedure::ProgramPair, 0x3FF1, 10000, {E, K, K, 0x3FF1}},
        {"16F84", Procedure::DataPair, 0x3FF1, 10000, {K, E, K, 0x3FF1}},
        {"16F84", Procedure::ProgramPair, 0x0001, 10000, {K, K, K, 0x0001}},
        {"16F84", Procedure::BulkProgramFromIds, 0x3FF1, 10000, {E, K, E, 0x3FF1}},
        // DS30262E 4.1: program and data memory, and the CP bits set; the IDs stay.
        {"16F84", Procedure::RemoveProtection, 0x0001, 10000, {E, E, K, 0x3FF1}},
        {"16F84A", Procedure::RemoveProtection, 0x0001, 10000, {E, E, K, 0x3FF1}},
        {"16F84A", Procedure::RemoveProtection, 0x3FF2, 10000, {E, E, K, 0x3FF2}},
        // DS30262E 2.3.1.9, 2.3.1.10 (16F84A): Bulk Erase and Begin Programming; from
        // configuration memory the IDs too, never the configuration word; nothing when protected.
        {"16F84A", Procedure::BulkProgram, 0x3FF1, 10000, {E, K, K, 0x3FF1}},
        {"16F84A", Procedure::BulkProgramFromIds, 0x3FF1, 10000, {E, K, E, 0x3FF1}},
        {"16F84A", Procedure::BulkData, 0x3FF1, 10000, {K, E, K, 0x3FF1}},
        {"16F84A", Procedure::BulkData, 0x0001, 10000, {K, K, K, 0x0001}},
        {"16F84A", Procedure::ProgramPair, 0x3FF1, 10000, {K, K, K, 0x3FF1}}, // not its procedure
        // DS30034D 3.1, 3.2: Bulk Erase and Begin Programming, TERA; from the ID/configuration
        // memory the IDs too, never the configuration word; nothing when protected.
        {"16F628", Procedure::BulkProgram, 0x3F70, 5000, {E, K, K, 0x3F70}},
        {"16F628", Procedure::BulkProgramFromIds, 0x3F70, 5000, {E, K, E, 0x3F70}},
        {"16F628", Procedure::BulkData, 0x3F70, 5000, {K, E, K, 0x3F70}},
        {"16F628", Procedure::BulkProgram, 0x0370, 5000, {K, K, K, 0x0370}},  // program memory protected
        {"16F628", Procedure::BulkData, 0x3E70, 5000, {K, K, K, 0x3E70}},     // data memory protected
        {"16F628", Procedure::ProgramPair, 0x3F70, 13000, {K, K, K, 0x3F70}}, // the pair only at 2007h
        // DS30034D 3.3: program, data and configuration memory, TERA + TPROG.
        {"16F628", Procedure::RemoveProtection, 0x0270, 13000, {E, E, E, 0x3FFF}, 0x0000},
        {"16F627", Procedure::RemoveProtection, 0x3F70, 13000, {E, E, E, 0x3FFF}, 0x0000},
    };
    for (const Case& c : cases) {
        char config[8];
        std::snprintf(config, sizeof config, "%04Xh", static_cast<unsigned>(c.config));
        SCOPED_TRACE(std::string(c.part) + ", " + nameOf(c.procedure) + ", configuration " + config);
        Host h;
        IcspChip& chip = h.insert(c.part);
        chip.importMemory(usedImage(chip.part(), c.config));
        h.powerUp(0, chip.part().vppFirst);
        run(h, c.procedure, c.waitUs, c.configLoad);
        h.powerDown();
        expectLeft(chip, c.left);
        EXPECT_EQ(chip.cyclesOutsideSupply(), 0u);
    }
}

// A procedure cut short, out of order or from the wrong place leaves every memory as it was: the
// documents give no partial effect. The complete procedure beside each shows the case would
// otherwise erase.
TEST(SetupPairErase, AProcedureCutShortOrOutOfOrderErasesNothing) {
    struct Case {
        const char* what;
        const char* part;
        std::uint16_t config; // before
        void (*steps)(Host&);
        Left left;
    };
    const bool E = true, K = false;
    const Left untouched877{K, K, K, 0x3F72}, untouched628{K, K, K, 0x0270}, unprotected628{K, K, K, 0x3F70};
    const Case cases[] = {
        {"16F877 program memory, complete",
         "16F877",
         0x3F72,
         [](Host& h) { pairEraseProgram(h, 8000); },
         {E, K, K, 0x3F72}},
        {"the closing pair inside the wait", "16F877", 0x3F72, [](Host& h) { pairEraseProgram(h, 7900); },
         untouched877},
        {"no closing pair", "16F877", 0x3F72,
         [](Host& h) {
             h.load(0x3FFF);
             setupPair(h);
             h.command(0x08);
             h.waitUs(8000);
             h.read();
         },
         untouched877},
        {"Setup1 alone after the wait", "16F877", 0x3F72,
         [](Host& h) {
             h.load(0x3FFF);
             setupPair(h);
             h.command(0x08);
             h.waitUs(8000);
             h.command(0x01);
             h.increment();
         },
         untouched877},
        {"Setup2 before Setup1: the Begin is a plain cycle of the loaded word at 1", "16F877", 0x3F72,
         [](Host& h) {
             h.increment();
             h.load(0x3FFF);
             h.command(0x07);
             h.command(0x01);
             h.command(0x08);
             h.waitUs(8000);
             setupPair(h);
         },
         untouched877},
        {"no load in the session", "16F877", 0x3F72, [](Host& h) { pairErase(h, 8000); }, untouched877},
        {"Begin Programming Only in place of Begin Erase/Programming", "16F877", 0x3F72,
         [](Host& h) {
             h.load(0x3FFF);
             setupPair(h);
             h.command(0x18);
             h.waitUs(8000);
             setupPair(h);
         },
         untouched877},
        {"Load Configuration and the counter at 2006h", "16F877", 0x3F72,
         [](Host& h) {
             toConfig(h, 0x2006);
             pairErase(h, 8000);
         },
         untouched877},
        {"Load Data for Program Memory at 2007h is the program-memory procedure",
         "16F877",
         0x3F72,
         [](Host& h) {
             toConfig(h, 0x2007);
             pairEraseProgram(h, 8000);
         },
         {E, K, K, 0x3F72}},
        {"16F628 protection removal, complete",
         "16F628",
         0x0270,
         [](Host& h) { pairRemoveProtection(h, 13000, 0x0000); },
         {E, E, E, 0x3FFF}},
        {"its closing pair after TERA only", "16F628", 0x0270, [](Host& h) { pairRemoveProtection(h, 5000, 0x0000); },
         untouched628},
        {"the supply gone before the closing pair", "16F628", 0x0270,
         [](Host& h) {
             toConfig(h, 0x2007, 0x0000);
             setupPair(h);
             h.command(0x08);
             h.waitUs(13000);
         },
         untouched628},
        {"16F628 Bulk Erase Program Memory, complete",
         "16F628",
         0x3F70,
         [](Host& h) { bulkEraseCommand(h, 0x09, 5000); },
         {E, K, K, 0x3F70}},
        {"a command inside its TERA", "16F628", 0x3F70,
         [](Host& h) {
             h.load(0x3FFF);
             h.command(0x09);
             h.command(0x08);
             h.waitUs(2000);
             h.increment();
         },
         unprotected628},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host h;
        IcspChip& chip = h.insert(c.part);
        chip.importMemory(usedImage(chip.part(), c.config));
        h.powerUp(0, chip.part().vppFirst);
        c.steps(h);
        h.powerDown();
        expectLeft(chip, c.left);
    }
}

// The pair's erases take their supply range: below 4.5 V they change nothing (DS39025F Table
// 2-2, DS30262E 2.3.1.10 Note); at 4.59 V they take.
TEST(SetupPairErase, BelowTheEraseSupplyTheProcedureChangesNothing) {
    struct Case {
        const char* part;
        std::uint16_t config;
        unsigned step; // 102: 4.0 V, 117: 4.59 V
        bool takes;
    };
    for (const Case& c :
         {Case{"16F877", 0x3F72, 102, false}, Case{"16F877", 0x3F72, 117, true}, Case{"16F84", 0x3FF1, 102, false}}) {
        SCOPED_TRACE(std::string(c.part) + " at step " + std::to_string(c.step));
        Host h;
        IcspChip& chip = h.insert(c.part);
        chip.importMemory(usedImage(chip.part(), c.config));
        h.stepTo(128, c.step);
        h.powerUp();
        pairEraseProgram(h, 10000);
        h.powerDown();
        EXPECT_EQ(chip.cell(0), c.takes ? 0x3FFF : FirstWord);
        EXPECT_EQ(chip.cyclesOutsideSupply(), c.takes ? 0u : 1u);
    }
}

} // namespace
} // namespace vexor::sim::testing
