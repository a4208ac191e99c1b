// SPDX-License-Identifier: GPL-3.0-or-later
// The I2C conditions and byte transfers, control and address bytes of every named EEPROM,
// and the four transactions as the bus sees them.
#include "protocols/eeprom_addressing.h"
#include "protocols/i2c_bus.h"
#include "protocols/wire_log.h"

#include <gtest/gtest.h>

namespace vexor::protocols {
namespace {

using testing::Bus;
using Bytes = std::vector<std::uint8_t>;

std::vector<std::uint8_t> writes(const testing::WireLog& wire) {
    std::vector<std::uint8_t> out;
    for (const auto& e : wire.events())
        if (e.kind == testing::WireLog::Kind::Write) out.push_back(e.latch);
    return out;
}

TEST(I2CConditions, StartAndStopBytesWithTheConditionWaitInside) {
    Bus bus;
    I2CStart(bus.lines);
    EXPECT_EQ(writes(bus.wire), (Bytes{0x3D, 0x3F, 0x3E, 0x3C}));
    EXPECT_EQ(bus.wire.i2c(), "S");
    bus.wire.clear();
    I2CStop(bus.lines);
    EXPECT_EQ(writes(bus.wire), (Bytes{0x3C, 0x3C, 0x3E, 0x3F}));
    EXPECT_EQ(bus.wire.i2c(), "P");
    int ticks = 0;
    for (const auto& e : bus.wire.events()) ticks += e.kind == testing::WireLog::Kind::Tick;
    EXPECT_EQ(ticks, 1);
}

TEST(I2CWriteByte, MostSignificantFirstThenTheAcknowledgeClock) {
    for (const int ack : {0, 1}) {
        Bus bus;
        bus.wire.reply({ack});
        EXPECT_EQ(I2CWriteByte(bus.lines, 0x1A5), ack); // only the low byte goes out
        EXPECT_EQ(bus.wire.i2c(), "A51");
        const auto edges = bus.wire.edges();
        ASSERT_EQ(edges.size(), 9u);
        EXPECT_EQ(edges[8].readsAfter, 1);
        EXPECT_FALSE(edges[8].readsClockLow) << "sampled with the clock high";
        EXPECT_EQ(bus.wire.latch() & 0x03, 0) << "DATA driven low again after the ninth clock";
    }
}

TEST(I2CReadByte, EightSamplesMostSignificantFirstThenTheMasterAck) {
    Bus bus;
    bus.wire.reply({1, 0, 1, 1, 0, 1, 0, 0});
    EXPECT_EQ(I2CReadByte(bus.lines), 0xB4);
    I2CAck(bus.lines);
    EXPECT_EQ(bus.wire.i2c(), "FF0");
    Bus last;
    last.wire.reply({1, 0, 1, 1, 0, 1, 0, 0});
    EXPECT_EQ(I2CReadByte(last.lines), 0xB4);
    I2CNack(last.lines);
    EXPECT_EQ(last.wire.i2c(), "FF1") << "the last byte of a read: SDA released on the ninth clock";
}

TEST(ControlByte, EveryNamedDevice) {
    struct Case {
        const char* name;
        std::uint32_t address;
        std::uint8_t write, read;
        std::uint32_t adjusted;
    };
    const Case cases[] = {
        {"24C02", 0x0FF, 0xA8, 0xA9, 0x0FF},
        {"24C04", 0x1A5, 0xAA, 0xAB, 0x1A5},
        {"24C04", 0x0A5, 0xA8, 0xA9, 0x0A5},
        {"24C08", 0x3FF, 0xAE, 0xAF, 0x3FF},
        {"24C08", 0x200, 0xAC, 0xAD, 0x200},
        {"24C16", 0x7FF, 0xAE, 0xAF, 0x7FF},
        {"24C16", 0x000, 0xA0, 0xA1, 0x000},
        {"24C16", 0x500, 0xAA, 0xAB, 0x500},
        {"AT24C256", 0x1234, 0xA0, 0xA1, 0x1234},
        {"ST24256", 0x7FFF, 0xA0, 0xA1, 0x7FFF},
        {"24LC515", 0x7FFF, 0xA0, 0xA1, 0x7FFF},
        {"24LC515", 0x8000, 0xA8, 0xA9, 0x0000},
        {"24LC515", 0xFFFF, 0xA8, 0xA9, 0x7FFF},
        {"24C64", 0x1FFF, 0xA8, 0xA9, 0x1FFF},
        {"24C64", 0x8001, 0xA8, 0xA9, 0x0001},
        {"at24c256", 0x1234, 0xA8, 0xA9, 0x1234}, // names are case-sensitive
        // The makers' other spellings address as the part they spell.
        {"24LC04B", 0x1A5, 0xAA, 0xAB, 0x1A5},
        {"24AA08", 0x3FF, 0xAE, 0xAF, 0x3FF},
        {"24LC16B", 0x500, 0xAA, 0xAB, 0x500},
        {"24AA16", 0x7FF, 0xAE, 0xAF, 0x7FF},
        {"24AA515", 0x7FFF, 0xA0, 0xA1, 0x7FFF},
        {"24AA515", 0x8000, 0xA8, 0xA9, 0x0000},
        {"24LC256", 0x7FFF, 0xA8, 0xA9, 0x7FFF},
        {"24LC02B", 0x0FF, 0xA8, 0xA9, 0x0FF},
    };
    for (const auto& c : cases) {
        const auto w = ControlByte(c.name, c.address, false);
        const auto r = ControlByte(c.name, c.address, true);
        EXPECT_EQ(w.control, c.write) << c.name << " " << std::hex << c.address;
        EXPECT_EQ(r.control, c.read) << c.name << " " << std::hex << c.address;
        EXPECT_EQ(w.address, c.adjusted) << c.name << " " << std::hex << c.address;
        EXPECT_EQ(r.address, c.adjusted);
    }
}

TEST(AddressBytes, OneUpTo7FFhTwoAbove) {
    EXPECT_EQ(AddressBytes(0x1FF, 0x1A5), Bytes{0xA5});
    EXPECT_EQ(AddressBytes(0x7FF, 0x7FF), Bytes{0xFF});
    EXPECT_EQ(AddressBytes(0x800, 0x7FF), (Bytes{0x07, 0xFF}));
    EXPECT_EQ(AddressBytes(0x7FFF, 0x1234), (Bytes{0x12, 0x34}));
    EXPECT_EQ(AddressBytes(0xFFFF, 0x0000), (Bytes{0x00, 0x00}));
}

TEST(EEPTransactions, AsTheBusSeesThem) {
    struct Case {
        protocols::EepromTarget target;
        std::uint32_t address;
        const char* write; // EEPBeginWrite(address, 5Ah)
        const char* read;  // EEPRandomRead(address): the byte, no ninth clock
    };
    const Case cases[] = {
        {{"24C04", 0x1FF}, 0x1A5, "S AA1 A51 5A1", "S AA1 A51 S AB1 11111111"},
        {{"24C16", 0x7FF}, 0x7FF, "S AE1 FF1 5A1", "S AE1 FF1 S AF1 11111111"},
        {{"24LC515", 0xFFFF}, 0x8000, "S A81 001 001 5A1", "S A81 001 001 S A91 11111111"},
        {{"24LC515", 0xFFFF}, 0x7FFF, "S A01 7F1 FF1 5A1", "S A01 7F1 FF1 S A11 11111111"},
        {{"AT24C256", 0x7FFF}, 0x1234, "S A01 121 341 5A1", "S A01 121 341 S A11 11111111"},
    };
    for (const auto& c : cases) {
        Bus write;
        write.wire.setLevel(0); // acknowledged throughout
        EXPECT_EQ(EEPBeginWrite(write.lines, c.target, c.address, 0x5A), 0);
        EXPECT_EQ(write.wire.i2c(), c.write) << c.target.deviceName;

        Bus read;
        read.wire.reply({0, 0, 0});
        if (c.target.lastProgramAddress > 0x7FF) read.wire.reply({0});
        read.wire.reply({0, 1, 1, 0, 0, 0, 1, 1}); // the byte, most significant first
        EXPECT_EQ(EEPRandomRead(read.lines, c.target, c.address), 0x63) << c.target.deviceName;
        EXPECT_EQ(read.wire.i2c(), c.read) << c.target.deviceName;
    }
}

TEST(EEPTransactions, BeginWriteOrsTheAcknowledgesAndSendByteReturnsItsOwn) {
    Bus bus;
    bus.wire.reply({0, 0, 1, 0});
    EXPECT_EQ(EEPBeginWrite(bus.lines, {"AT24C256", 0x7FFF}, 0x10, 0x00), 1);
    bus.wire.reply({0});
    EXPECT_EQ(EEPSendByte(bus.lines, 0x11), 0);
    EXPECT_EQ(EEPSendByte(bus.lines, 0x12), 1) << "an absent EEPROM never acknowledges";
    EXPECT_EQ(bus.wire.i2c(), "S A01 001 101 001 111 121");
}

TEST(EEPAckPoll, ReadyDeviceAnswersAfterOneControlByte) {
    for (const auto& [name, address, bus] :
         {std::tuple<const char*, std::uint32_t, const char*>{"24C16", 0x7FF, "S A81 P"},
          {"24LC515", 0x100, "S A01 P"},
          {"24LC515", 0x8100, "S A81 P"},
          {"ST24256", 0, "S A01 P"},
          {"24C02", 0, "S A81 P"}}) {
        Bus b;
        b.wire.reply({0});
        EXPECT_EQ(EEPAckPoll(b.lines, {name, 0xFFFF}, address), 0) << name;
        EXPECT_EQ(b.wire.i2c(), bus) << name;
    }
}

TEST(EEPAckPoll, GivesUpJustOver500msLater) {
    Bus bus;
    bus.wire.msEvery(3);
    const std::uint32_t start = bus.wire.now();
    EXPECT_EQ(EEPAckPoll(bus.lines, {"24C02", 0xFF}, 0), 1);
    const std::uint32_t waited = bus.wire.now() - start;
    EXPECT_GT(waited, 500u);
    EXPECT_LE(waited, 502u);

    Bus late; // busy for a while, then ready
    late.wire.msEvery(1);
    std::vector<int> replies(100, 1);
    replies.push_back(0);
    late.wire.reply(replies);
    EXPECT_EQ(EEPAckPoll(late.lines, {"24C02", 0xFF}, 0), 0);
}

} // namespace
} // namespace vexor::protocols
