// SPDX-License-Identifier: GPL-3.0-or-later
// ICSP frames on the wire: command bits, data frames with and without parity, the waits
// inside transfers, read assembly and the erase sequences.
#include "protocols/frames.h"
#include "protocols/icsp.h"
#include "protocols/wire_log.h"

#include <gtest/gtest.h>

namespace vexor::protocols {
namespace {

using testing::Bus;
using testing::ExpectSegments;
using testing::Frame;
using testing::Seg;

TEST(BinToNum, ValuesOfTheCommandCodes) {
    for (const auto& [text, value] : {std::pair<const char*, int>{"011000", 24},
                                      {"010111", 23},
                                      {"001000", 8},
                                      {"001001", 9},
                                      {"001011", 11},
                                      {"", 0},
                                      {"1", 1},
                                      {"0001x1", 5}}) {
        EXPECT_EQ(BinToNum(text), value) << text;
    }
    EXPECT_EQ(NumToBin(0x4ABC), "00101010111100");
    EXPECT_EQ(NumToBin(BinToNum("010111")), "00000000010111");
}

TEST(Commands, SixBitsLeastSignificantFirst) {
    struct Case {
        const char* name;
        void (*send)(hardware::Lines&);
        const char* bits;
        int dataAfter;
    };
    const Case cases[] = {
        {"SendCommand(24)", [](hardware::Lines& l) { SendCommand(l, BinToNum("011000")); }, "000110", 0},
        {"SendCommand(23)", [](hardware::Lines& l) { SendCommand(l, 23); }, "111010", 0},
        {"SendCommand(7)", [](hardware::Lines& l) { SendCommand(l, 7); }, "111000", 0},
        {"SendCommand drops bits above 5", [](hardware::Lines& l) { SendCommand(l, 0x47); }, "111000", 0},
        {"SendCommandRelease(9)", [](hardware::Lines& l) { SendCommandRelease(l, 9); }, "100100", 1},
        {"IncrementAddress", [](hardware::Lines& l) { IncrementAddress(l); }, "011000", 0},
        {"BeginProgramming", [](hardware::Lines& l) { BeginProgramming(l); }, "000100", 0},
        {"EndProgramming", [](hardware::Lines& l) { EndProgramming(l); }, "011100", 0},
    };
    for (const auto& c : cases) {
        Bus bus;
        c.send(bus.lines);
        EXPECT_EQ(bus.wire.bitString(), c.bits) << c.name;
        EXPECT_EQ(bus.wire.latch() & 0x03, c.dataAfter) << c.name << ": CLOCK low, DATA as left";
    }
    // SendCommand leaves DATA at the last bit sent: 32 = 100000 ends high.
    Bus bus;
    SendCommand(bus.lines, 32);
    EXPECT_EQ(bus.wire.latch() & 0x01, 1);
}

TEST(Parity, AMakesTheOddBitsEvenAndBMakesTheEvenBitsOdd) {
    const auto ones = [](unsigned v) {
        int n = 0;
        for (; v; v >>= 1) n += static_cast<int>(v & 1u);
        return n;
    };
    for (unsigned w = 0; w < 0x4000; ++w) {
        const auto word = static_cast<std::uint16_t>(w);
        ASSERT_EQ((ones(w & 0x2AAA) + ParityA(word)) % 2, 0) << w;
        ASSERT_EQ((ones(w & 0x1555) + ParityB(word)) % 2, 1) << w;
    }
}

TEST(LoadData, FrameWaitsAndParity) {
    const IcspOptions plain{};
    const IcspOptions parity{.parityMode = true};
    struct Case {
        std::uint16_t word;
        IcspOptions options;
        std::string frame;
    };
    const Case cases[] = {
        {0x0ABC, plain, Frame(0x0ABC)},        {0x4ABC, plain, Frame(0x0ABC)}, // bits 14 and 15 dropped
        {0xFFFF, plain, Frame(0x3FFF)},        {0x3FFF, parity, Frame(0x3FFF, 1, 0)},
        {0x0000, parity, Frame(0x0000, 0, 1)}, {0x2AAA, parity, Frame(0x2AAA, 1, 1)},
    };
    for (const auto& c : cases) {
        Bus bus;
        LoadData(bus.lines, c.word, c.options);
        // TDLY (one read of the test clock) between command and frame, and after the frame.
        ExpectSegments(bus.wire, {{"010000"}, {c.frame, 1}});
        EXPECT_EQ(bus.wire.ticksAtEnd(), 1);
        EXPECT_EQ(bus.wire.latch() & 0x03, 0);
    }
}

TEST(LoadConfigurationAndLoadDataEE, TdlyAfterTheCommandAndParityOnlyOnConfiguration) {
    const IcspOptions parity{.parityMode = true};
    {
        Bus bus;
        LoadConfiguration(bus.lines, 0x3FFF, parity);
        ExpectSegments(bus.wire, {{"000000"}, {Frame(0x3FFF, 1, 0), 1}});
        EXPECT_EQ(bus.wire.ticksAtEnd(), 0);
    }
    {
        Bus bus;
        LoadConfiguration(bus.lines, 0x7123, {});
        ExpectSegments(bus.wire, {{"000000"}, {Frame(0x3123), 1}});
    }
    {
        Bus bus;
        LoadDataEE(bus.lines, 0x00A5);
        ExpectSegments(bus.wire, {{"110000"}, {Frame(0x00A5), 1}});
        EXPECT_EQ(bus.wire.ticksAtEnd(), 0);
        EXPECT_EQ(bus.wire.latch() & 0x03, 0);
    }
}

TEST(ReadData, AssemblesFirstBitAsBit0AndSamplesAfterTheFallingEdge) {
    struct Case {
        const char* name;
        IcspOptions options;
        int level; // steady return line, or -1 to play `pattern`
        unsigned pattern;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"high", {}, 1, 0, 0x3FFF},
        {"low", {}, 0, 0, 0x0000},
        {"pattern", {}, -1, 0x1A5C, 0x1A5C},
        {"parity clocks are not sampled", {.parityMode = true}, -1, 0x2C3B, 0x2C3B},
        {"12-bit core", {.core12 = true}, -1, 0x0ABC, 0x0ABC},
    };
    for (const auto& c : cases) {
        Bus bus;
        if (c.level >= 0)
            bus.wire.setLevel(c.level);
        else
            bus.wire.replyLsbFirst(c.pattern, 14);
        EXPECT_EQ(ReadData(bus.lines, c.options), c.expected) << c.name;

        const int parityClocks = c.options.parityMode ? 2 : 0;
        std::string bits = "001000";
        bits += std::string(static_cast<std::size_t>(1 + parityClocks + 14 + 1), '1'); // DATA released
        EXPECT_EQ(bus.wire.bitString(), bits) << c.name;
        const auto edges = bus.wire.edges();
        EXPECT_EQ(edges[6].ticksBefore, c.options.core12 ? 1 : 0) << c.name;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const bool sampled = k >= 7u + parityClocks && k < 21u + parityClocks;
            EXPECT_EQ(edges[k].readsAfter, sampled ? 1 : 0) << c.name << " edge " << k;
            EXPECT_TRUE(edges[k].readsClockLow) << c.name << " edge " << k;
        }
        EXPECT_EQ(bus.wire.latch() & 0x03, 0) << c.name;
    }
}

