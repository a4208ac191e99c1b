// SPDX-License-Identifier: GPL-3.0-or-later
// The 24-series EEPROM model driven by hand-written I2C sequences from the parts' data sheets,
// in the programmer's socket (A2 high, A1 and A0 low, WP low).

#include "sim/eeprom24_chip.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "eeprom24_test_driver.h"

namespace vexor::sim {
namespace {

using test::I2cDriver;

constexpr std::uint64_t kMs = 1'000'000;

std::unique_ptr<Chip> makeChip(const std::string& name, const FaultSpec& faults = {}) {
    auto chip = makeEeprom24Chip(name, 1, faults);
    EXPECT_NE(chip, nullptr) << name;
    return chip;
}

FaultSpec parse(std::initializer_list<const char*> texts) {
    FaultSpec faults;
    std::string error;
    for (const char* t : texts) EXPECT_TRUE(parseFault(t, faults, error)) << error;
    return faults;
}

// Polls with start + write control byte until acknowledged; returns the time it took.
std::uint64_t pollUntilReady(I2cDriver& d, std::uint8_t control, std::uint64_t limitNs = 50 * kMs) {
    const std::uint64_t t0 = d.now();
    while (d.now() - t0 < limitNs) {
        if (d.send({control})) {
            d.stop();
            return d.now() - t0;
        }
    }
    return limitNs;
}

TEST(Eeprom24Parts, TableIsConsistent) {
    std::set<std::string_view> names;
    for (const Eeprom24Part& p : eeprom24Parts()) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_TRUE(names.insert(p.name).second);
        EXPECT_TRUE(std::has_single_bit(p.bytes));
        EXPECT_TRUE(std::has_single_bit(p.pageBytes));
        EXPECT_TRUE(std::has_single_bit(p.readSpanBytes) && p.readSpanBytes <= p.bytes);
        EXPECT_EQ(p.selectValue & ~p.selectMask, 0);
        EXPECT_EQ(p.selectMask & p.blockMask, 0);
        EXPECT_EQ((p.selectMask | p.blockMask) & ~0x0E, 0);
        // The word address bytes and the block bits together reach exactly the whole array.
        const std::uint32_t reach =
            p.blockMask != 0 ? (1u << p.blockShift) << std::popcount(p.blockMask) : (1u << (8 * p.addressBytes));
        EXPECT_GE(reach, p.bytes);
        EXPECT_EQ(p.addressBytes, p.bytes > 2048 ? 2u : 1u);
        auto chip = makeEeprom24Chip(std::string(p.name), 0, {});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->vppRoute(), VppRoute::None);
    }
    EXPECT_EQ(makeEeprom24Chip("18F452", 0, {}), nullptr);
}

