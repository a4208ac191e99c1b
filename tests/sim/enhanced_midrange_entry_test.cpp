// SPDX-License-Identifier: GPL-3.0-or-later
// How the enhanced mid-range parts enter programming mode and what ends them: the 32-bit key
// with MCLR held low, the LVP bit that allows it, and the damage 13 V on MCLR does to parts whose
// documents allow at most 9 V there.

#include <gtest/gtest.h>

#include "enhanced_midrange_driver.h"

namespace vexor::sim::testing {
namespace {

FaultSpec faults(std::initializer_list<const char*> texts) {
    FaultSpec faultSet;
    std::string error;
    for (const char* t : texts) EXPECT_TRUE(parseFault(t, faultSet, error)) << error;
    return faultSet;
}

// The device ID word (8006h, or 2006h on the 16F72x) of the session under way.
unsigned readDeviceId(LvpHost& h) {
    h.toConfig(6);
    return h.readProgram();
}

TEST(EnhancedMidrangeEntry, TheKeyThenA33rdClockEntersWithTheAddressClearedAndTheDeviceIdAnswers) {
    for (const char* name : {"16F1827", "16LF1826", "16F1939", "16LF1933"}) {
        SCOPED_TRACE(name);
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart(name);
        h.enter();
        ASSERT_TRUE(chip.enteredByKey());
        EXPECT_EQ(chip.programCounter(), 0u);
        const unsigned id = readDeviceId(h);
        EXPECT_EQ(id & 0x3FE0u, h.part().deviceId);
        EXPECT_EQ(id, chip.cell(h.part().configBase + 6)) << "with this chip's revision";
        EXPECT_EQ(chip.lostFrames(), 0u);

        // Programming mode ends with the supply; the next session needs the key again.
        h.leave();
        EXPECT_FALSE(chip.inProgrammingMode());
        h.vdd(true);
        h.waitUs(300);
        EXPECT_EQ(readDeviceId(h), em::Blank) << "no key, no answer: the data line stays pulled up";
        h.key();
        EXPECT_EQ(chip.programCounter(), 0u);
        EXPECT_EQ(readDeviceId(h), id);
        h.leave();
    }
}

TEST(EnhancedMidrangeEntry, KeyMatchingStartsAtAnyBitAfterPowerUp) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1826");
    h.vdd(true);
    h.waitUs(5000);
    for (int i = 0; i < 11; ++i) h.bit(i % 3 == 0); // a stray pattern first
    h.key();
    EXPECT_TRUE(chip.enteredByKey());
    EXPECT_EQ(readDeviceId(h) & 0x3FE0u, h.part().deviceId);
}

TEST(EnhancedMidrangeEntry, AWrongEarlyOrUnfinishedKeyOrOneTheBoardCannotGiveFindsNoPart) {
    struct Case {
        const char* what;
        FaultSpec faults;
        std::uint32_t key = LowVoltageKey;
        bool lsbFirst = true;
        bool clock33 = true;
        double tenthUs = 300;
        bool entersLate = false; // the first command's first clock finishes the entry
    };
    const Case cases[] = {
        {"most significant bit first", {}, LowVoltageKey, false},
        {"one bit wrong", {}, LowVoltageKey ^ 0x00010000u},
        {"clocked within TENTH of the supply", {}, LowVoltageKey, true, true, 100},
        {"no 33rd clock", {}, LowVoltageKey, true, false, 300, true},
        {"LVP turned off in the configuration", faults({"lvp-off"})},
        {"MCLR left open by the board", faults({"mclr-floating"})},
        {"a supply below 2.1 V", faults({"low-supply:2.0"})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827", 1, k.faults);
        h.vdd(true);
        h.waitUs(k.tenthUs);
        h.key(k.key, k.lsbFirst, k.clock33);
        h.waitUs(2);
        EXPECT_FALSE(chip.inProgrammingMode());
        const unsigned id = readDeviceId(h);
        EXPECT_NE(id & 0x3FE0u, h.part().deviceId);
        if (!k.entersLate) {
            EXPECT_EQ(id, em::Blank);
            EXPECT_FALSE(chip.inProgrammingMode());
        }
    }
}

TEST(EnhancedMidrangeEntry, The16F72xHasNoKeyEntryButEntersAtVihh) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F727");
    h.enter();
    EXPECT_FALSE(chip.inProgrammingMode());
    EXPECT_EQ(readDeviceId(h), em::Blank);

    // 8.5 V on MCLR, which the board cannot give: the document's entry.
    EnhancedMidrangeChip other(*findEnhancedMidrangePart("16F727"), 1, {});
    PinDriver pins(other);
    pins.set(5.0, 0.0);
    pins.waitUs(10);
    pins.set(5.0, 8.5);
    pins.waitUs(300); // TENTH
    ASSERT_TRUE(other.inProgrammingMode());
    EXPECT_FALSE(other.enteredByKey());
    pins.command(em::LoadConfig);
    pins.sendWord(em::Blank);
    for (int i = 0; i < 6; ++i) pins.command(em::Increment);
    pins.command(em::ReadProgram);
    EXPECT_EQ(pins.readWord() & 0x3FE0u, 0x1800u) << "2006h";
}

// The LVP bit: the key entry cannot clear it, high-voltage entry can, and then the key no
// longer enters.
TEST(EnhancedMidrangeEntry, TheKeyEntryCannotClearItsLvpBitAndOnceClearedTheKeyFindsNoPart) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    h.enter();
    h.toConfig(8);
    h.programWord(0x1FFF, 5100); // LVP (bit 13) to 0
    EXPECT_EQ(h.readProgram(), 0x3FFFu) << "written by key entry, the LVP bit stays 1";
    h.leave();
    h.enter();
    EXPECT_TRUE(chip.enteredByKey()) << "and the next session enters by the key as before";
    h.leave();

