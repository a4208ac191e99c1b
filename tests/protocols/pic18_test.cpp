// SPDX-License-Identifier: GPL-3.0-or-later
// PIC18 command and operand bits, the released byte transfer and byte reads.
#include "protocols/pic18.h"
#include "protocols/wire_log.h"

#include <gtest/gtest.h>

namespace vexor::protocols {
namespace {

using testing::Bus;

TEST(SendCommand4, FourBitsLeastSignificantFirst) {
    for (const auto& [value, bits, dataAfter] : {std::tuple<std::uint16_t, const char*, int>{13, "1011", 1},
                                                 {9, "1001", 1},
                                                 {0, "0000", 0},
                                                 {15, "1111", 1},
                                                 {12, "0011", 1},
                                                 {0x1E, "0111", 1}}) {
        Bus bus;
        SendCommand4(bus.lines, value);
        EXPECT_EQ(bus.wire.bitString(), bits) << value;
        EXPECT_EQ(bus.wire.latch() & 0x01, dataAfter) << value << ": DATA left at the last bit";
    }
}

TEST(SendPayload16, LowByteFirstAndDataLeftLow) {
    Bus bus;
    SendPayload16(bus.lines, 0x6EF8);
    EXPECT_EQ(bus.wire.bitString(), "0001111101110110");
    EXPECT_EQ(bus.wire.latch() & 0x03, 0);

    Bus high;
    SendPayload16(high.lines, 0x1FFFF); // bits above 15 are not sent
    EXPECT_EQ(high.wire.bitString(), std::string(16, '1'));
    EXPECT_EQ(high.wire.latch() & 0x01, 0);
}

TEST(SendByteRelease, TwoCallsMakeTheOperandLowByteFirst) {
    Bus bytes;
    SendByteRelease(bytes.lines, 0x0E);
    EXPECT_EQ(bytes.wire.latch() & 0x01, 1) << "released";
    SendByteRelease(bytes.lines, 0x12);
    Bus word;
    SendPayload16(word.lines, 0x120E);
    EXPECT_EQ(bytes.wire.bitString(), word.wire.bitString());
    EXPECT_EQ(bytes.wire.latch() & 0x01, 1);
}

TEST(ReadByte, FirstBitReceivedIsBit0) {
    for (const auto& [level, pattern, expected] :
         {std::tuple<int, unsigned, int>{1, 0, 0xFF}, {0, 0, 0x00}, {-1, 0xA5, 0xA5}, {-1, 0x01, 0x01}}) {
        Bus bus;
        if (level >= 0)
            bus.wire.setLevel(level);
        else
            bus.wire.replyLsbFirst(pattern, 8);
        // A table read as the device operations make it: command 9, eight low clocks, release.
        SendCommand4(bus.lines, 9);
        SendByteRelease(bus.lines, 0);
        bus.lines.SetData(1);
        EXPECT_EQ(ReadByte(bus.lines), expected);
        EXPECT_EQ(bus.wire.bitString(), "1001" + std::string(8, '0') + std::string(8, '1'));
        const auto edges = bus.wire.edges();
        for (std::size_t k = 0; k < edges.size(); ++k) {
            EXPECT_EQ(edges[k].readsAfter, k >= 12 ? 1 : 0) << k;
            EXPECT_TRUE(edges[k].readsClockLow) << k;
        }
    }
}

} // namespace
} // namespace vexor::protocols
