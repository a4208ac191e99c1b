// SPDX-License-Identifier: GPL-3.0-or-later
// The exact bytes every single-line operation writes, and where it writes them.
#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/recording_port.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vexor::hardware {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Fixture {
    RecordingPort port;
    testing::FakeClock clock;
    Lines lines{port, clock};
};

struct LineCase {
    std::string name;
    std::function<void(Lines&)> setup; // run before recording starts
    std::function<void(Lines&)> operation;
    Bytes expected;
};

class LineOperation : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineOperation, WritesExactlyTheListedBytes) {
    Fixture f;
    if (GetParam().setup) GetParam().setup(f.lines);
    f.port.clear();
    GetParam().operation(f.lines);
    EXPECT_EQ(f.port.values(), GetParam().expected);
    for (const auto& w : f.port.writes()) EXPECT_EQ(w.address, 0x378);
    EXPECT_TRUE(f.port.reads().empty());
}

// The latch starts at the idle value 3Ch (DATA, CLOCK low; supply and VPPs off).
INSTANTIATE_TEST_SUITE_P(
    Lines, LineOperation,
    ::testing::Values(
        LineCase{"SetDataHigh", {}, [](Lines& l) { l.SetData(1); }, {0x3D}},
        LineCase{"SetDataAnyNonzero", {}, [](Lines& l) { l.SetData(-7); }, {0x3D}},
        LineCase{"SetDataLow", [](Lines& l) { l.SetData(1); }, [](Lines& l) { l.SetData(0); }, {0x3C}},
        LineCase{"SetClock", {}, [](Lines& l) { l.SetClock(true), l.SetClock(false); }, {0x3E, 0x3C}},
        LineCase{"ClockPulseKeepsData", [](Lines& l) { l.SetData(1); }, [](Lines& l) { l.ClockPulse(); }, {0x3F, 0x3D}},
        LineCase{"VddOn", {}, [](Lines& l) { l.Vdd(true); }, {0x38}},
        LineCase{"VddOffTakesDataAndClockLow",
                 [](Lines& l) { l.Vdd(true), l.SetData(1), l.SetClock(true); },
                 [](Lines& l) { l.Vdd(false); },
                 {0x3F, 0x3E, 0x3C}},
        LineCase{"Vpp1", {}, [](Lines& l) { l.Vpp1(true), l.Vpp1(false); }, {0x34, 0x3C}},
        LineCase{"Vpp2", {}, [](Lines& l) { l.Vpp2(true), l.Vpp2(false); }, {0x2C, 0x3C}},
        LineCase{"Vpp3", {}, [](Lines& l) { l.Vpp3(true), l.Vpp3(false); }, {0x1C, 0x3C}},
        LineCase{"VppOffSwitchesAllThreeInOrder",
                 [](Lines& l) { l.Vpp1(true), l.Vpp2(true), l.Vpp3(true); },
                 [](Lines& l) { l.VppOn(false); },
                 {0x0C, 0x1C, 0x3C}},
        LineCase{"WriteBitClockedOne", {}, [](Lines& l) { l.WriteBitClocked(1); }, {0x3D, 0x3F, 0x3D}},
        LineCase{"WriteBitClockedZero",
                 [](Lines& l) { l.SetData(1); },
                 [](Lines& l) { l.WriteBitClocked(0); },
                 {0x3C, 0x3E, 0x3C}},
        // One ICSP bit: DATA moves with the rising clock edge, the falling edge follows.
        LineCase{"ClockBitOne", {}, [](Lines& l) { l.ClockBit(1); }, {0x3F, 0x3D}},
        LineCase{"ClockBitZero", [](Lines& l) { l.SetData(1); }, [](Lines& l) { l.ClockBit(0); }, {0x3E, 0x3C}},
        LineCase{"SwitchOffVppThenVdd",
                 [](Lines& l) { l.Vdd(true), l.Vpp2(true), l.SetData(1), l.SetClock(true); },
                 [](Lines& l) { l.SwitchOff(); },
                 {0x3B, 0x3C}}),
    [](const ::testing::TestParamInfo<LineCase>& c) { return c.param.name; });

