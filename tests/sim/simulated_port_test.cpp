// SPDX-License-Identifier: GPL-3.0-or-later
// The board: register decoding, stepped supply, socket routing, open-drain read, clock.

#include <gtest/gtest.h>

#include "icsp_driver.h"

namespace vexor::sim {
namespace {

using testing::Host;

TEST(SimulatedPort, DecodesActiveLowSwitches) {
    struct Case {
        std::uint8_t byte;
        bool vdd, vpp1, vpp2, vpp3;
    };
    const Case cases[] = {
        {0x7C, false, false, false, false}, {0x78, true, false, false, false}, {0x70, true, true, false, false},
        {0x6C, false, false, true, false},  {0x5C, false, false, false, true}, {0x40, true, true, true, true},
    };
    for (const Case& c : cases) {
        Host h;
        h.put(c.byte);
        EXPECT_EQ(h.port.vddOn(), c.vdd) << int(c.byte);
        EXPECT_EQ(h.port.vpp1On(), c.vpp1) << int(c.byte);
        EXPECT_EQ(h.port.vpp2On(), c.vpp2) << int(c.byte);
        EXPECT_EQ(h.port.vpp3On(), c.vpp3) << int(c.byte);
    }
}

TEST(SimulatedPort, StepLineCountsPulsesWrapsAndResetsOnLongLow) {
    Host h;
    EXPECT_EQ(h.port.counter(), 128);
    h.stepTo(128, 140);
    EXPECT_EQ(h.port.counter(), 140);
    h.stepTo(140, 3); // by way of 255 and 0
    EXPECT_EQ(h.port.counter(), 3);

    h.step(false);
    h.waitUs(99'000); // 99 ms low: still a pulse
    h.step(true);
    EXPECT_EQ(h.port.counter(), 4);

    h.step(false);
    h.waitUs(100'000);
    EXPECT_EQ(h.port.counter(), 128) << "the board resets while the line is still low";
    h.step(true);
    EXPECT_EQ(h.port.counter(), 128);
}

TEST(SimulatedPort, SupplyFollowsCounterOnlyWhileVddIsOn) {
    Host h;
    EXPECT_EQ(h.port.supplyVolts(), 0.0);
    h.vdd(true);
    EXPECT_NEAR(h.port.supplyVolts(), 128 * 0.0392, 1e-9);
    h.stepTo(128, 115);
    EXPECT_NEAR(h.port.supplyVolts(), 115 * 0.0392, 1e-9);
    h.vdd(false);
    EXPECT_EQ(h.port.supplyVolts(), 0.0);
    EXPECT_EQ(h.port.counter(), 115) << "switching VDD off keeps the level";
}

TEST(SimulatedPort, SocketRoutesOnlyThePackagesVppOutput) {
    struct Case {
        const char* part;
        int line;
    };
    for (const Case& c : {Case{"12F675", 1}, Case{"16F84A", 1}, Case{"16C505", 1}, Case{"16F877A", 2},
                          Case{"16F876", 2}, Case{"14000", 3}}) {
        for (int line = 1; line <= 3; ++line) {
            Host h;
            IcspChip& chip = h.insert(c.part);
            h.powerUp(line);
            EXPECT_EQ(chip.inProgrammingMode(), line == c.line) << c.part << " VPP" << line;
        }
    }
}

TEST(SimulatedPort, StatusBitSixIsOpenDrainAndOfHostAndChip) {
    Host h;
    h.data(true);
    std::uint8_t v = 0;
    h.port.read(0x278 + 1, v); // any base address answers
    EXPECT_EQ(v, 0x7F) << "empty socket: pulled up, other lines idle";
    h.data(false);
    EXPECT_FALSE(h.status6());

    IcspChip& chip = h.insert("16F84A");
    h.data(true);
    EXPECT_TRUE(h.status6()) << "unpowered chip";
    h.powerUp();
    ASSERT_TRUE(chip.inProgrammingMode());
    // Read Data of a blank word drives ones; a word of zeros pulls the line low.
    h.load(0x0000);
    h.command(0x08);
    h.waitUs(10'000);
    h.command(0x04);
    h.data(true);
    h.clk(true);
    h.clk(false);
    h.clk(true); // second rising edge: the chip drives bit 0 = 0
    EXPECT_FALSE(h.status6());
    EXPECT_TRUE(chip.pullsDataLow());
}

TEST(SimulatedPort, EachAccessCostsSettableTimeAndLongWaitsJump) {
    Host h;
    h.put(0x7C);
    EXPECT_EQ(h.clock.nowNs(), 1000u);
    h.clock.setPortAccessNs(250);
    h.put(0x7C);
    EXPECT_EQ(h.clock.nowNs(), 1250u);
    const std::uint32_t ms = h.clock.milliseconds();
    EXPECT_EQ(h.clock.nowNs(), 1250u + SimClock::DefaultReadCostNs);
    h.clock.idleUntil(ms + 250);
    EXPECT_EQ(h.clock.milliseconds(), ms + 250);
    const std::uint64_t before = h.clock.nowNs();
    h.clock.idleUntil(ms); // a target in the past: no jump
    EXPECT_EQ(h.clock.nowNs(), before);
}

TEST(SimulatedPort, BoardFaults) {
    {
        Host h;
        FaultSpec f;
        std::string error;
        ASSERT_TRUE(parseFault("empty-socket", f, error));
        h.insert("16F84A", 1, f);
        EXPECT_EQ(h.port.chip(), nullptr);
    }
    {
        Host h;
        FaultSpec f;
        std::string error;
        ASSERT_TRUE(parseFault("wrong-socket", f, error));
        IcspChip& chip = h.insert("16F84A", 1, f);
        h.powerUp(1);
        EXPECT_FALSE(chip.inProgrammingMode());
        h.vpp(2, true);
        EXPECT_TRUE(chip.inProgrammingMode());
    }
    {
        Host h;
        FaultSpec f;
        std::string error;
        ASSERT_TRUE(parseFault("low-supply:1.5", f, error));
        IcspChip& chip = h.insert("16F84A", 1, f);
        h.powerUp();
        EXPECT_NEAR(h.port.supplyVolts(), 1.5, 1e-9);
        EXPECT_FALSE(chip.inProgrammingMode()) << "below its minimum supply the chip does not answer";
    }
    {
        // A 2.0 V part at the board's nearest step to 2.0 V (51 steps, 1.9992 V) still answers.
        Host h;
        IcspChip& chip = h.insert("12F675");
        h.stepTo(128, 51);
        h.powerUp();
        EXPECT_LT(h.port.supplyVolts(), 2.0);
        EXPECT_TRUE(chip.inProgrammingMode());
    }
}

} // namespace
} // namespace vexor::sim
