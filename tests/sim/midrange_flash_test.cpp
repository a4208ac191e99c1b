// SPDX-License-Identifier: GPL-3.0-or-later
// The newer mid-range flash parts (DS41204: 12F683, 16F684/688; DS41244: 16F913/914/916/917;
// DS41287: 16F882/883/884/886/887) driven by hand-written bit sequences from their programming
// documents: row programming through the write latches, the factory calibration words that
// bulk erase keeps, the second configuration word, and the chip misbehaving as silicon would
// when a rule of the documents is broken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icsp_cycles.h"

namespace vexor::sim {
namespace {

using testing::Host;
using testing::runCycle;
using testing::toConfig;

constexpr unsigned Step5V = 128;  // 5.02 V
constexpr unsigned Step5V5 = 141; // 5.53 V, above the level where weak cells read wrong
constexpr unsigned Step4V3 = 110; // 4.31 V, below the bulk erase range
constexpr unsigned Step3V = 77;   // 3.02 V, inside the program range

const char* const AllParts[] = {"12F683", "16F684", "16F688", "16F913", "16F914", "16F916",
                                "16F917", "16F882", "16F883", "16F884", "16F886", "16F887"};
// One part of each programming document.
const char* const OnePerDocument[] = {"12F683", "16F917", "16F887"};

struct Expected {
    const char* part;
    unsigned pins;
    unsigned words;
    unsigned dataBytes;
    std::uint16_t deviceId;
    unsigned revisionMask;
    unsigned latches;
    std::vector<std::uint32_t> calibration;
    unsigned configWords;
};

const Expected Table[] = {
    {"12F683", 8, 2048, 256, 0x0460, 0x1F, 4, {0x2008}, 1},
    {"16F684", 14, 2048, 256, 0x1080, 0x1F, 4, {0x2008}, 1},
    {"16F688", 14, 4096, 256, 0x1180, 0x1F, 4, {0x2008}, 1},
    {"16F913", 28, 4096, 256, 0x13E0, 0x0F, 4, {0x2008, 0x2009}, 1},
    {"16F914", 40, 4096, 256, 0x13C0, 0x0F, 4, {0x2008, 0x2009}, 1},
    {"16F916", 28, 8192, 256, 0x13A0, 0x0F, 8, {0x2008, 0x2009}, 1},
    {"16F917", 40, 8192, 256, 0x1380, 0x0F, 8, {0x2008, 0x2009}, 1},
    {"16F882", 28, 2048, 128, 0x2000, 0x1F, 4, {0x2009}, 2},
    {"16F883", 28, 4096, 256, 0x2020, 0x1F, 4, {0x2009}, 2},
    {"16F884", 40, 4096, 256, 0x2040, 0x1F, 4, {0x2009}, 2},
    {"16F886", 28, 8192, 256, 0x2060, 0x1F, 8, {0x2009}, 2},
    {"16F887", 40, 8192, 256, 0x2080, 0x1F, 8, {0x2009}, 2},
};

unsigned readAt(Host& h, unsigned address) {
    toConfig(h, address);
    return h.read();
}

void bulkErase(Host& h, const PicPart& p, bool configToo) {
    if (configToo) {
        h.command(0x00);
        h.sendWord(0x3FFF);
    }
    h.command(0x09);
    h.waitUs(p.bulkEraseUs + 50);
}

// Internally timed Begin Programming (001000): programs the loaded latches.
void internalCycle(Host& h, const PicPart& p, bool dataMemory = false) {
    runCycle(h, dataMemory ? p.beginData : p.begin, 0x08, p.endCommand);
}

// Externally timed Begin Programming (011000) ended by End Programming after the minimum time.
void externalCycle(Host& h, const PicPart& p) {
    runCycle(h, p.beginOnly, 0x18, p.endCommand);
}

std::uint16_t pattern(unsigned address) {
    return static_cast<std::uint16_t>((address * 0x0159u + 0x0A00u) & 0x3FFF);
}

TEST(MidrangeFlash, EachPartHasTheSizesIdAndWordsOfItsDocument) {
    for (const Expected& e : Table) {
        SCOPED_TRACE(e.part);
        Host h;
        IcspChip& chip = h.insert(e.part, 11);
        const PicPart& p = chip.part();
        EXPECT_EQ(p.pins, e.pins);
        EXPECT_EQ(p.latches, e.latches);
        EXPECT_EQ(p.configWords, e.configWords);
        h.powerUp(0, true);
        ASSERT_TRUE(chip.inProgrammingMode());
        const unsigned id = readAt(h, 0x2006);
        EXPECT_EQ(id & ~e.revisionMask & 0x3FFFu, e.deviceId);
        EXPECT_NE(id & e.revisionMask, 0u) << "a revision";
        for (const std::uint32_t a : e.calibration) {
            const unsigned cal = readAt(h, a);
            EXPECT_NE(cal, 0x3FFFu) << "factory calibration at " << a;
            EXPECT_EQ(cal, chip.cell(a));
        }
        // Program memory and data memory wrap at their sizes.
        h.powerDown();
        h.powerUp(0, true);
        h.load(0x0155);
        internalCycle(h, p);
        h.increment(e.words);
        EXPECT_EQ(chip.programCounter(), 0);
        EXPECT_EQ(h.read(), 0x0155u);
        h.load(0x5A, 0x03);
        internalCycle(h, p, true);
        h.increment(e.dataBytes);
        EXPECT_EQ(h.read(0x05), 0x5Au) << "the data counter wraps at the data memory's size";
        EXPECT_EQ(chip.dataCell(0), 0x5A);
    }
}

TEST(MidrangeFlash, RowsProgramThroughTheWriteLatchesByEitherBeginCommand) {
    for (const char* name : AllParts) {
        SCOPED_TRACE(name);
        Host h;
        IcspChip& chip = h.insert(name, 3);
        const PicPart& p = chip.part();
        h.powerUp(0, true);
        bulkErase(h, p, true);
        h.powerDown(); // leaves configuration space
        h.powerUp(0, true);
        // Two latch blocks: the first written by the internally timed Begin Programming, the
        // second by the externally timed one and End Programming.
        for (unsigned i = 0; i < p.latches; ++i) {
            if (i) h.increment();
            h.load(pattern(i));
        }
        internalCycle(h, p);
        for (unsigned i = 0; i < p.latches; ++i) {
            h.increment();
            h.load(pattern(p.latches + i));
        }
        externalCycle(h, p);
        h.powerDown();
        h.powerUp(0, true);
        for (unsigned a = 0; a < 2u * p.latches; ++a) {
            EXPECT_EQ(h.read(), pattern(a)) << "word " << a;
            h.increment();
        }
        EXPECT_EQ(h.read(), 0x3FFFu) << "the word after the two blocks";
        EXPECT_EQ(chip.lostCommands(), 0u);
        EXPECT_EQ(chip.ignoredCommands(), 0u);
    }
}

TEST(MidrangeFlash, WordsLoadedPastTheLatchesOverwriteTheBlockBeforeIt) {
    // A programmer that loads twice as many words as the part has latches before one Begin
    // Programming gets only the last block; the first stays blank.
    for (const char* name : OnePerDocument) {
        SCOPED_TRACE(name);
        Host h;
        IcspChip& chip = h.insert(name);
        const PicPart& p = chip.part();
        h.powerUp(0, true);
        for (unsigned i = 0; i < 2u * p.latches; ++i) {
            if (i) h.increment();
            h.load(pattern(i));
        }
        internalCycle(h, p);
        for (unsigned a = 0; a < 2u * p.latches; ++a)
            EXPECT_EQ(chip.cell(a), a < p.latches ? 0x3FFFu : pattern(a)) << "word " << a;
    }
}

TEST(MidrangeFlash, BulkEraseKeepsTheCalibrationWordsAndTakesConfigurationOnlyFromConfigurationSpace) {
    for (const Expected& e : Table) {
        SCOPED_TRACE(e.part);
        Host h;
        IcspChip& chip = h.insert(e.part, 29);
        const PicPart& p = chip.part();
        std::vector<unsigned> factory;
        for (const std::uint32_t a : e.calibration) factory.push_back(chip.cell(a));
        h.powerUp(0, true);
        h.load(0x0123);
        internalCycle(h, p);
        h.load(0x42, 0x03);
        internalCycle(h, p, true);
        toConfig(h, 0x2000, 0x0001); // user ID 0
        internalCycle(h, p);
        h.increment(7);
        h.load(0x3FF7); // configuration word: watchdog off
        internalCycle(h, p);
        if (e.configWords == 2) {
            h.increment();
            h.load(0x3EFF); // second configuration word
            internalCycle(h, p);
        }
        EXPECT_EQ(chip.cell(0x2000), 0x0001u);
        EXPECT_EQ(chip.cell(0x2007), 0x3FF7u);
        if (e.configWords == 2) {
            EXPECT_EQ(chip.cell(0x2008), 0x3EFFu);
        }

        // From program memory: program memory only.
        h.powerDown();
        h.powerUp(0, true);
        bulkErase(h, p, false);
        EXPECT_EQ(h.read(), 0x3FFFu);
        EXPECT_EQ(chip.cell(0x2000), 0x0001u) << "user IDs stay";
        EXPECT_EQ(chip.cell(0x2007), 0x3FF7u) << "configuration stays";
        EXPECT_EQ(chip.dataCell(0), 0x42) << "data memory has its own erase";
        h.command(0x0B);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(h.read(0x05), 0xFFu);

        // From configuration space: IDs and configuration words too, never calibration.
        bulkErase(h, p, true);
        EXPECT_EQ(readAt(h, 0x2000), 0x3FFFu);
        EXPECT_EQ(readAt(h, 0x2007), 0x3FFFu);
        if (e.configWords == 2) {
            EXPECT_EQ(readAt(h, 0x2008), 0x3FFFu);
        }
        for (std::size_t i = 0; i < e.calibration.size(); ++i)
            EXPECT_EQ(readAt(h, e.calibration[i]), factory[i]) << "calibration at " << e.calibration[i];
    }
}

TEST(MidrangeFlash, ACarelessWriteClearsCalibrationBitsThatNoEraseBringsBack) {
    for (const Expected& e : Table) {
        SCOPED_TRACE(e.part);
        Host h;
        IcspChip& chip = h.insert(e.part, 5);
        const PicPart& p = chip.part();
        const std::uint32_t at = e.calibration.back();
        const std::uint16_t factory = chip.cell(at);
        h.powerUp(0, true);
        toConfig(h, at);
        h.load(0x0000); // a programmer writing a blank image's zeros over the calibration word
        internalCycle(h, p);
        EXPECT_EQ(h.read(), 0u);
        bulkErase(h, p, true);
        EXPECT_EQ(readAt(h, at), 0u) << "bulk erase does not restore it";
        // Writing back the value saved before restores it (erased cells only go from 1 to 0,
        // so only onto cells that still hold ones).
        h.powerDown();
        Host fresh;
        IcspChip& other = fresh.insert(e.part, 5);
        fresh.powerUp(0, true);
        toConfig(fresh, at);
        fresh.load(factory);
        internalCycle(fresh, other.part());
        EXPECT_EQ(other.cell(at), factory) << "the same value programmed over itself";
    }
}

TEST(MidrangeFlash, CodeProtectionIsLiftedOnlyByBulkEraseFromConfigurationSpace) {
    for (const char* name : OnePerDocument) {
        SCOPED_TRACE(name);
        Host h;
        IcspChip& chip = h.insert(name);
        const PicPart& p = chip.part();
        // CP and CPD on (bits 6 and 7 clear), program and data memory written.
        chip.importMemory({{0, 0x34}, {1, 0x12}, {2 * 0x2007, 0x3F}, {2 * 0x2007 + 1, 0x3F}, {2 * 0x2100, 0x99}});
        h.powerUp(0, true);
        EXPECT_EQ(h.read(), 0u) << "protected program memory reads 0";
        EXPECT_EQ(h.read(0x05), 0u) << "protected data memory reads 0";
        EXPECT_EQ(chip.cell(0), 0x1234u);
        h.command(0x0B); // data memory alone: protection stays
        h.waitUs(p.bulkEraseUs + 50);
        bulkErase(h, p, false); // program memory alone: protection stays
        EXPECT_EQ(chip.cell(0x2007), 0x3F3Fu);
        EXPECT_EQ(chip.cell(0), 0x3FFFu);
        bulkErase(h, p, true);
        h.powerDown();
        h.powerUp(0, true);
        EXPECT_EQ(chip.cell(0x2007), 0x3FFFu);
        h.load(0x0567);
        internalCycle(h, p);
        EXPECT_EQ(h.read(), 0x0567u) << "readable again";
    }
}

TEST(MidrangeFlash, RowEraseErasesTheSixteenWordRowOfTheCounter) {
    for (const char* name : OnePerDocument) {
        SCOPED_TRACE(name);
        Host h;
        IcspChip& chip = h.insert(name);
        const PicPart& p = chip.part();
        ByteMap image;
        for (unsigned a = 0; a < 48; ++a) {
            image[2 * a] = static_cast<std::uint8_t>(pattern(a) & 0xFF);
            image[2 * a + 1] = static_cast<std::uint8_t>(pattern(a) >> 8);
        }
        chip.importMemory(image);
        h.powerUp(0, true);
        h.increment(21); // inside the second row
        h.command(0x11);
        h.waitUs(p.rowEraseUs + 50);
        for (unsigned a = 0; a < 48; ++a)
            EXPECT_EQ(chip.cell(a), a >= 16 && a < 32 ? 0x3FFFu : pattern(a)) << "word " << a;
    }
}

TEST(MidrangeFlash, TheSecondConfigurationWordOfDs41287ProgramsAndReadsBack) {
    Host h;
    IcspChip& chip = h.insert("16F886");
    const PicPart& p = chip.part();
    h.powerUp(0, true);
    toConfig(h, 0x2008);
    h.load(0x3EFF); // BOR4V = 0
    internalCycle(h, p);
    EXPECT_EQ(h.read(), 0x3EFFu);
    EXPECT_EQ(chip.exportMemory().at(2 * 0x2008), 0xFF);
    EXPECT_EQ(chip.exportMemory().at(2 * 0x2008 + 1), 0x3E);
    // On the DS41244 parts the same address is a calibration word, not a configuration word.
    Host other;
    IcspChip& lcd = other.insert("16F917");
    EXPECT_NE(lcd.cell(0x2008), 0x3FFFu);
}

// --- rules broken -----------------------------------------------------------------------

TEST(MidrangeFlashRules, VddFirstWithInternalOscillatorAndMclrOffRunsTheProgramAndDoesNotAnswer) {
    for (const char* name : AllParts) {
        for (const bool vppFirst : {false, true}) {
            SCOPED_TRACE(std::string(name) + (vppFirst ? " VPP first" : " VDD first"));
            Host h;
            IcspChip& chip = h.insert(name);
            chip.importMemory(
                {{0, 0x5A}, {1, 0x0A}, {2 * 0x2007, 0xD4}, {2 * 0x2007 + 1, 0x3F}}); // INTOSCIO, MCLRE off
            h.powerUp(0, vppFirst);
            EXPECT_EQ(chip.running(), !vppFirst);
            EXPECT_EQ(h.read(), vppFirst ? 0x0A5Au : 0x3FFFu);
        }
    }
    // VPP first but VDD sooner than the hold time after it is as bad as VDD first.
    for (const char* name : OnePerDocument) {
        for (const double holdUs : {2.0, 10.0}) {
            SCOPED_TRACE(std::string(name) + " VDD " + std::to_string(holdUs) + " us after VPP");
            Host h;
            IcspChip& chip = h.insert(name);
            chip.importMemory({{0, 0x5A}, {1, 0x0A}, {2 * 0x2007, 0xD4}, {2 * 0x2007 + 1, 0x3F}});
            h.data(false);
            h.clk(false);
            h.vpp(h.routeLine(), true);
            h.waitUs(holdUs);
            h.vdd(true);
            h.waitUs(100);
            EXPECT_EQ(chip.running(), holdUs < chip.part().vppHoldNs / 1000.0);
            EXPECT_EQ(h.read(), chip.running() ? 0x3FFFu : 0x0A5Au);
        }
    }
    // With MCLR on, VDD first is harmless.
    Host h;
    IcspChip& chip = h.insert("16F887");
    chip.importMemory({{0, 0x5A}, {1, 0x0A}, {2 * 0x2007, 0xF4}, {2 * 0x2007 + 1, 0x3F}});
    h.powerUp();
    EXPECT_FALSE(chip.running());
    EXPECT_EQ(h.read(), 0x0A5Au);
}

TEST(MidrangeFlashRules, ACycleCutShortLeavesCellsThatReadWrongAtTheTopOfTheSupplyRange) {
    enum class Cut { None, EndTooSoon, VppDropsDuringInternalCycle, VppDropsDuringDataWrite };
    for (const char* name : OnePerDocument) {
        for (const Cut cut :
             {Cut::None, Cut::EndTooSoon, Cut::VppDropsDuringInternalCycle, Cut::VppDropsDuringDataWrite}) {
            SCOPED_TRACE(std::string(name) + " case " + std::to_string(static_cast<int>(cut)));
            Host h;
            IcspChip& chip = h.insert(name);
            const PicPart& p = chip.part();
            h.powerUp(0, true);
            const bool data = cut == Cut::VppDropsDuringDataWrite;
            h.load(data ? 0xA4 : 0x1234, data ? 0x03 : 0x02);
            switch (cut) {
            case Cut::None:
                externalCycle(h, p);
                break;
            case Cut::EndTooSoon:
                h.command(0x18);
                h.waitUs(p.beginOnly.us / 2);
                h.command(p.endCommand);
                h.waitUs(p.dischargeUs + 10);
                break;
            case Cut::VppDropsDuringInternalCycle:
            case Cut::VppDropsDuringDataWrite:
                h.command(0x08);
                h.waitUs((data ? p.beginData.us : p.begin.us) / 2);
                break;
            }
            h.powerDown();
            h.waitUs(100);
            h.powerUp(0, true);
            const unsigned good = data ? 0xA4u : 0x1234u;
            const auto readBack = [&] { return data ? h.read(0x05) : h.read(); };
            EXPECT_EQ(readBack(), good) << "at the supply it was written at";
            h.powerDown();
            h.stepTo(Step5V, Step5V5);
            h.powerUp(0, true);
            EXPECT_EQ(readBack(), cut == Cut::None ? good : good ^ 1u) << "at 5.5 V";
            h.powerDown();
        }
    }
}

TEST(MidrangeFlashRules, ACommandDuringACycleOrInsideTdisIsLostAndTheCycleRunsOn) {
    for (const char* name : OnePerDocument) {
        SCOPED_TRACE(name);
        Host h;
        IcspChip& chip = h.insert(name);
        const PicPart& p = chip.part();
        h.powerUp(0, true);
        // During the internally timed cycle: the increment is lost, the word still written.
        h.load(0x0AAA);
        h.command(0x08);
        h.waitUs(p.begin.us / 3);
        h.increment();
        EXPECT_EQ(chip.lostCommands(), 1u);
        h.waitUs(p.begin.us);
        EXPECT_EQ(chip.programCounter(), 0);
        EXPECT_EQ(h.read(), 0x0AAAu);
        // During the externally timed cycle, before End Programming.
        h.increment();
        h.load(0x0BBB);
        h.command(0x18);
        h.waitUs(p.beginOnly.us / 3);
        h.increment();
        EXPECT_EQ(chip.lostCommands(), 2u);
        h.waitUs(p.beginOnly.us);
        h.command(p.endCommand);
        // Inside TDIS: the Read Data is lost and sends nothing (the line stays released).
        h.waitUs(p.dischargeUs / 4.0);
        EXPECT_EQ(h.read(), 0x3FFFu);
        EXPECT_EQ(chip.lostCommands(), 3u);
        h.waitUs(p.dischargeUs);
        EXPECT_EQ(h.read(), 0x0BBBu) << "after TDIS";
        EXPECT_EQ(chip.programCounter(), 1);
    }
}

// Bulk erase needs 4.5-5.5 V (Table 6-1 of each document): started below, it erases nothing.
TEST(MidrangeFlashRules, BulkEraseBelowItsRangeLeavesTheCellsUnerased) {
    struct Case {
        unsigned eraseStep;
        bool erased;
    };
    for (const char* name : OnePerDocument) {
        for (const Case k : {Case{Step5V, true}, Case{Step4V3, false}}) {
            SCOPED_TRACE(std::string(name) + " erased at step " + std::to_string(k.eraseStep));
            Host h;
            IcspChip& chip = h.insert(name);
            const PicPart& p = chip.part();
            chip.importMemory({{0, 0x00}, {1, 0x00}});
            h.stepTo(Step5V, k.eraseStep);
            h.powerUp(0, true);
            bulkErase(h, p, false);
            EXPECT_EQ(h.read(), k.erased ? 0x3FFFu : 0x0000u);
            EXPECT_EQ(chip.cyclesOutsideSupply(), k.erased ? 0u : 1u);
            h.powerDown();
        }
    }
}

TEST(MidrangeFlashRules, ProgrammingAtThreeVoltsIsInsideTheRange) {
    for (const char* name : OnePerDocument) {
        SCOPED_TRACE(name);
        Host h;
        IcspChip& chip = h.insert(name);
        const PicPart& p = chip.part();
        h.stepTo(Step5V, Step3V);
        h.powerUp(0, true);
        h.load(0x1234);
        internalCycle(h, p);
        h.powerDown();
        h.stepTo(Step3V, Step5V5);
        h.powerUp(0, true);
        EXPECT_EQ(h.read(), 0x1234u);
    }
}

TEST(MidrangeFlashRules, CommandsThePartsDoNotHaveAreIgnored) {
    struct Case {
        unsigned command;
        const char* what;
    };
    const Case absent[] = {{0x1F, "Chip Erase"},
                           {0x17, "End Programming of the 16F87XA"},
                           {0x0E, "End Programming of the 16F7X"},
                           {0x01, "code-protect sequence step"},
                           {0x07, "code-protect sequence step"},
                           {0x16, "Reset Address of later parts"}};
    for (const char* name : OnePerDocument) {
        for (const Case& c : absent) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            Host h;
            IcspChip& chip = h.insert(name);
            const PicPart& p = chip.part();
            chip.importMemory({{0, 0x34}, {1, 0x12}, {2, 0x78}, {3, 0x06}});
            h.powerUp(0, true);
            h.increment();
            h.command(c.command);
            h.waitUs(p.bulkEraseUs + 50);
            EXPECT_EQ(chip.ignoredCommands(), 1u);
            EXPECT_EQ(chip.programCounter(), 1) << "the counter stays";
            EXPECT_EQ(chip.cell(0), 0x1234u);
            EXPECT_EQ(h.read(), 0x0678u);
        }
    }
}

} // namespace
} // namespace vexor::sim
