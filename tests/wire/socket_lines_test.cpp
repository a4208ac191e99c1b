// SPDX-License-Identifier: GPL-3.0-or-later
// A capture whose wires have other names than the socket lines (a logic analyser's D0, D1, ...)
// is read through a channel map: the map's text is outside input and refused when malformed;
// the lines it names are taken from their wires (inverted when active low), the lines a
// capture does not hold get their defaults, and the three the checks cannot do without must
// be there.

#include <gtest/gtest.h>

#include <string>

#include "wire/channel_map.h"
#include "wire/socket_lines.h"
#include "wire/vcd_reader.h"

namespace vexor::wire {
namespace {

TEST(ChannelMap, ReadsLinesWiresAndActiveLowAndRefusesTheRest) {
    ChannelMap map;
    std::string error;
    ASSERT_TRUE(ParseChannelMap("data=D0,clock=D1,vdd=D2:low,vpp=D3", map, error)) << error;
    ASSERT_EQ(map.lines.size(), 4u);
    EXPECT_EQ(map.lines.at("clock").name, "D1");
    EXPECT_TRUE(map.lines.at("vdd").activeLow);
    EXPECT_FALSE(map.lines.at("data").activeLow);
    EXPECT_EQ(map.lines.at("vpp1").name, "D3") << "vpp is the first VPP line";

    const std::string overlong(ChannelMap::MaxName + 1, 'w');
    const std::string bad[] = {
        "",
        "data",
        "data=",
        "=D0",
        "pgc=D0",
        "data=D0,data=D1",
        "vpp=D3,vpp1=D4",
        "data=D0:hi",
        "data=D0,",
        ",data=D0",
        "data=D 0",
        "data=:low",
        "data=" + overlong,
        std::string(ChannelMap::MaxText + 1, 'x'),
    };
    for (const auto& text : bad) {
        map.lines.emplace("stale", ChannelMap::Wire{});
        error.clear();
        EXPECT_FALSE(ParseChannelMap(text, map, error)) << text;
        EXPECT_NE(error, "") << text;
        EXPECT_TRUE(map.lines.empty()) << text;
    }
}

// A capture of four wires: D0 the bus, D1 the clock, D2 the port's active-low supply switch,
// D3 a VPP line.
const std::string Capture = "$timescale 1 us $end\n$var wire 1 ! D0 $end\n$var wire 1 \" D1 $end\n"
                            "$var wire 1 # D2 $end\n$var wire 1 $ D3 $end\n$enddefinitions $end\n"
                            "#0 0! 0\" 1# 0$\n#5 0#\n#9 1$ 1!\n#12 1\"\n";

TEST(SocketLines, TakesMappedWiresAndDefaultsTheLinesACaptureLacks) {
    ChannelMap map;
    std::string error;
    ASSERT_TRUE(ParseChannelMap("data=D0,clock=D1,vdd=D2:low,vpp1=D3", map, error)) << error;
    const SocketTrace s = ToSocket(ReadVcd(Capture), map);
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.lines.size(), 4u);
    EXPECT_FALSE(s.lines[0].vdd) << "the switch high is the supply off";
    EXPECT_TRUE(s.lines[1].vdd);
    EXPECT_EQ(s.lines[2].vpp, 1);
    EXPECT_TRUE(s.lines[2].data);
    EXPECT_TRUE(s.lines[3].clock);
    // The defaults: the bus for the host's output, VPP2-3 off, the step line high, 5.0 V.
    EXPECT_EQ(s.defaulted, (std::vector<std::string>{"data_out", "vpp2", "vpp3", "step", "level"}));
    EXPECT_FALSE(s.lines[2].hostApart);
    EXPECT_TRUE(s.lines[2].dataOut);
    EXPECT_TRUE(s.lines[0].step);
    EXPECT_NEAR(s.lines[1].volts(), 5.0, 0.05);
}

TEST(SocketLines, RefusesACaptureWithoutTheLinesTheChecksNeed) {
    const auto socket = [](const std::string& text, const std::string& mapText) {
        ChannelMap map;
        std::string error;
        if (!mapText.empty()) {
            EXPECT_TRUE(ParseChannelMap(mapText, map, error)) << error;
        }
        return ToSocket(ReadVcd(text), map).error;
    };
    EXPECT_EQ(socket(Capture, ""), "the trace has no wire data");
    EXPECT_EQ(socket(Capture, "data=D0,clock=D1"), "the trace has no wire vdd");
    EXPECT_EQ(socket(Capture, "data=D0,clock=D1,vdd=D7"), "the trace has no wire D7 (given for vdd)");
    const std::string someLevels = "$var wire 1 ! data $end\n$var wire 1 \" clock $end\n$var wire 1 # vdd $end\n"
                                   "$var wire 1 $ level0 $end\n$enddefinitions $end\n#0 0!\n";
    EXPECT_EQ(socket(someLevels, ""), "the trace holds some of the level wires but not all eight");
    EXPECT_EQ(socket("garbage", ""), ReadVcd("garbage").error) << "the reader's own error passes through";
}

} // namespace
} // namespace vexor::wire