    EnhancedMidrangeChip hv(*findEnhancedMidrangePart("16F1827"), 1, {});
    PinDriver pins(hv);
    pins.set(5.0, 8.5);
    pins.waitUs(300);
    pins.command(em::LoadConfig);
    pins.sendWord(em::Blank);
    for (int i = 0; i < 8; ++i) pins.command(em::Increment);
    pins.command(em::LoadProgram);
    pins.sendWord(0x1FFF);
    pins.command(em::BeginInternal);
    pins.waitUs(5100);
    pins.command(em::ReadProgram);
    EXPECT_EQ(pins.readWord(), 0x1FFFu) << "at VIHH the bit is written";
    pins.set(0.0, 0.0);

    LvpHost next;
    EnhancedMidrangeChip& moved = next.insertPart("16F1827");
    moved.importMemory(hv.exportMemory());
    next.enter();
    EXPECT_FALSE(moved.inProgrammingMode());
    EXPECT_EQ(readDeviceId(next), em::Blank);
}

// The board's 13 V on MCLR is beyond what these parts allow (9 V): the part is damaged for
// good whether or not it has a supply, and from then on reads all 0 and never enters.
TEST(EnhancedMidrangeEntry, ThirteenVoltsOnMclrDestroysThePart) {
    struct Case {
        const char* name;
        int vppLine;
        bool vddFirst;
    };
    for (const Case& k : {Case{"16F1827", 1, true}, Case{"16F1937", 2, true}, Case{"16F1826", 1, false},
                          Case{"16F727", 2, true}, Case{"16LF722", 2, false}}) {
        SCOPED_TRACE(k.name);
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart(k.name);
        if (chip.part().lvpBit != 0) {
            h.enter();
            h.programWord(0x1234);
            h.leave();
        }
        if (k.vddFirst) h.vdd(true);
        h.vpp(k.vppLine, true);
        h.waitUs(100);
        EXPECT_TRUE(chip.destroyed());
        h.leave();

        h.enter();
        EXPECT_FALSE(chip.inProgrammingMode());
        EXPECT_EQ(readDeviceId(h), 0u) << "the damaged part holds the data line low";
        h.command(em::ResetAddress);
        EXPECT_EQ(h.readProgram(), 0u);
        h.leave();
        h.waitUs(100000);
        h.enter();
        EXPECT_EQ(readDeviceId(h), 0u) << "for good";
        h.leave();
    }
    // The board routes VPP by package: the output that does not reach MCLR harms nothing.
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    h.vdd(true);
    h.vpp(2, true);
    h.vpp(3, true);
    h.waitUs(100);
    h.leave();
    EXPECT_FALSE(chip.destroyed());
    h.enter();
    EXPECT_TRUE(chip.enteredByKey());
}

} // namespace
} // namespace vexor::sim::testing
