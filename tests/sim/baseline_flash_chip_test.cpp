// SPDX-License-Identifier: GPL-3.0-or-later
// The 12-bit flash parts driven by hand-written bit sequences from their programming
// documents: Load Data 000010, Read Data 000100, Increment Address 000110, Begin Programming
// 001000, End Programming 001110, Bulk Erase 001001.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "icsp_driver.h"
#include "sim/baseline_flash_chip.h"
#include "sim/make_chip.h"

namespace vexor::sim {
namespace {

using testing::Host;

constexpr unsigned Load = 0x02, Read = 0x04, Increment = 0x06, Begin = 0x08, Erase = 0x09, End = 0x0E;
constexpr unsigned Blank = 0x0FFF;

BaselineFlashChip& insert(Host& h, const char* name, std::uint64_t seed = 1, const FaultSpec& faults = {}) {
    const BaselineFlashPart* part = findBaselineFlashPart(name);
    EXPECT_NE(part, nullptr) << name;
    auto chip = std::make_unique<BaselineFlashChip>(*part, seed, faults);
    BaselineFlashChip& ref = *chip;
    h.port.insertChip(std::move(chip), faults);
    return ref;
}

FaultSpec faults(std::initializer_list<const char*> texts) {
    FaultSpec faultSet;
    std::string error;
    for (const char* t : texts) EXPECT_TRUE(parseFault(t, faultSet, error)) << error;
    return faultSet;
}

void load(Host& h, unsigned word) {
    h.load(word, Load, 12);
}
unsigned read(Host& h) {
    return h.read(Read, 12);
}
// Begin Programming, TPROG (or what the test gives), End Programming, TDIS.
void programCycle(Host& h, double us = 2000 + 20) {
    h.command(Begin);
    h.waitUs(us);
    h.command(End);
    h.waitUs(100 + 10);
}
void bulkErase(Host& h, double us = 10000 + 50) {
    h.command(Erase);
    h.waitUs(us);
}
// From the configuration word (where the counter starts) to a counter address.
void toCounter(Host& h, const BaselineFlashChip& chip, unsigned counter) {
    if (counter == chip.part().configCounter) return;
    h.increment(counter + 1u);
}
void writeAt(Host& h, const BaselineFlashChip& chip, unsigned counter, unsigned word) {
    h.powerUp(0, true);
    toCounter(h, chip, counter);
    load(h, word);
    programCycle(h);
    h.powerDown();
}
unsigned readAt(Host& h, const BaselineFlashChip& chip, unsigned counter) {
    h.powerUp(0, true);
    toCounter(h, chip, counter);
    const unsigned w = read(h);
    h.powerDown();
    return w;
}
// Supply-counter positions (0.0392 V a step; 128, where it starts, is 5.02 V). The counter is
// moved only with the supply switched off: on its way round it passes 0 V.
constexpr unsigned LowStep = 77;   // 3.0 V, inside the read range, below the program range
constexpr unsigned HighStep = 140; // 5.49 V

TEST(BaselineFlashParts, EveryRowHoldsTogetherAndMakeChipBuildsIt) {
    for (const BaselineFlashPart& p : baselineFlashParts()) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_FALSE(p.document.empty());
        EXPECT_EQ(p.configCounter, 2u * p.programWords - 1u);
        EXPECT_GE(p.configCounter, p.programWords + 5u);
        EXPECT_EQ(p.route, p.pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1);
        EXPECT_EQ(p.latches & (p.latches - 1u), 0u);
        // Only the parts with an internal oscillator carry a factory calibration, and only
        // they can be set to run with MCLR off.
        EXPECT_EQ(p.osccal, p.mclreBit != 0);
        EXPECT_EQ(p.vppFirst, p.mclreBit != 0);
        EXPECT_GT(p.progUs, 0u);
        EXPECT_GT(p.eraseUs, 0u);
        const auto chip = makeChip("PIC" + std::string(p.name), 1, {});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->name(), p.name);
        EXPECT_EQ(chip->vppRoute(), p.route);
    }
    EXPECT_EQ(findBaselineFlashPart("pic12f508")->programWords, 512);
    EXPECT_EQ(findBaselineFlashPart("16F57")->programWords, 2048);
    EXPECT_EQ(findBaselineFlashPart("12F675"), nullptr);
}

