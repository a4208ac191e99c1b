// SPDX-License-Identifier: GPL-3.0-or-later
// 14-bit flash and EEPROM parts driven by hand-written bit sequences from their programming
// documents.

#include <gtest/gtest.h>

#include "icsp_cycles.h"

namespace vexor::sim {
namespace {

using testing::eraseProgramCycle;
using testing::Host;
using testing::programCycle;
using testing::toConfig;

FaultSpec faults(std::initializer_list<const char*> texts) {
    FaultSpec faultSet;
    std::string error;
    for (const char* t : texts) EXPECT_TRUE(parseFault(t, faultSet, error)) << error;
    return faultSet;
}

TEST(Pic14Flash, EntryInEitherOrderExitResetsCounter) {
    for (bool vppFirst : {false, true}) {
        Host h;
        IcspChip& chip = h.insert("16F84A", 7);
        h.powerUp(0, vppFirst);
        ASSERT_TRUE(chip.inProgrammingMode()) << vppFirst;
        EXPECT_EQ(h.read(), 0x3FFFu) << "blank";
        h.increment(5);
        EXPECT_EQ(chip.programCounter(), 5);
        toConfig(h, 0x2006);
        EXPECT_EQ(h.read() & 0x3FE0u, 0x0560u) << "device ID";
        h.powerDown();
        EXPECT_FALSE(chip.inProgrammingMode());
        h.powerUp();
        EXPECT_EQ(chip.programCounter(), 0);
    }
}

TEST(Pic14Flash, UserSpaceWrapsConfigurationSpaceNeverReturns) {
    Host h;
    IcspChip& chip = h.insert("16F84A");
    h.powerUp();
    h.load(0x0123);
    eraseProgramCycle(h, chip.part());
    h.increment(1024);
    EXPECT_EQ(chip.programCounter(), 0);
    EXPECT_EQ(h.read(), 0x0123u);
    toConfig(h, 0x2000);
    h.increment(0x2000);
    EXPECT_EQ(chip.programCounter(), 0x2000);
}

TEST(Pic14Flash, CommandsOf16F84A) {
    Host h;
    IcspChip& chip = h.insert("16F84A");
    const PicPart& p = chip.part();
    h.powerUp();
    h.load(0x1234);
    eraseProgramCycle(h, p); // 001000: erase and program, self-timed
    EXPECT_EQ(h.read(), 0x1234u);
    h.load(0x0FFF);
    programCycle(h, p); // 011000: program only, cells go from 1 to 0
    EXPECT_EQ(h.read(), 0x1234u & 0x0FFFu);
    h.load(0x2222);
    eraseProgramCycle(h, p);
    EXPECT_EQ(h.read(), 0x2222u);

    h.load(0xA5, 0x03); // data memory
    eraseProgramCycle(h, p, true);
    EXPECT_EQ(h.read(0x05), 0xA5u);
    h.increment(64); // the data memory is addressed by the counter's low bits
    EXPECT_EQ(h.read(0x05), 0xA5u);
    EXPECT_EQ(chip.dataCell(0), 0xA5);
}

TEST(Pic14Flash, CommandDuringSelfTimedCycleIsIgnoredAndWordIsLost) {
    Host h;
    IcspChip& chip = h.insert("16F84A");
    h.powerUp();
    h.increment();
    h.load(0x0ABC);
    h.command(0x08);
    h.waitUs(4000); // half of the erase and program time
    h.increment();  // ignored
    h.waitUs(8000);
    EXPECT_EQ(chip.programCounter(), 1);
    EXPECT_EQ(h.read(), 0x3FFFu);
}

TEST(Pic14Flash, TooShortGapAfterCommandLosesIt) {
    for (std::uint64_t accessNs : {300u, 400u}) {
        Host h;
        IcspChip& chip = h.insert("16F84A");
        h.powerUp();
        h.clock.setPortAccessNs(accessNs); // three writes between a command and its data
        h.load(0x0155);
        h.clock.setPortAccessNs(1000);
        eraseProgramCycle(h, chip.part());
        EXPECT_EQ(chip.cell(0), accessNs == 300 ? 0x3FFF : 0x0155) << accessNs;
    }
}

TEST(Pic14Flash, ExternallyTimedCycleEndedTooSoonWritesNothing) {
    struct Case {
        const char* part;
        unsigned begin;
    };
    for (const Case& c : {Case{"16F877A", 0x18}, Case{"16F818", 0x18}, Case{"16F88", 0x18}, Case{"12F675", 0x18},
                          Case{"16F76", 0x08}}) {
        Host h;
        IcspChip& chip = h.insert(c.part);
        const PicPart& p = chip.part();
        const CycleSpec& cycle = c.begin == 0x18 ? p.beginOnly : p.begin;
        h.powerUp();
        h.load(0x1ABC);
        h.command(c.begin);
        h.waitUs(cycle.us);
        h.command(p.endCommand);
        EXPECT_EQ(chip.cell(0), 0x1ABC) << c.part;

        h.increment(p.latches);
        h.load(0x1ABC);
        h.command(c.begin);
        h.waitUs(cycle.us / 2);
        h.command(p.endCommand);
        EXPECT_EQ(chip.cell(p.latches), 0x3FFF) << c.part;
    }
}

TEST(Pic14Flash, LatchesPerCycle) {
    struct Case {
        const char* part;
        unsigned latches;
    };
    for (const Case& c : {Case{"16F84A", 1}, Case{"16F628A", 1}, Case{"12F629", 1}, Case{"16F877", 1}, Case{"16F74", 2},
                          Case{"16F818", 4}, Case{"16F87", 4}, Case{"16F873A", 8}, Case{"16F877A", 8}}) {
        Host h;
        IcspChip& chip = h.insert(c.part);
        const PicPart& p = chip.part();
        EXPECT_EQ(p.latches, c.latches) << c.part;
        h.powerUp();
        for (unsigned i = 0; i < c.latches; ++i) {
            h.load(0x0100 + i);
            if (i + 1 < c.latches) h.increment();
        }
        programCycle(h, p);
        h.increment();
        h.load(0x0200); // loaded into the next block, never programmed
        h.powerDown();
        for (unsigned i = 0; i < c.latches; ++i) EXPECT_EQ(chip.cell(i), 0x0100 + i) << c.part << " word " << i;
        EXPECT_EQ(chip.cell(c.latches), 0x3FFF) << c.part;
    }
}

TEST(Pic14Flash, BulkEraseSelfTimedAndStartedByBegin) {
    {
        Host h;
        IcspChip& chip = h.insert("16F628A");
        const PicPart& p = chip.part();
        h.powerUp();
        h.load(0x0001);
        programCycle(h, p);
        toConfig(h, 0x2007);
        h.load(0x3F10);
        programCycle(h, p);
        h.powerDown();
        h.powerUp(0, true); // internal oscillator and MCLR off now: VPP first
        h.command(0x09);
        h.waitUs(p.bulkEraseUs / 2);
        h.increment(); // too early: the erase is lost
        h.waitUs(p.bulkEraseUs);
        EXPECT_EQ(chip.cell(0), 0x0001);
        h.command(0x09);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(chip.cell(0), 0x3FFF);
        EXPECT_EQ(chip.cell(0x2007), 0x3F10) << "counter in program memory: configuration kept";
        toConfig(h, 0x2000);
        h.command(0x09);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(chip.cell(0x2007), 0x3FFF);
    }
    {
        Host h;
        IcspChip& chip = h.insert("16F84A");
        const PicPart& p = chip.part();
        h.powerUp();
        h.load(0x0001);
        eraseProgramCycle(h, p);
        h.load(0x3FFF);
        h.command(0x09);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(chip.cell(0), 0x0001) << "16F84A: the erase waits for Begin Programming";
        h.command(0x08);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(chip.cell(0), 0x3FFF);
        h.load(0x12, 0x03);
        eraseProgramCycle(h, p, true);
        h.command(0x0B);
        h.command(0x08);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(chip.dataCell(0), 0xFF);
    }
}

TEST(Pic14Flash, ChipEraseRemovesEverythingIncludingProtection) {
    Host h;
    IcspChip& chip = h.insert("16F877A");
    const PicPart& p = chip.part();
    h.powerUp();
    h.load(0x0AAA);
    programCycle(h, p);
    h.load(0x55, 0x03);
    eraseProgramCycle(h, p, true);
    toConfig(h, 0x2007);
    h.load(0x1E7F); // CP (bit 13) and CPD (bit 8) on
    programCycle(h, p);
    h.powerDown();
    h.powerUp();
    EXPECT_EQ(h.read(), 0u) << "protected program memory reads 0";
    EXPECT_EQ(h.read(0x05), 0u) << "protected data memory reads 0";
    h.command(0x1F);
    h.waitUs(p.chipEraseUs + 50);
    EXPECT_EQ(h.read(), 0x3FFFu);
    EXPECT_EQ(h.read(0x05), 0xFFu);
    EXPECT_EQ(chip.cell(0x2007), 0x3FFF);
}

TEST(Pic14Flash, PartialProtectionOf16F87x) {
    struct Case {
        std::uint16_t config;
        std::uint32_t firstProtected; // of 8K words
    };
    const std::uint32_t addresses[] = {0x0000, 0x0FFF, 0x1000, 0x1EFF, 0x1F00, 0x1FFF}; // ascending
    for (const Case& c : {Case{0x3FFF, 0x2000}, Case{0x2FEF, 0x1F00}, Case{0x1FDF, 0x1000}, Case{0x0FCF, 0}}) {
        Host h;
        IcspChip& chip = h.insert("16F877");
        const PicPart& p = chip.part();
        h.powerUp();
        std::uint32_t pc = 0;
        for (std::uint32_t a : addresses) {
            h.increment(a - pc);
            pc = a;
            h.load(0x0111);
            eraseProgramCycle(h, p);
        }
        toConfig(h, 0x2007);
        h.load(c.config);
        eraseProgramCycle(h, p);
        h.powerDown();
        h.powerUp();
        pc = 0;
        for (std::uint32_t a : addresses) {
            h.increment(a - pc);
            pc = a;
            EXPECT_EQ(h.read(), a >= c.firstProtected ? 0u : 0x0111u) << std::hex << c.config << " at " << a;
        }
    }
}

TEST(Pic14Flash, OneToSevenSequenceRemovesProtection) {
    for (unsigned increments : {7u, 6u}) {
        Host h;
        IcspChip& chip = h.insert("16F84A", 3, faults({"code-protected"}));
        const PicPart& p = chip.part();
        h.powerUp();
        EXPECT_EQ(h.read(), 0u);
        toConfig(h, 0x2007);
        EXPECT_EQ(h.read() & p.cpMask, 0u) << "the configuration word stays readable";
        h.powerDown();
        h.powerUp();
        h.load(0x3FFF);
        h.command(0x09);
        h.command(0x08);
        h.waitUs(p.bulkEraseUs + 50);
        EXPECT_EQ(h.read(), 0u) << "bulk erase does not work on a protected 16F84A";

        h.command(0x00);
        h.sendWord(0x3FFF);
        h.increment(increments);
        h.command(0x01);
        h.command(0x07);
        h.command(0x08);
        h.waitUs(p.bulkEraseUs + 50);
        h.command(0x01);
        h.command(0x07);
        h.powerDown();
        h.powerUp();
        if (increments == 7) {
            EXPECT_EQ(h.read(), 0x3FFFu);
            EXPECT_EQ(chip.cell(0x2007), 0x3FFF);
            EXPECT_EQ(h.read(0x05), 0xFFu);
        } else {
            EXPECT_EQ(h.read(), 0u) << "the sequence needs the counter at 0x2007";
        }
    }
}

TEST(Pic14Flash, OsccalAndBandgapOf12F629) {
    Host h;
    IcspChip& chip = h.insert("12F629", 11);
    const PicPart& p = chip.part();
    const std::uint16_t osccal = chip.cell(0x3FF);
    const std::uint16_t config = chip.cell(0x2007);
    EXPECT_EQ(osccal & 0xFF00, 0x3400) << "RETLW";
    EXPECT_EQ(config & 0x0FFF, 0x0FFF);
    h.powerUp();
    h.increment(0x3FF);
    EXPECT_EQ(h.read(), osccal);
    h.command(0x09);
    h.waitUs(p.bulkEraseUs + 50);
    EXPECT_EQ(h.read(), 0x3FFFu) << "bulk erase takes OSCCAL";
    EXPECT_EQ(chip.cell(0x2007), config) << "and leaves the configuration word with the counter outside it";
    toConfig(h, 0x2000);
    h.command(0x09);
    h.waitUs(p.bulkEraseUs + 50);
    EXPECT_EQ(chip.cell(0x2007), 0x3FFF) << "bandgap bits erased";

    Host other;
    EXPECT_NE(other.insert("12F629", 12).cell(0x2007) >> 12 | other.insert("12F629", 13).cell(0x3FF) << 2,
              config >> 12 | osccal << 2)
        << "calibration is seeded per chip";
}

TEST(Pic14Flash, SecondConfigurationWordOf16F88AndReadOnlyDeviceId) {
    Host h;
    IcspChip& chip = h.insert("16F88");
    const PicPart& p = chip.part();
    const std::uint16_t id = chip.cell(0x2006);
    h.powerUp();
    toConfig(h, 0x2006);
    h.load(0x0000);
    programCycle(h, p);
    h.increment(2);
    h.load(0x3FFC);
    programCycle(h, p);
    h.powerDown();
    EXPECT_EQ(chip.cell(0x2006), id);
    EXPECT_EQ(chip.cell(0x2008), 0x3FFC);
    const ByteMap m = chip.exportMemory();
    EXPECT_EQ(m.count(0x400C), 0u) << "the device ID is not user memory";
    EXPECT_EQ(m.at(0x4010), 0xFC);
}

TEST(Pic14Flash, InjectedFaults) {
    Host h;
    IcspChip& chip = h.insert("16F84A", 1, faults({"stuck-bit:10:0:1", "weak-cell:11:below:4.5", "hard-word:12"}));
    const PicPart& p = chip.part();
    h.powerUp();
    h.increment(0x10);
    for (unsigned i = 0; i < 3; ++i) {
        h.load(0x0000);
        eraseProgramCycle(h, p);
        h.increment();
    }
    h.powerDown();
    h.powerUp();
    h.increment(0x10);
    EXPECT_EQ(h.read(), 0x0001u) << "stuck bit";
    h.increment();
    EXPECT_EQ(h.read(), 0x0000u) << "weak cell at 5 V";
    h.increment();
    EXPECT_EQ(h.read(), 0x3FFFu) << "hard word never takes";
    h.powerDown();
    h.stepTo(128, 102); // 4.0 V
    h.powerUp();
    h.increment(0x11);
    EXPECT_EQ(h.read(), 0x0001u) << "weak cell below 4.5 V";
}

} // namespace
} // namespace vexor::sim