TEST(ReadDataEE, LowByteOfFourteenSamplesWithoutParityOrWait) {
    for (const auto& [level, pattern, expected] :
         {std::tuple<int, unsigned, int>{1, 0, 0xFF}, {0, 0, 0x00}, {-1, 0x3FA5, 0xA5}, {-1, 0x015A, 0x5A}}) {
        Bus bus;
        if (level >= 0)
            bus.wire.setLevel(level);
        else
            bus.wire.replyLsbFirst(pattern, 14);
        EXPECT_EQ(ReadDataEE(bus.lines), expected);
        EXPECT_EQ(bus.wire.bitString(), "101000" + std::string(16, '1'));
        const auto edges = bus.wire.edges();
        for (std::size_t k = 0; k < edges.size(); ++k) {
            EXPECT_EQ(edges[k].readsAfter, k >= 7 && k < 21 ? 1 : 0) << k;
            EXPECT_EQ(edges[k].ticksBefore, 0);
        }
    }
}

TEST(EraseSequences, CommandsAndWaits) {
    const IcspOptions parity{.parityMode = true};
    {
        Bus bus;
        BulkErase(bus.lines, {});
        ExpectSegments(bus.wire, {{"000000"}, {Frame(0x3FFF), 1}, {"100100"}, {"110100", 99}});
        EXPECT_EQ(bus.wire.ticksAtEnd(), 99);
    }
    {
        Bus bus;
        DisableCodeProtect(bus.lines, parity, 149);
        std::vector<Seg> expected{{"000000"}, {Frame(0x3FFF, 1, 0), 1}};
        for (int i = 0; i < 7; ++i) expected.push_back({"011000"});
        for (const auto& s : std::vector<Seg>{{"100000"}, {"111000"}, {"000100"}, {"100000", 149}, {"111000"}})
            expected.push_back(s);
        ExpectSegments(bus.wire, expected);
    }
}

} // namespace
} // namespace vexor::protocols