TEST(BaselineFlash, CounterStartsAtConfigurationAndWrapsThroughTheWholeSpace) {
    for (bool vppFirst : {false, true}) {
        Host h;
        BaselineFlashChip& chip = insert(h, "12F509");
        h.powerUp(0, vppFirst);
        ASSERT_TRUE(chip.inProgrammingMode()) << vppFirst;
        EXPECT_EQ(chip.programCounter(), 0x7FF);
        EXPECT_EQ(read(h), Blank) << "configuration word";
        h.increment();
        EXPECT_EQ(chip.programCounter(), 0);
        h.increment(0x7FF);
        EXPECT_EQ(chip.programCounter(), 0x7FF);
        h.increment();
        EXPECT_EQ(chip.programCounter(), 0);
        h.powerDown();
        EXPECT_FALSE(chip.inProgrammingMode());
    }
}

TEST(BaselineFlash, ProgramsAndReadsEveryAreaOfEveryPart) {
    for (const BaselineFlashPart& p : baselineFlashParts()) {
        SCOPED_TRACE(std::string(p.name));
        Host h;
        BaselineFlashChip& chip = insert(h, std::string(p.name).c_str(), 3);
        const unsigned n = p.programWords;
        h.powerUp(0, true);
        h.increment(); // configuration word to 0
        load(h, 0x0A5);
        programCycle(h);
        h.increment();
        load(h, 0x5A0);
        programCycle(h);
        h.increment(n - 3); // the word before the last
        load(h, 0x123);
        programCycle(h);
        h.increment(2); // first user ID
        load(h, 0x001);
        programCycle(h);
        h.increment(3);
        load(h, 0x004);
        programCycle(h);
        h.powerDown();
        writeAt(h, chip, p.configCounter, 0xFF3 | p.cpBit); // a configuration with CP off

        EXPECT_EQ(readAt(h, chip, 0), 0x0A5u);
        EXPECT_EQ(readAt(h, chip, 1), 0x5A0u);
        EXPECT_EQ(readAt(h, chip, n - 2), 0x123u);
        EXPECT_EQ(readAt(h, chip, n), 0x001u);
        EXPECT_EQ(readAt(h, chip, n + 3), 0x004u);
        EXPECT_EQ(readAt(h, chip, p.configCounter), 0xFF3u | p.cpBit);

        const ByteMap m = chip.exportMemory();
        EXPECT_EQ(m.at(0), 0xA5);
        EXPECT_EQ(m.at(1), 0x00);
        EXPECT_EQ(m.at(2 * (n - 2)), 0x23);
        EXPECT_EQ(m.at(2 * n), 0x01);
        EXPECT_EQ(m.at(2 * (n + 3)), 0x04);
        EXPECT_EQ(m.at(2 * 0xFFF), 0xF3 | p.cpBit);
        EXPECT_EQ(m.at(2 * 0xFFF + 1), 0x0F);

        auto copy = makeChip(std::string(p.name), 9, {});
        copy->importMemory(m);
        EXPECT_EQ(copy->exportMemory(), m) << "the export reloads as it was";
    }
}

TEST(BaselineFlash, ProgramOnlyClearsBitsAndNeedsTheEraseToSetThem) {
    Host h;
    BaselineFlashChip& chip = insert(h, "12F508");
    writeAt(h, chip, 5, 0x0F0);
    writeAt(h, chip, 5, 0xF3F);
    EXPECT_EQ(readAt(h, chip, 5), 0x030u);
}

TEST(BaselineFlash, SixteenF57WritesAlignedFourWordBlocksFromItsLatches) {
    Host h;
    BaselineFlashChip& chip = insert(h, "16F57");
    h.powerUp();
    h.increment(1 + 4); // counter 4: the second block
    for (unsigned i = 0; i < 4; ++i) {
        load(h, 0x100 + i);
        if (i < 3) h.increment();
    }
    programCycle(h); // the counter at 7 writes 4..7
    h.increment();
    load(h, 0x0AB); // one word alone at 8
    programCycle(h);
    h.powerDown();
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(chip.cell(4 + i), 0x100u + i) << i;
    EXPECT_EQ(chip.cell(8), 0x0ABu);
    EXPECT_EQ(chip.cell(9), Blank);
    EXPECT_EQ(chip.cell(3), Blank);
}

