// SPDX-License-Identifier: GPL-3.0-or-later
// Pulse-programmed 12- and 14-bit EPROM/OTP parts: 100 us Begin/End pulses, the cell's own
// pulse count, the over-programming margin at low supply (three times the pulses on 14-bit
// parts, eleven times on 12-bit ones), no erase.

#include <gtest/gtest.h>

#include "icsp_cycles.h"

namespace vexor::sim {
namespace {

using testing::Host;

// Sends Begin Programming, waits, then sends End Programming. The cell sees the wait plus the time
// it takes to clock in the End command, so the default comes out a little over 100 us. The word
// must already be loaded; the counter stays put, so repeated calls add pulses to one address.
void pulse(Host& h, double us = 100) {
    h.command(0x08);
    h.waitUs(us);
    h.command(0x0E);
}

// The first address from 0 whose cell needs at least `need` pulses.
std::uint32_t addressNeeding(const IcspChip& chip, unsigned need) {
    // Scans upwards and stops at the first match. Zero also comes back when no cell qualifies, so
    // the caller has to check the need of the address it gets.
    for (std::uint32_t a = 0; a < chip.part().programWords; ++a)
        if (chip.pulseNeed(a) >= need) return a;
    return 0;
}

// Walks one cell through its whole life, with a power cycle between supply levels. With a need of
// 3 on a 14-bit part, two pulses still read blank, the third reads right at 5.0 V, and 3 * 3 = 9
// more are wanted before it reads right at 4.0 V.
TEST(PicEprom, WordReadsRightOnlyAfterItsPulsesAndNeedsMarginAtLowSupply) {
    for (const char* name : {"16C74", "16C622", "14000", "12C508A"}) {
        Host h;
        IcspChip& chip = h.insert(name, 42);
        const bool baseline = chip.part().core == PicCore::Baseline12;
        const unsigned bits = baseline ? 12 : 14;
        const std::uint32_t a = addressNeeding(chip, 3);
        const unsigned need = chip.pulseNeed(a);
        ASSERT_GE(need, 3u) << name;
        // Fits in 12 bits as well as 14, so one value serves both cores.
        const unsigned word = 0x0123;

        h.powerUp();
        h.increment(baseline ? a + 1 : a); // 12-bit: the counter starts at the configuration word
        h.load(word, 0x02, bits);
        for (unsigned i = 0; i + 1 < need; ++i) pulse(h);
        EXPECT_EQ(h.read(0x04, bits), baseline ? 0xFFFu : 0x3FFFu) << name << ": under-programmed";
        pulse(h, 75); // with the End command still under 100 us: does not count
        EXPECT_NE(h.read(0x04, bits), word) << name;
        pulse(h);
        EXPECT_EQ(h.read(0x04, bits), word) << name;
        // Stops one short of the margin: for a need of 3 that is 8 pulses on a 14-bit part and 11
        // * 3 - 1 = 32 on a 12-bit one.
        for (unsigned i = 0; i + 1 < chip.part().marginFactor * need; ++i) pulse(h);
        h.powerDown();

        h.stepTo(128, 102); // 4.0 V: the missing margin shows
        h.powerUp();
        h.increment(baseline ? a + 1 : a);
        EXPECT_NE(h.read(0x04, bits), word) << name << ": one margin pulse short";
        h.load(word, 0x02, bits);
        pulse(h);
        EXPECT_NE(h.read(0x04, bits), word) << name << ": a pulse outside VDDP (4.75-5.25 V) programs nothing";
        EXPECT_EQ(chip.cyclesOutsideSupply(), 1u) << name;
        h.powerDown();
        h.stepTo(102, 128);
        h.powerUp();
        h.increment(baseline ? a + 1 : a);
        h.load(word, 0x02, bits);
        pulse(h);
        h.powerDown();
        h.stepTo(128, 102);
        h.powerUp();
        h.increment(baseline ? a + 1 : a);
        EXPECT_EQ(h.read(0x04, bits), word) << name << ": the last margin pulse at 5.0 V";
        h.powerDown();
        EXPECT_EQ(chip.cell(a), word) << name;
    }
}

// The second word clears bits 4 to 7 and cannot set bits 8 to 11 again, so the cell ends as 00FFh
// AND 0F0Fh = 000Fh.
TEST(PicEprom, CellsOnlyGoFromOneToZeroAndNothingErases) {
    Host h;
    IcspChip& chip = h.insert("16C77");
    h.powerUp();
    h.load(0x00FF);
    for (int i = 0; i < 24; ++i) pulse(h);
    h.load(0x0F0F);
    for (int i = 0; i < 24; ++i) pulse(h);
    // The codes that start erases on the flash parts, each followed by a Begin and a long wait.
    // The loaded word is still 0F0Fh, so a Begin that merely programs leaves 000Fh unchanged too.
    for (unsigned c : {0x09u, 0x0Bu, 0x1Fu}) {
        h.command(c);
        h.command(0x08);
        h.waitUs(20'000);
        h.command(0x0E);
    }
    EXPECT_EQ(h.read(), 0x000Fu);
    EXPECT_EQ(chip.cell(0), 0x000F);
}

// Loading all zeros asks every bit to change, so reading 3FFFh after 200 pulses shows that not one
// did.
TEST(PicEprom, HardWordNeedsMorePulsesThanAnyAlgorithmGives) {
    FaultSpec f;
    std::string error;
    ASSERT_TRUE(parseFault("hard-word:0", f, error));
    Host h;
    h.insert("16C63", 1, f);
    h.powerUp();
    h.load(0x0000);
    for (int i = 0; i < 200; ++i) pulse(h);
    EXPECT_EQ(h.read(), 0x3FFFu);
}

TEST(PicEprom, PulseCountsAreSeededPerChip) {
    const PicPart& p = *findPicPart("16C65");
    const IcspChip a(p, 1, {}), b(p, 1, {}), c(p, 2, {});
    unsigned same = 0, differ = 0, most = 0;
    for (std::uint32_t addr = 0; addr < 256; ++addr) {
        EXPECT_GE(a.pulseNeed(addr), 1u);
        most = std::max(most, a.pulseNeed(addr));
        // Each comparison adds 0 or 1. Equal seeds must agree at all 256 addresses; different
        // seeds may coincide at some, so one difference is enough.
        same += a.pulseNeed(addr) == b.pulseNeed(addr);
        differ += a.pulseNeed(addr) != c.pulseNeed(addr);
    }
    EXPECT_EQ(same, 256u);
    EXPECT_GT(differ, 0u);
    EXPECT_LE(most, p.maxPulseNeed);
}

TEST(PicEprom, Calibration14000AndBaselineOsccal) {
    IcspChip pic14000(*findPicPart("14000"), 5, {});
    EXPECT_EQ(pic14000.vppRoute(), VppRoute::Vpp3);
    // 34xxh is RETLW on the 14-bit core, with the calibration value in the low byte, which the
    // mask leaves out.
    for (std::uint32_t a = 0xFC0; a < 0x1000; ++a) EXPECT_EQ(pic14000.cell(a) & 0xFF00, 0x3400) << a;
    EXPECT_EQ(pic14000.cell(0xFBF), 0x3FFF);

    for (const char* name : {"12C508", "12C509A", "12CE518", "16C505"}) {
        IcspChip chip(*findPicPart(name), 5, {});
        const std::uint32_t last = chip.part().programWords - 1u;
        EXPECT_EQ(chip.cell(last) & 0xF00, 0xC00) << name << ": MOVLW at the last word";
        EXPECT_EQ(chip.cell(last - 1), 0xFFF) << name;
    }
}

TEST(PicEprom, BaselineCounterStartsAtConfigurationThenProgramThenIds) {
    Host h;
    IcspChip& chip = h.insert("12C508A", 9);
    h.powerUp();
    EXPECT_EQ(chip.programCounter(), 0xFFF);
    h.load(0x0FEA, 0x02, 12); // configuration word: /CP (bit 3) left unprogrammed
    for (int i = 0; i < 24; ++i) pulse(h);
    EXPECT_EQ(h.read(0x04, 12), 0xFEAu);
    h.increment();
    EXPECT_EQ(chip.programCounter(), 0);
    h.load(0x0A5A, 0x02, 12);
    for (int i = 0; i < 24; ++i) pulse(h);
    // Counts from 0 to 200h, just past the 512 program words.
    h.increment(0x200);
    h.load(0x0001, 0x02, 12); // ID 0 follows program memory
    for (int i = 0; i < 24; ++i) pulse(h);
    h.command(0x00); // no Load Configuration on 12-bit parts: an unknown command
    h.powerDown();
    h.powerUp();
    // After power-up the counter is at FFFh again, so 200h steps wrap to 1FFh, the last program
    // word, and not to the ID at 200h.
    h.increment(0x200);
    EXPECT_EQ(h.read(0x04, 12), chip.cell(0x1FF)) << "OSCCAL readable";
    h.powerDown();
    EXPECT_EQ(chip.cell(0), 0xA5A);
    EXPECT_EQ(chip.cell(0x200), 0x001);
    EXPECT_EQ(chip.cell(0xFFF), 0xFEA);

    // Program /CP: program memory then reads 0, the configuration word stays readable.
    h.powerUp();
    // FE2h differs from FEAh only in bit 3, a one-to-zero change that the already programmed word
    // can still take.
    h.load(0x0FE2, 0x02, 12);
    for (int i = 0; i < 24; ++i) pulse(h);
    h.increment();
    EXPECT_EQ(h.read(0x04, 12), 0u);
    h.powerDown();
}

} // namespace
} // namespace vexor::sim
