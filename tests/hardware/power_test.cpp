// SPDX-License-Identifier: GPL-3.0-or-later
// The idle sequence, power-up into programming mode and power-down: bytes, order and waits.
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/timed_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vexor::hardware {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Fixture {
    testing::FakeClock clock;
    testing::TimedPort port{clock};
    Lines lines{port, clock};
    int events = 0;

    Fixture() {
        lines.setProcessEvents([this] { ++events; });
        lines.InitLines();
        port.forget();
    }
    // Index of the first write that has one of the given (active-low) lines switched on.
    std::size_t firstOn(std::uint8_t mask) const {
        const auto& w = port.writes();
        for (std::size_t i = 0; i < w.size(); ++i)
            if ((w[i].value & mask) != mask) return i;
        return w.size();
    }
};

TEST(InitLines, PutsEveryLineIdleThenRaisesTheStepLineAfter250ms) {
    testing::FakeClock clock;
    testing::TimedPort port{clock};
    Lines lines{port, clock};
    int events = 0;
    lines.setProcessEvents([&] { ++events; });
    lines.SetData(1);
    lines.Vdd(true);
    lines.Vpp1(true);
    ASSERT_EQ(lines.SetVddLevel(5.5f), VddLevelResult::Applied);
    port.forget();

    lines.InitLines();
    EXPECT_EQ(port.values(), (Bytes{0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x7C}));
    EXPECT_EQ(port.at(6), 0u);
    EXPECT_EQ(port.at(7), 250u);
    EXPECT_GE(events, 1);
    EXPECT_EQ(lines.VddStep(), 128);
    EXPECT_EQ(lines.PortLatch(), 0x7C);
}

TEST(PowerDown, ProgrammingVoltageFirstThenSupply) {
    Fixture f;
    f.lines.setDevice("16F877", 40);
    ASSERT_EQ(f.lines.PowerUp(std::nullopt, {}, false, 0), VddLevelResult::Applied);
    f.lines.SetData(1);
    f.port.forget();
    f.lines.PowerDown();
    EXPECT_EQ(f.port.values(), (Bytes{0x69, 0x79, 0x79, 0x7D, 0x7C, 0x7C}));
}

struct WaitCase {
    const char* name;
    int pins;
    std::vector<std::string> exempt;
    bool icsp;
    const char* icspText;
    std::uint32_t vddToVppMs;
};

TEST(PowerUp, WaitBetweenSupplyAndProgrammingVoltage) {
    const WaitCase cases[] = {
        {"16F84A", 18, {"16F81", "16C55"}, false, "500 ms", 100}, // 18 pins wait; the box unticked
        {"16F818", 18, {"16F81", "16C55"}, false, "", 0},
        {"16C554", 18, {"16F81", "16C55"}, false, "", 0},
        {"16C554", 18, {"16F81"}, false, "", 100},
        {"16F877", 40, {}, false, "", 0},
        {"12C508", 8, {}, false, "", 0},
        {"16F877", 40, {}, true, "150 ms", 150},
        {"16F877", 40, {}, true, "  0 ms", 0},
        {"16F877", 40, {}, true, "abc", 0},
        {"16F84A", 18, {"16F81"}, true, " 50 ms", 150},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.lines.setDevice(c.name, c.pins);
        f.lines.setIcsp(c.icsp, c.icspText);
        ASSERT_EQ(f.lines.PowerUp(std::nullopt, c.exempt, false, 0), VddLevelResult::Applied);
        const std::size_t vdd = f.firstOn(VddLine);
        const std::size_t vpp = f.firstOn(Vpp1Line | Vpp2Line | Vpp3Line);
        ASSERT_EQ(vdd, 0u) << c.name;
        ASSERT_LT(vpp, f.port.writes().size()) << c.name;
        EXPECT_EQ(f.port.at(vpp) - f.port.at(vdd), c.vddToVppMs) << c.name << " " << c.icspText;
        EXPECT_EQ(f.lines.PortLatch() & VddLine, 0) << c.name;
    }
}

TEST(PowerUp, PrototypeModeSequenceAndSettle) {
    Fixture f;
    f.lines.setDevice("16F84A", 18);
    ASSERT_EQ(f.lines.PowerUp(std::nullopt, {"16F81"}, false, 50), VddLevelResult::Applied);
    EXPECT_EQ(f.port.values(), (Bytes{0x78, 0x70}));
    EXPECT_EQ(f.clock.now() - 1000 - 250, 150u) << "100 ms supply wait plus 50 ms settle";
}

TEST(PowerUp, VppFirstLeadsTheSupplyByAUnitWhateverTheName) {
    for (const char* name : {"16F628A", "16F84A"}) {
        Fixture f;
        f.lines.setDevice(name, 18);
        f.lines.setTimingUnit(3);
        f.clock.resetCounts();
        ASSERT_EQ(f.lines.PowerUp(std::nullopt, {"16F81"}, true, 0), VddLevelResult::Applied);
        // VPP1 alone, then the supply after the unit's clock reads; VPP is not written again.
        EXPECT_EQ(f.port.values(), (Bytes{0x74, 0x70})) << name;
        EXPECT_GE(f.clock.reads(), 3u) << "the hold between VPP and the supply";
    }
}

TEST(PowerUp, ProductionLevelIsSetFirstThenWaits250ms) {
    Fixture f;
    f.lines.setDevice("16F877", 40);
    ASSERT_EQ(f.lines.PowerUp(4.5f, {}, false, 0), VddLevelResult::Applied);
    const auto& w = f.port.writes();
    ASSERT_EQ(w.size(), 243u * 2 + 2);
    EXPECT_EQ(f.lines.VddStep(), 115);
    EXPECT_EQ(w[w.size() - 2].value, 0x78);
    EXPECT_EQ(f.port.at(w.size() - 2) - f.port.at(w.size() - 3), 250u);
    EXPECT_EQ(w.back().value, 0x68);
}

TEST(PowerUp, RefusedLevelTouchesNoLine) {
    for (const float level : {-1.0f, 12.0f}) {
        Fixture f;
        f.lines.setDevice("16F628A", 18);
        EXPECT_EQ(f.lines.PowerUp(level, {}, true, 0), VddLevelResult::OutOfRange);
        EXPECT_TRUE(f.port.writes().empty());
        EXPECT_EQ(f.lines.VddStep(), 128);
    }
}

// The board's waits: a power-up waits what is left of the power-off wait since the supply went
// off and of the level-change wait since the level moved, whichever ends later, and nothing
// once both have passed; the reset pulse and the production level wait are the board's too.
TEST(BoardWaits, APowerUpWaitsOutWhatIsLeftOfThePowerOffAndLevelWaits) {
    Fixture f;
    BoardWaits waits;
    waits.powerOffMs = 300;
    waits.levelChangeMs = 200;
    waits.resetPulseMs = 120;
    waits.powerUp18PinMs = 0;
    f.lines.setBoardWaits(waits);
    f.lines.setDevice("16F877", 40); // no 18-pin wait, no settle: the supply comes on as PowerUp returns

    ASSERT_EQ(f.lines.PowerUp(std::nullopt, {}, false, 0), VddLevelResult::Applied);
    f.lines.PowerDown();
    const std::uint32_t off = f.clock.now();
    f.clock.advance(100);
    ASSERT_EQ(f.lines.PowerUp(std::nullopt, {}, false, 0), VddLevelResult::Applied);
    EXPECT_GE(f.clock.now() - off, 300u) << "the rest of the power-off wait";
    EXPECT_LE(f.clock.now() - off, 301u);

    // Off long enough already, the level just moved: the level wait alone.
    f.lines.PowerDown();
    f.clock.advance(1000);
    ASSERT_EQ(f.lines.SetVddLevel(4.5f), VddLevelResult::Applied);
    const std::uint32_t moved = f.clock.now();
    f.port.forget();
    f.lines.WaitSettled();
    EXPECT_GE(f.clock.now() - moved, 200u);
    EXPECT_LE(f.clock.now() - moved, 201u);
    f.lines.WaitSettled();
    EXPECT_LE(f.clock.now() - moved, 201u) << "nothing left to wait";

    // The reset pulse holds the step line low for the board's time.
    f.port.forget();
    ASSERT_EQ(f.lines.SetVddLevel(5.0f), VddLevelResult::Applied);
    ASSERT_EQ(f.port.writes().size(), 2u);
    EXPECT_EQ(f.port.at(1) - f.port.at(0), 120u);
}

} // namespace
} // namespace vexor::hardware