TEST(BaselineFlash, FactoryOscillatorCalibrationIsAMovlwPerSeedAndOnlyOnPartsWithAnInternalOscillator) {
    for (const BaselineFlashPart& p : baselineFlashParts()) {
        SCOPED_TRACE(std::string(p.name));
        const unsigned n = p.programWords;
        std::set<unsigned> seen;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            BaselineFlashChip chip(p, seed, {});
            const unsigned osccal = chip.cell(n - 1), backup = chip.cell(n + 4);
            if (!p.osccal) {
                EXPECT_EQ(osccal, Blank);
                EXPECT_EQ(backup, Blank);
                EXPECT_TRUE(chip.exportMemory().empty());
                continue;
            }
            EXPECT_EQ(osccal & 0xF00u, 0xC00u) << "MOVLW k";
            EXPECT_EQ(osccal & 1u, 0u) << "OSCCAL bit 0 is not implemented";
            EXPECT_NE(osccal, 0xC00u);
            EXPECT_EQ(backup, osccal);
            const ByteMap m = chip.exportMemory();
            EXPECT_EQ(m.at(2 * (n - 1)) | (m.at(2 * (n - 1) + 1) << 8), osccal) << "word w at byte 2w";
            EXPECT_EQ(m.at(2 * (n + 4)) | (m.at(2 * (n + 4) + 1) << 8), backup);
            seen.insert(osccal);
        }
        if (p.osccal) {
            EXPECT_GE(seen.size(), 4u) << "the value differs from chip to chip";
        }
    }
}

TEST(BaselineFlash, BulkEraseTakesWhatTheCounterPositionSelects) {
    struct Case {
        const char* part;
        bool fromIds; // counter in the user-ID area, else at the configuration word
    };
    for (const Case& c : {Case{"12F508", false}, Case{"12F508", true}, Case{"16F506", false}, Case{"16F506", true},
                          Case{"16F57", false}, Case{"16F57", true}}) {
        SCOPED_TRACE(std::string(c.part) + (c.fromIds ? " from the IDs" : " from the configuration word"));
        Host h;
        BaselineFlashChip& chip = insert(h, c.part, 4);
        const BaselineFlashPart& p = chip.part();
        const unsigned n = p.programWords;
        const unsigned osccal = chip.cell(n - 1), backup = chip.cell(n + 4);
        writeAt(h, chip, 0, 0x000);
        writeAt(h, chip, n, 0x0C5);
        writeAt(h, chip, p.configCounter, 0x0FF0 | p.cpBit);
        h.powerUp(0, true);
        if (c.fromIds) toCounter(h, chip, n);
        bulkErase(h);
        h.powerDown();
        EXPECT_EQ(chip.cell(0), Blank);
        EXPECT_EQ(chip.cell(n - 1), Blank) << "the OSCCAL word is program memory";
        EXPECT_EQ(chip.cell(0xFFF), Blank);
        EXPECT_EQ(chip.cell(n), c.fromIds ? Blank : 0x0C5u);
        EXPECT_EQ(chip.cell(n + 4), c.fromIds ? Blank : backup);
        EXPECT_EQ(readAt(h, chip, 0), Blank);
        if (!p.osccal) continue;
        // What the erase took, the programmer writes back: the calibration at the last word and,
        // after an erase of the IDs, its backup.
        writeAt(h, chip, n - 1, osccal);
        if (c.fromIds) writeAt(h, chip, n + 4, backup);
        EXPECT_EQ(readAt(h, chip, n - 1), osccal);
        EXPECT_EQ(readAt(h, chip, n + 4), backup);
        EXPECT_EQ(backup, osccal);
    }
}

TEST(BaselineFlash, ProgrammingCycleEndedEarlyLeavesTheWordUnreliable) {
    struct Case {
        double us;
        bool rightAtNominal;
        bool rightAtLowEnd;
    };
    for (const Case& c :
         {Case{2000, true, true}, Case{1500, true, false}, Case{900, false, false}, Case{100, false, false}}) {
        SCOPED_TRACE(c.us);
        Host h;
        BaselineFlashChip& chip = insert(h, "12F509", 5);
        h.powerUp();
        h.increment(1 + 7);
        load(h, 0x2C3);
        programCycle(h, c.us);
        EXPECT_EQ(read(h) == 0x2C3u, c.rightAtNominal);
        h.powerDown();
        h.stepTo(128, LowStep);
        EXPECT_EQ(readAt(h, chip, 7) == 0x2C3u, c.rightAtLowEnd);
        h.stepTo(LowStep, 128);
        // A full cycle over the same word makes it good again.
        writeAt(h, chip, 7, 0x2C3);
        h.stepTo(128, LowStep);
        EXPECT_EQ(readAt(h, chip, 7), 0x2C3u);
        EXPECT_EQ(chip.lostCommands(), 0u);
    }
}

