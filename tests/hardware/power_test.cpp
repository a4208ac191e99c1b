// The idle sequence, power-up into programming mode and power-down: bytes, order and waits.
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/timed_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexor::hardware {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Fixture {
    // 1200 clock reads a millisecond: the unit is 100 reads, and the short waits take their
    // time in clock reads.
    testing::FakeClock clock{1000, 1200};
    testing::TimedPort port{clock};
    Lines lines{port, clock};
    int events = 0;

    Fixture() {
        lines.setProcessEvents([this] { ++events; });
        lines.setTimingUnit(100);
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
        {"16F84A", 18, {"16F81", "16C55"}, false, "500 ms", 10}, // 18 pins wait; the box unticked
        {"16F818", 18, {"16F81", "16C55"}, false, "", 0},
        {"16C554", 18, {"16F81", "16C55"}, false, "", 0},
        {"16C554", 18, {"16F81"}, false, "", 10},
        {"16F877", 40, {}, false, "", 0},
        {"12C508", 8, {}, false, "", 0},
        {"16F877", 40, {}, true, "150 ms", 150},
        {"16F877", 40, {}, true, "  0 ms", 0},
        {"16F877", 40, {}, true, "abc", 0},
        {"16F84A", 18, {"16F81"}, true, " 50 ms", 60},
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
        // The supply wait is counted in clock reads: it may end a millisecond later.
        const std::uint32_t waited = f.port.at(vpp) - f.port.at(vdd);
        EXPECT_GE(waited, c.vddToVppMs) << c.name << " " << c.icspText;
        EXPECT_LE(waited, c.vddToVppMs + 1) << c.name << " " << c.icspText;
        EXPECT_EQ(f.lines.PortLatch() & VddLine, 0) << c.name;
    }
}

TEST(PowerUp, PrototypeModeSequenceAndSettle) {
    Fixture f;
    f.lines.setDevice("16F84A", 18);
    const std::uint32_t start = f.clock.now();
    ASSERT_EQ(f.lines.PowerUp(std::nullopt, {"16F81"}, false, 50), VddLevelResult::Applied);
    EXPECT_EQ(f.port.values(), (Bytes{0x78, 0x70}));
    EXPECT_GE(f.clock.now() - start, 60u) << "10 ms supply wait plus 50 ms settle";
    EXPECT_LE(f.clock.now() - start, 62u) << "10 ms supply wait plus 50 ms settle";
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

TEST(PowerUp, ProductionLevelIsSetFirstThenWaitsForTheRegulator) {
    // Down past the top of the counter: the output capacitor falls (100 ms); up by steps: the
    // regulator drives it (20 ms); the level already there: no wait.
    struct Case {
        float volts;
        std::size_t pulses;
        std::uint16_t step;
        std::uint32_t settleMs;
    };
    for (const Case c : {Case{4.5f, 243, 115, 100}, Case{5.5f, 12, 140, 20}, Case{5.0f, 0, 128, 0}}) {
        Fixture f;
        f.lines.setDevice("16F877", 40);
        ASSERT_EQ(f.lines.PowerUp(c.volts, {}, false, 0), VddLevelResult::Applied);
        const auto& w = f.port.writes();
        ASSERT_EQ(w.size(), c.pulses * 2 + 2) << c.volts;
        EXPECT_EQ(f.lines.VddStep(), c.step) << c.volts;
        EXPECT_EQ(w[w.size() - 2].value, 0x78) << c.volts;
        if (c.pulses > 0) {
            const std::uint32_t waited = f.port.at(w.size() - 2) - f.port.at(w.size() - 3);
            EXPECT_GE(waited, c.settleMs) << c.volts;
            EXPECT_LE(waited, c.settleMs + 1) << c.volts;
        }
        EXPECT_EQ(w.back().value, 0x68) << c.volts;
    }
}

TEST(AwaitSupplyOff, CountsFromTheSwitchOff) {
    // Just switched off: the whole time (one more millisecond for the count read at the
    // switch); off for a while already: only the rest; off long enough: no wait at all.
    for (const auto& [offForMs, waitMs] : {std::pair{0u, 51u}, std::pair{30u, 21u}, std::pair{60u, 0u}}) {
        Fixture f;
        f.lines.setDevice("16F877", 40);
        ASSERT_EQ(f.lines.PowerUp(std::nullopt, {}, false, 0), VddLevelResult::Applied);
        f.lines.PowerDown();
        f.clock.advance(offForMs);
        const std::uint32_t start = f.clock.now();
        f.clock.resetCounts();
        f.lines.AwaitSupplyOff(50);
        EXPECT_EQ(f.clock.now() - start, waitMs) << offForMs;
        if (waitMs == 0) {
            EXPECT_EQ(f.clock.idles(), 0u) << offForMs;
        }
    }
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

} // namespace
} // namespace vexor::hardware