TEST(Lines, ReadBitClockedReleasesSamplesWithClockHighAndDrivesLow) {
    for (const auto& [status, bit] : {std::pair<std::uint8_t, int>{0x40, 1}, {0xBF, 0}, {0xFF, 1}, {0x00, 0}}) {
        Fixture f;
        f.port.setStatus(status);
        EXPECT_EQ(f.lines.ReadBitClocked(), bit);
        EXPECT_EQ(f.port.values(), (Bytes{0x3D, 0x3F, 0x3D, 0x3C}));
        EXPECT_EQ(f.port.reads(), std::vector<std::uint16_t>{0x379});
    }
}

TEST(Lines, PortBaseMovesBothRegistersAndMustLieInTheIoSpace) {
    Fixture f;
    ASSERT_TRUE(f.lines.setPortBase(0x278));
    f.lines.SetData(1);
    (void)f.lines.DataIn();
    EXPECT_EQ(f.port.writes().back().address, 0x278);
    EXPECT_EQ(f.port.reads().back(), 0x279);

    // A PCI Express card high in the I/O space.
    ASSERT_TRUE(f.lines.setPortBase(0xD010));
    f.lines.SetData(0);
    (void)f.lines.DataIn();
    EXPECT_EQ(f.port.writes().back().address, 0xD010);
    EXPECT_EQ(f.port.reads().back(), 0xD011);

    EXPECT_TRUE(f.lines.setPortBase(0xFFFF));
    EXPECT_FALSE(f.lines.setPortBase(0x10000));
    EXPECT_EQ(f.lines.PortBase(), 0xFFFFu);
}

TEST(Lines, LastPortResultFollowsEveryCallAndFailedWritesStillMoveTheLatch) {
    Fixture f;
    f.lines.SetData(1);
    EXPECT_EQ(f.lines.LastPortResult(), 1);
    f.port.setResult(false);
    f.lines.Vdd(true);
    EXPECT_EQ(f.lines.LastPortResult(), 0);
    EXPECT_EQ(f.lines.PortLatch(), 0x39);
    f.port.setResult(true);
    (void)f.lines.DataIn();
    EXPECT_EQ(f.lines.LastPortResult(), 1);
}

// A failed status read is no answer: it reads high (released), whatever the driver left, and is
// counted with the failed writes and told to the failure handler.
TEST(Lines, FailedCallsAreCountedAndAFailedReadIsNoAcknowledge) {
    Fixture f;
    int told = 0;
    f.lines.setFailureHandler([&told] { ++told; });
    f.port.setStatus(0x00);
    EXPECT_EQ(f.lines.DataIn(), 0);
    f.port.setResult(false);
    EXPECT_EQ(f.lines.DataIn(), 1);
    f.lines.SetData(1);
    EXPECT_EQ(f.lines.PortFailures(), 2u);
    EXPECT_EQ(told, 2);
}

TEST(Lines, SwappedPortReceivesLaterWritesWithTheSameLatch) {
    Fixture f;
    f.lines.SetData(1);
    RecordingPort other;
    f.lines.setPort(other);
    f.lines.SetClock(true);
    EXPECT_EQ(f.port.values(), Bytes{0x3D});
    EXPECT_EQ(other.values(), Bytes{0x3F});
    EXPECT_EQ(&f.lines.port(), &other);
}

struct RouteCase {
    const char* name;
    int pins;
    Bytes expected;
};

TEST(Lines, VppOnRoutesByPackageAndNeverSwitchesALineOff) {
    const RouteCase cases[] = {
        {"12C508A", 8, {0x34}},
        {"16F676", 14, {0x34}},
        {"16F84A", 18, {0x34}},
        {"16F688", 20, {}},
        {"16C73", 28, {0x2C}},
        {"16F877", 40, {0x2C}},
        {"18F8720", 64, {0x2C}},
        {"14000", 28, {0x1C}},
        {"14000A", 28, {0x1C}},
        {"1400", 28, {0x2C}},
        // Wired to the ICSP connector: the 6-pin 10F parts as the small sockets, 80 pins as 64.
        {"10F200", 6, {0x34}},
        {"18F8621", 80, {0x2C}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.lines.setDevice(c.name, c.pins);
        f.lines.VppOn(true);
        EXPECT_EQ(f.port.values(), c.expected) << c.name;
    }
    // Already on: switching on again leaves other lines as they are.
    Fixture f;
    f.lines.setDevice("16F84", 18);
    f.lines.Vpp2(true);
    f.port.clear();
    f.lines.VppOn(true);
    EXPECT_EQ(f.port.values(), Bytes{0x24});
}

} // namespace
} // namespace vexor::hardware