TEST(BaselineFlash, BulkEraseCutShortErasesNothingReliably) {
    for (bool byPowerDown : {false, true}) {
        SCOPED_TRACE(byPowerDown ? "supply removed" : "next command too soon");
        Host h;
        BaselineFlashChip& chip = insert(h, "16F505", 6);
        for (unsigned a = 0; a < 16; ++a) writeAt(h, chip, a, 0x000);
        h.powerUp();
        h.command(Erase);
        h.waitUs(5000); // half of TERA
        if (byPowerDown) {
            h.powerDown();
        } else {
            EXPECT_EQ(read(h), Blank) << "lost: the read frame finds the data line released";
            EXPECT_EQ(chip.lostCommands(), 1u);
            h.powerDown();
        }
        unsigned blank = 0;
        for (unsigned a = 0; a < 16; ++a) blank += chip.cell(a) == Blank ? 1u : 0u;
        EXPECT_EQ(blank, 0u);
    }
}

// VDDPROG and VDDERA (4.5-5.5 V): a programming cycle or bulk erase started outside them leaves
// the word as it was, unprogrammed or unerased; inside them it takes at every supply.
TEST(BaselineFlash, ProgramAndEraseOutsideTheirSupplyRangeLeaveTheCellsAsTheyWere) {
    struct Case {
        bool erase;
        unsigned step; // the supply counter while writing (102: 4.0 V, 128: 5.0 V, 150: 5.88 V)
        bool takes;
    };
    for (const Case& c : {Case{false, 128, true}, Case{false, 102, false}, Case{false, 150, false},
                          Case{true, 128, true}, Case{true, 102, false}, Case{true, 150, false}}) {
        SCOPED_TRACE(std::string(c.erase ? "bulk erase" : "program") + " at step " + std::to_string(c.step));
        Host h;
        BaselineFlashChip& chip = insert(h, "12F510", 7);
        writeAt(h, chip, 2, 0x0F0);
        h.stepTo(128, c.step);
        h.powerUp();
        toCounter(h, chip, 2);
        if (c.erase) {
            bulkErase(h);
        } else {
            load(h, 0x000);
            programCycle(h);
        }
        const unsigned done = c.erase ? Blank : 0x000u;
        EXPECT_EQ(read(h), c.takes ? done : 0x0F0u);
        EXPECT_EQ(chip.cyclesOutsideSupply(), c.takes ? 0u : 1u);
        h.powerDown();
        h.stepTo(c.step, c.takes ? LowStep : HighStep);
        EXPECT_EQ(readAt(h, chip, 2), c.takes ? done : 0x0F0u) << "the same at the other end of the supply range";
    }
}