TEST(Eeprom24Chip, AcknowledgesOnlyControlBytesMatchingItsSelectPinsAndBlocks) {
    struct Case {
        const char* name;
        std::set<unsigned> acknowledged; // write control bytes
    };
    const std::vector<Case> cases = {
        {"24C01", {0xA8}},
        {"24C02", {0xA8}},
        {"24C04", {0xA8, 0xAA}},
        {"24C08", {0xA8, 0xAA, 0xAC, 0xAE}},
        {"24C16", {0xA0, 0xA2, 0xA4, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE}},
        {"24C32", {0xA8}},
        {"24C64", {0xA8}},
        {"24C128", {0xA8}},
        {"24C256", {0xA8}},
        {"AT24C256", {0xA0}},
        {"ST24256", {0xA0}},
        {"24LC515", {0xA0, 0xA8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chip = makeChip(c.name);
        I2cDriver d(*chip);
        d.powerUp();
        for (unsigned control = 0xA0; control <= 0xAE; control += 2) {
            EXPECT_EQ(d.send({static_cast<std::uint8_t>(control)}), c.acknowledged.count(control) == 1)
                << std::hex << control;
            d.stop();
        }
        EXPECT_FALSE(d.send({0xB8})); // another device type
        d.stop();
    }
}

TEST(Eeprom24Chip, BlockBitsInTheControlByteAreAddressBits) {
    struct Case {
        const char* name;
        std::uint32_t address;
        std::vector<std::uint8_t> header; // control byte and word address bytes
    };
    const std::vector<Case> cases = {
        {"24C04", 0x1A5, {0xAA, 0xA5}},          {"24C08", 0x3C0, {0xAE, 0xC0}},
        {"24C16", 0x7FF, {0xAE, 0xFF}},          {"24C16", 0x2A5, {0xA4, 0xA5}},
        {"24LC515", 0x8000, {0xA8, 0x00, 0x00}}, {"24LC515", 0x7FFF, {0xA0, 0x7F, 0xFF}},
        {"24LC515", 0x4123, {0xA0, 0xC1, 0x23}}, // bit 15 of the word address is not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.address));
        auto chip = makeChip(c.name);
        I2cDriver d(*chip);
        d.powerUp();
        d.start();
        for (std::uint8_t b : c.header) ASSERT_TRUE(d.writeByte(b));
        ASSERT_TRUE(d.writeByte(0x5C));
        d.stop();
        pollUntilReady(d, c.header[0]);
        EXPECT_EQ(chip->exportMemory().at(c.address), 0x5C);
        // Random read: the same header, a repeated start and the read control byte.
        d.start();
        for (std::uint8_t b : c.header) d.writeByte(b);
        ASSERT_TRUE(d.send({static_cast<std::uint8_t>(c.header[0] | 1)}));
        EXPECT_EQ(d.readSequential(1), std::vector<std::uint8_t>{0x5C});
    }
}

TEST(Eeprom24Chip, PageWriteWrapsInsideThePage) {
    auto chip = makeChip("24C02"); // 8-byte pages
    I2cDriver d(*chip);
    d.powerUp();
    d.start();
    ASSERT_TRUE(d.writeByte(0xA8));
    ASSERT_TRUE(d.writeByte(0x06));
    for (std::uint8_t v = 0; v < 10; ++v) ASSERT_TRUE(d.writeByte(v));
    d.stop();
    pollUntilReady(d, 0xA8);
    const ByteMap m = chip->exportMemory();
    const std::vector<std::uint8_t> page = {m.at(0), m.at(1), m.at(2), m.at(3), m.at(4), m.at(5), m.at(6), m.at(7)};
    EXPECT_EQ(page, (std::vector<std::uint8_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m.at(8), 0xFF);
    // The address counter stays in the page too: a current-address read goes on after the
    // last byte loaded.
    ASSERT_TRUE(d.send({0xA9}));
    EXPECT_EQ(d.readSequential(1), std::vector<std::uint8_t>{2});
}

TEST(Eeprom24Chip, NothingIsAcknowledgedDuringTheWriteCycle) {
    struct Case {
        const char* name;
        std::uint8_t control;
        std::uint64_t cycleNs;
    };
    for (const Case c : {Case{"24C256", 0xA8, 5 * kMs}, Case{"ST24256", 0xA0, 10 * kMs}}) {
        SCOPED_TRACE(c.name);
        auto chip = makeChip(c.name);
        I2cDriver d(*chip);
        d.powerUp();
        ASSERT_TRUE(d.send({c.control, 0x01, 0x00, 0x42}));
        d.stop();
        const std::uint64_t stopped = d.now();
        // A random read during the cycle is not answered and the old contents stay.
        d.wait(kMs);
        EXPECT_FALSE(d.send({c.control, 0x01, 0x00}));
        EXPECT_EQ(chip->exportMemory().at(0x100), 0xFF);
        pollUntilReady(d, c.control);
        const std::uint64_t sinceStop = d.now() - stopped;
        EXPECT_GE(sinceStop, c.cycleNs);
        EXPECT_LT(sinceStop, c.cycleNs + kMs);
        EXPECT_EQ(chip->exportMemory().at(0x100), 0x42);
    }
}

TEST(Eeprom24Chip, PowerLossCutsARunningWriteCycleOff) {
    struct Case {
        std::uint64_t offAfterNs;
        std::uint8_t stored;
    };
    for (const Case c : {Case{2 * kMs, 0xFF}, Case{6 * kMs, 0x42}}) {
        SCOPED_TRACE(c.offAfterNs);
        auto chip = makeChip("24C08");
        I2cDriver d(*chip);
        d.powerUp();
        ASSERT_TRUE(d.send({0xAC, 0x10, 0x42}));
        d.stop();
        d.pins().vdd = 0.0; // the next pin event is the supply going off
        d.wait(c.offAfterNs);
        EXPECT_EQ(chip->exportMemory().at(0x210), c.stored);
    }
}

TEST(Eeprom24Chip, OnlyAStopAfterADataByteStartsAWriteCycle) {
    auto chip = makeChip("24C64");
    I2cDriver d(*chip);
    d.powerUp();
    // Control and address only, then stop: sets the address counter, no cycle.
    ASSERT_TRUE(d.send({0xA8, 0x00, 0x10}));
    d.stop();
    EXPECT_TRUE(d.send({0xA8}));
    d.stop();
    // Data then a repeated start: the loaded byte is dropped and no cycle runs.
    ASSERT_TRUE(d.send({0xA8, 0x00, 0x10, 0x99}));
    ASSERT_TRUE(d.send({0xA9}));
    EXPECT_EQ(d.readSequential(1), std::vector<std::uint8_t>{0xFF});
    EXPECT_EQ(chip->exportMemory().at(0x10), 0xFF);
}

TEST(Eeprom24Chip, SequentialReadsRollOverByThePartsRule) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> header; // write control and word address of the first byte
        std::vector<std::uint32_t> addresses;
    };
    const std::vector<Case> cases = {
        {"24C02", {0xA8, 0xFE}, {0xFE, 0xFF, 0x00, 0x01}}, {"24C16", {0xAE, 0xFF}, {0x7FF, 0x000, 0x001}},
        {"24C16", {0xA2, 0xFF}, {0x1FF, 0x200}}, // across a block
        {"24C256", {0xA8, 0x7F, 0xFF}, {0x7FFF, 0x0000}},  {"24LC515", {0xA0, 0x7F, 0xFF}, {0x7FFF, 0x0000}},
        {"24LC515", {0xA8, 0xFF, 0xFF}, {0xFFFF, 0x8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chip = makeChip(c.name);
        ByteMap content;
        for (std::uint32_t a : c.addresses) content[a] = static_cast<std::uint8_t>(a * 7 + 1);
        chip->importMemory(content);
        I2cDriver d(*chip);
        d.powerUp();
        d.start();
        for (std::uint8_t b : c.header) ASSERT_TRUE(d.writeByte(b));
        ASSERT_TRUE(d.send({static_cast<std::uint8_t>(c.header[0] | 1)}));
        std::vector<std::uint8_t> expected;
        for (std::uint32_t a : c.addresses) expected.push_back(static_cast<std::uint8_t>(a * 7 + 1));
        EXPECT_EQ(d.readSequential(static_cast<unsigned>(c.addresses.size())), expected);
        // A current-address read goes on after the last byte read.
        const std::uint32_t next = c.addresses.back() + 1;
        ASSERT_TRUE(d.send({static_cast<std::uint8_t>(c.header[0] | 1)}));
        EXPECT_EQ(d.readSequential(1), std::vector<std::uint8_t>{chip->exportMemory().at(next)});
    }
}

TEST(Eeprom24Chip, AfterAMasterAcknowledgeTheChipDrivesTheNextByteAndMissesAStop) {
    auto chip = makeChip("24C02");
    chip->importMemory({{0x40, 0xFF}, {0x41, 0x3C}}); // the byte after the one read starts with a 0
    I2cDriver d(*chip);
    d.powerUp();
    ASSERT_TRUE(d.send({0xA8, 0x40}));
    ASSERT_TRUE(d.send({0xA9}));
    EXPECT_EQ(d.readByte(true), 0xFF);
    d.stop(); // SDA cannot rise: the chip holds bit 7 of 0x3C
    EXPECT_TRUE(chip->pullsDataLow());
    // The clock of that "stop" shifted bit 7 out; the read goes on and only a missing master
    // acknowledge ends it. Then a start is seen again.
    EXPECT_EQ(d.readByte(false), 0x3C);
    d.stop();
    EXPECT_TRUE(d.send({0xA8}));
    d.stop();
}

TEST(Eeprom24Chip, The515AcknowledgesTheOtherBlockDuringAWrite) {
    auto chip = makeChip("24LC515");
    I2cDriver d(*chip);
    d.powerUp();
    ASSERT_TRUE(d.send({0xA8, 0x00, 0x00, 0x11}));
    d.stop();
    EXPECT_TRUE(d.send({0xA0})); // the wrong block says ready at once
    d.stop();
    EXPECT_FALSE(d.send({0xA8}));
    d.stop();
    EXPECT_GE(pollUntilReady(d, 0xA8), 4 * kMs);
    EXPECT_EQ(chip->exportMemory().at(0x8000), 0x11);
}

TEST(Eeprom24Chip, StopsAcknowledgingAtTheFaultAddress) {
    auto chip = makeChip("24C02", parse({"eeprom-nack:0x12"}));
    I2cDriver d(*chip);
    d.powerUp();
    d.start();
    ASSERT_TRUE(d.writeByte(0xA8));
    ASSERT_TRUE(d.writeByte(0x10));
    EXPECT_TRUE(d.writeByte(0xA0));
    EXPECT_TRUE(d.writeByte(0xA1));
    EXPECT_FALSE(d.writeByte(0xA2));
    EXPECT_FALSE(d.writeByte(0xA3));
    d.stop();
    pollUntilReady(d, 0xA8);
    const ByteMap m = chip->exportMemory();
    EXPECT_EQ(m.at(0x10), 0xA0);
    EXPECT_EQ(m.at(0x11), 0xA1);
    EXPECT_EQ(m.at(0x12), 0xFF);
    EXPECT_EQ(m.at(0x13), 0xFF);
}

TEST(Eeprom24Chip, AWriteCycleThatNeverEndsUntilPowerIsRemoved) {
    auto chip = makeChip("24C32", parse({"eeprom-busy"}));
    I2cDriver d(*chip);
    d.powerUp();
    ASSERT_TRUE(d.send({0xA8, 0x00, 0x00, 0x55}));
    d.stop();
    EXPECT_EQ(pollUntilReady(d, 0xA8, 600 * kMs), 600 * kMs);
    d.pins().vdd = 0.0;
    d.wait(kMs);
    d.powerUp();
    EXPECT_TRUE(d.send({0xA8}));
    d.stop();
    EXPECT_EQ(chip->exportMemory().at(0), 0xFF);
}

TEST(Eeprom24Chip, DoesNotAnswerBelowItsMinimumSupply) {
    auto chip = makeChip("24C16");
    I2cDriver d(*chip);
    d.powerUp(2.0);
    EXPECT_FALSE(d.send({0xA0}));
    d.stop();
    d.pins().vdd = 5.0;
    d.wait(kMs);
    EXPECT_TRUE(d.send({0xA0}));
    d.stop();
}

TEST(Eeprom24Chip, CellFaultsShowInReads) {
    auto chip = makeChip("24C02", parse({"stuck-bit:20:7:0", "weak-cell:21:below:4.0", "hard-word:22"}));
    I2cDriver d(*chip);
    d.powerUp();
    ASSERT_TRUE(d.send({0xA8, 0x20, 0xF0, 0xF0, 0xF0}));
    d.stop();
    pollUntilReady(d, 0xA8);
    ASSERT_TRUE(d.send({0xA8, 0x20}));
    ASSERT_TRUE(d.send({0xA9}));
    EXPECT_EQ(d.readSequential(3), (std::vector<std::uint8_t>{0x70, 0xF0, 0xFF}));
    d.pins().vdd = 3.0;
    ASSERT_TRUE(d.send({0xA8, 0x21}));
    ASSERT_TRUE(d.send({0xA9}));
    EXPECT_EQ(d.readSequential(1), std::vector<std::uint8_t>{0xF1});
}

TEST(Eeprom24Chip, RandomBusActivityStaysInsideTheArrays) {
    for (const Eeprom24Part& p : eeprom24Parts()) {
        SCOPED_TRACE(std::string(p.name));
        auto chip = makeChip(std::string(p.name), parse({"eeprom-nack:5", "stuck-bit:7:3:1"}));
        std::mt19937 random(static_cast<unsigned>(p.bytes));
        Pins pins;
        std::uint64_t now = 0;
        for (int i = 0; i < 200'000; ++i) {
            const auto r = static_cast<unsigned>(random());
            pins.data = (r & 1) != 0;
            pins.clock = (r & 2) != 0;
            pins.vdd = (r & 0x3F0) == 0 ? 1.0 : 5.0;
            now += (r >> 16) % 64 == 0 ? 3 * kMs : 1000;
            chip->update(now, pins);
        }
        EXPECT_EQ(chip->exportMemory().size(), p.bytes);
    }
}

TEST(Eeprom24Chip, MemoryRoundTripsThroughExportAndImport) {
    auto chip = makeChip("24LC515");
    const ByteMap in = {{0x0000, 0x01}, {0x7FFF, 0x02}, {0x8000, 0x03}, {0xFFFF, 0x04}, {0x10000, 0x05}};
    chip->importMemory(in);
    const ByteMap out = chip->exportMemory();
    EXPECT_EQ(out.size(), 0x10000u);
    EXPECT_EQ(out.at(0x7FFF), 0x02);
    EXPECT_EQ(out.at(0xFFFF), 0x04);
    EXPECT_EQ(out.at(0x1234), 0xFF);
    auto copy = makeChip("24LC515");
    copy->importMemory(out);
    EXPECT_EQ(copy->exportMemory(), out);
}

} // namespace
} // namespace vexor::sim