TEST(BaselineFlash, CommandsThePartDoesNotHaveAreIgnored) {
    // 14-bit and EPROM commands, by their low four bits: Load Configuration, data-memory
    // commands, End Programming of other families, Chip Erase.
    for (unsigned command : {0x00u, 0x03u, 0x05u, 0x0Au, 0x0Bu, 0x17u, 0x1Fu, 0x01u, 0x07u}) {
        SCOPED_TRACE(command);
        Host h;
        BaselineFlashChip& chip = insert(h, "12F508");
        writeAt(h, chip, 0, 0x000);
        h.powerUp();
        h.increment();
        h.command(command);
        h.waitUs(10'000);
        EXPECT_EQ(chip.ignoredCommands(), 1u);
        EXPECT_EQ(chip.programCounter(), 0);
        EXPECT_EQ(read(h), 0x000u);
        h.powerDown();
    }
}

TEST(BaselineFlash, CommandInsideTheDischargeTimeIsLost) {
    Host h;
    BaselineFlashChip& chip = insert(h, "12F508");
    h.powerUp();
    h.increment();
    load(h, 0x0AA);
    h.command(Begin);
    h.waitUs(2020);
    h.command(End);
    h.increment(); // lost: inside TDIS
    h.waitUs(110);
    EXPECT_EQ(chip.lostCommands(), 1u);
    EXPECT_EQ(chip.programCounter(), 0);
    EXPECT_EQ(read(h), 0x0AAu);
    h.powerDown();
}

TEST(BaselineFlash, FramesTooSoonAfterEntryOrTheLastFrameAreLost) {
    struct Case {
        const char* what;
        double afterEntryUs;    // from VPP reaching the part to the first clock (THLD0 5 us)
        std::uint64_t accessNs; // one port write; three of them lie between a command and its data
        bool taken;
    };
    for (const Case& c :
         {Case{"in time", 10, 1000, true}, Case{"inside THLD0", 2, 1000, false}, Case{"inside TDLY", 10, 300, false}}) {
        SCOPED_TRACE(c.what);
        Host h;
        BaselineFlashChip& chip = insert(h, "16F54");
        h.data(false);
        h.clk(false);
        h.vdd(true);
        h.waitUs(100);
        h.vpp(h.routeLine(), true);
        h.waitUs(c.afterEntryUs);
        h.clock.setPortAccessNs(c.accessNs);
        h.increment(); // configuration word to 0
        h.waitUs(10);
        load(h, 0x0C3);
        h.clock.setPortAccessNs(1000);
        programCycle(h);
        h.powerDown();
        EXPECT_EQ(chip.lostCommands() == 0, c.taken);
        EXPECT_EQ(chip.cell(0) == 0x0C3u, c.taken);
    }
}

TEST(BaselineFlash, SupplyFirstWithInternalOscillatorAndMclrOffRunsTheProgram) {
    struct Case {
        const char* part;
        unsigned config; // internal oscillator, MCLR off (or, on the 16F54, as close as it gets)
        bool runs;
    };
    for (const Case& c : {Case{"12F508", 0xFEE, true}, Case{"12F510", 0xFEE, true}, Case{"16F505", 0xFDC, true},
                          Case{"16F506", 0xFDD, true}, Case{"12F509", 0xFFE, false}, Case{"16F54", 0xFEE, false}}) {
        SCOPED_TRACE(c.part);
        Host h;
        BaselineFlashChip& chip = insert(h, c.part);
        writeAt(h, chip, chip.part().configCounter, c.config);
        h.powerUp(0, false); // VDD first
        EXPECT_EQ(chip.running(), c.runs);
        EXPECT_EQ(chip.inProgrammingMode(), !c.runs);
        EXPECT_EQ(read(h), c.runs ? Blank : c.config) << "a running part does not answer";
        h.powerDown();
        h.powerUp(0, true); // VPP first, held
        EXPECT_TRUE(chip.inProgrammingMode());
        EXPECT_EQ(read(h), c.config);
        h.powerDown();
    }
}

// DS41227E 5.0: with CP on, 040h up to the word before the last read 0; 000h-03Fh, the OSCCAL
// word, the IDs, the backup and the configuration word stay readable.
TEST(BaselineFlash, CodeProtectionReadsProgramMemoryAsZerosUntilBulkErase) {
    Host h;
    BaselineFlashChip& chip = insert(h, "12F509", 8);
    const unsigned n = 1024;
    const unsigned backup = chip.cell(n + 4);
    const unsigned osccal = chip.cell(n - 1);
    writeAt(h, chip, 0, 0x5A5);
    writeAt(h, chip, 0x40, 0x3C3);
    writeAt(h, chip, n + 1, 0x0D1);
    writeAt(h, chip, chip.part().configCounter, 0xFF7); // CP on
    EXPECT_EQ(readAt(h, chip, 0), 0x5A5u) << "000h-03Fh are always unprotected";
    EXPECT_EQ(readAt(h, chip, 0x40), 0u);
    EXPECT_EQ(readAt(h, chip, n - 2), 0u);
    EXPECT_EQ(readAt(h, chip, n - 1), osccal) << "the OSCCAL word stays readable";
    EXPECT_EQ(readAt(h, chip, n + 1), 0x0D1u) << "user IDs read unprotected";
    EXPECT_EQ(readAt(h, chip, n + 4), backup) << "so does the backup OSCCAL";
    EXPECT_EQ(readAt(h, chip, chip.part().configCounter), 0xFF7u);
    writeAt(h, chip, 0x41, 0x000);
    EXPECT_EQ(chip.cell(0x41), Blank) << "protected program memory takes no writes";

    h.powerUp();
    bulkErase(h);
    h.powerDown();
    EXPECT_EQ(readAt(h, chip, 0), Blank);
    EXPECT_EQ(readAt(h, chip, chip.part().configCounter), Blank);

    BaselineFlashChip shipped(chip.part(), 8, faults({"code-protected"}));
    EXPECT_EQ(shipped.cell(0xFFF) & chip.part().cpBit, 0u);
    EXPECT_EQ(shipped.cell(n + 4), backup) << "the factory calibration stays";
}

TEST(BaselineFlash, InjectedFaultsApplyByLogicalAddress) {
    Host h;
    BaselineFlashChip& chip =
        insert(h, "12F508", 1, faults({"stuck-bit:3:2:1", "hard-word:4", "weak-cell:FFF:below:4.5"}));
    writeAt(h, chip, 3, 0x000);
    writeAt(h, chip, 4, 0x000);
    EXPECT_EQ(readAt(h, chip, 3), 0x004u);
    EXPECT_EQ(readAt(h, chip, 4), Blank);
    EXPECT_EQ(readAt(h, chip, chip.part().configCounter), Blank);
    h.stepTo(128, LowStep);
    EXPECT_NE(readAt(h, chip, chip.part().configCounter), Blank);
}

} // namespace
} // namespace vexor::sim
