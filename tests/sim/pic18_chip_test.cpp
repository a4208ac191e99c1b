// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 model driven bit by bit with the command sequences of the PIC18FXX2/XX8
// programming document.

#include "sim/pic18_chip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "pic18_test_driver.h"

namespace vexor::sim {
namespace {

using test::Pic18Driver;

constexpr std::uint64_t kMs = 1'000'000;

std::unique_ptr<Chip> makeChip(const std::string& name = "18F452", const FaultSpec& faults = {}) {
    auto chip = makePic18Chip(name, 7, faults);
    EXPECT_NE(chip, nullptr);
    return chip;
}

std::vector<std::uint8_t> readBytes(Pic18Driver& d, std::uint32_t address, unsigned count) {
    d.setTblptr(address);
    std::vector<std::uint8_t> out;
    for (unsigned i = 0; i < count; ++i) out.push_back(d.tableReadPostInc());
    return out;
}

// Code memory write sequence: load the write buffer with three 1101 and a 1111, then the NOP
// whose fourth clock is held for the programming time.
void writeBlock(Pic18Driver& d, std::uint32_t address, const std::array<std::uint16_t, 4>& pairs,
                std::uint64_t holdNs = kMs) {
    d.selectCode();
    d.setTblptr(address);
    for (unsigned i = 0; i < 3; ++i) d.send(0b1101, pairs[i]);
    d.send(0b1111, pairs[3]);
    d.programmingNop(holdNs);
}

void bulkErase(Pic18Driver& d) {
    d.setTblptr(0x3C0004);
    d.send(0b1100, 0x0080);
    d.core(0x0000); // NOP: the erase starts with it
}

void writeConfig(Pic18Driver& d, std::uint32_t address, std::uint8_t value) {
    d.selectConfig();
    d.setTblptr(address);
    // Only the half of the payload that matches the address's parity is taken.
    d.send(0b1111, static_cast<std::uint16_t>((address & 1) != 0 ? value << 8 : value));
    d.programmingNop(kMs);
}

TEST(Pic18Parts, TableIsConsistent) {
    std::set<std::uint16_t> ids;
    for (const Pic18Part& p : pic18Parts()) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_EQ(p.programBytes % 0x1000, 0u);
        EXPECT_TRUE(p.writeBufferBytes == 8 || p.writeBufferBytes == 32 || p.writeBufferBytes == 64);
        EXPECT_TRUE(p.pinCount == 18 || p.pinCount == 28 || p.pinCount == 40);
        EXPECT_EQ(p.revision & 0xE0, 0);
        EXPECT_TRUE(ids.insert(static_cast<std::uint16_t>(p.devId2 << 8 | p.devId1)).second);
        for (unsigned i = 0; i < kPic18ConfigBytes; ++i) EXPECT_EQ(p.configErased[i] & ~p.configMask[i], 0);
        auto chip = makePic18Chip(std::string(p.name), 1, {});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->vppRoute(), p.pinCount == 18 ? VppRoute::Vpp1 : VppRoute::Vpp2);
    }
    EXPECT_EQ(makePic18Chip("16F84A", 1, {}), nullptr);
    EXPECT_NE(makePic18Chip("18f452", 1, {}), nullptr);
}

TEST(Pic18Chip, EntersOnlyWithVppWhilePoweredInEitherOrder) {
    auto chip = makeChip("18F252");
    Pic18Driver d(*chip);
    // Powered without VPP: nothing answers.
    d.setVdd(5.0);
    EXPECT_EQ(readBytes(d, 0x3FFFFE, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
    // VPP first, then VDD.
    d.setVdd(0.0);
    d.setVpp(13.0);
    EXPECT_EQ(readBytes(d, 0x3FFFFE, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
    d.setVdd(5.0);
    EXPECT_EQ(readBytes(d, 0x3FFFFE, 2), (std::vector<std::uint8_t>{0x07, 0x04}));
    // Below the minimum supply the part does not answer.
    d.setVdd(1.5);
    EXPECT_EQ(readBytes(d, 0x3FFFFE, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
}

TEST(Pic18Chip, LeavingProgrammingModeResetsTheTablePointer) {
    auto chip = makeChip();
    chip->importMemory({{0x0000, 0x11}, {0x0010, 0x22}});
    Pic18Driver d(*chip);
    d.enter();
    d.setTblptr(0x000010);
    d.leave();
    d.enter();
    EXPECT_EQ(d.read(0b1000), 0x11); // TBLRD* at 0
}

TEST(Pic18Chip, TableReadsBlankProgrammedAndUnimplementedMemory) {
    auto chip = makeChip("18F242");
    chip->importMemory({{0x1234, 0xA5}, {0x1235, 0x5A}, {0x200000, 0x01}, {0x300001, 0xFF}});
    Pic18Driver d(*chip);
    d.enter();
    EXPECT_EQ(readBytes(d, 0x1233, 4), (std::vector<std::uint8_t>{0xFF, 0xA5, 0x5A, 0xFF}));
    EXPECT_EQ(readBytes(d, 0x200000, 2), (std::vector<std::uint8_t>{0x01, 0xFF}));
    // CONFIG1L is unimplemented, CONFIG1H keeps only its implemented bits.
    EXPECT_EQ(readBytes(d, 0x300000, 2), (std::vector<std::uint8_t>{0x00, 0x27}));
    // Past the end of the 16 KB array.
    EXPECT_EQ(readBytes(d, 0x4000, 1), std::vector<std::uint8_t>{0x00});
    // The other table read forms: post-decrement and pre-increment.
    d.setTblptr(0x1235);
    EXPECT_EQ(d.read(0b1010), 0x5A);
    EXPECT_EQ(d.read(0b1011), 0x5A); // back to 0x1234, then +1
    d.core(0x06F6);                  // DECF TBLPTRL, F
    EXPECT_EQ(d.read(0b1000), 0xA5);
}

TEST(Pic18Chip, ProgramsABlockOnlyWithTheFullProgrammingHold) {
    struct Case {
        std::uint64_t holdNs;
        bool written;
    };
    for (const Case c : {Case{500'000, false}, Case{999'000, false}, Case{1'000'000, true}, Case{3'000'000, true}}) {
        SCOPED_TRACE(c.holdNs);
        auto chip = makeChip();
        Pic18Driver d(*chip);
        d.enter();
        writeBlock(d, 0x0100, {0x2211, 0x4433, 0x6655, 0x8877}, c.holdNs);
        const std::vector<std::uint8_t> expected =
            c.written ? std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}
                      : std::vector<std::uint8_t>(8, 0xFF);
        EXPECT_EQ(readBytes(d, 0x0100, 8), expected);
    }
}

TEST(Pic18Chip, FlashCellsOnlyGoFromOneToZeroWithoutErase) {
    auto chip = makeChip();
    Pic18Driver d(*chip);
    d.enter();
    writeBlock(d, 0x0200, {0xF0F0, 0xFFFF, 0xFFFF, 0xFFFF});
    writeBlock(d, 0x0200, {0x0F0F, 0xFFFF, 0xFFFF, 0x0000});
    EXPECT_EQ(readBytes(d, 0x0200, 8), (std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
}

TEST(Pic18Chip, ProgramsTheIdLocationsThroughTheWriteBuffer) {
    auto chip = makeChip("18F248");
    Pic18Driver d(*chip);
    d.enter();
    writeBlock(d, 0x200000, {0x0201, 0x0403, 0x0605, 0x0807});
    EXPECT_EQ(readBytes(d, 0x200000, 8), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(chip->exportMemory().at(0x200007), 8);
}

TEST(Pic18Chip, WriteBufferIsAddressedByTheLowPointerBitsAndWraps) {
    auto chip = makeChip();
    Pic18Driver d(*chip);
    d.enter();
    d.selectCode();
    d.setTblptr(0x0106);
    d.send(0b1101, 0xAAAA); // 0x106: buffer bytes 6, 7
    d.send(0b1101, 0xBBBB); // 0x108: bytes 0, 1
    d.send(0b1101, 0xCCCC); // 0x10A: bytes 2, 3
    d.send(0b1111, 0xDDDD); // 0x10C: bytes 4, 5, and programming of the block 0x108
    d.programmingNop(kMs);
    EXPECT_EQ(readBytes(d, 0x0100, 16), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBB,
                                                                   0xBB, 0xCC, 0xCC, 0xDD, 0xDD, 0xAA, 0xAA}));
}

TEST(Pic18Chip, ProgramMemoryWritesNeedEepgdSetAndCfgsClear) {
    auto chip = makeChip();
    Pic18Driver d(*chip);
    d.enter();
    d.selectConfig(); // CFGS = 1 points the write at configuration space
    d.setTblptr(0x0000);
    d.send(0b1111, 0x1234);
    d.programmingNop(kMs);
    EXPECT_EQ(readBytes(d, 0x0000, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
}

TEST(Pic18Chip, MultiPanelModeProgramsEveryLoadedPanelAtOnce) {
    auto chip = makeChip("18F452");
    Pic18Driver d(*chip);
    d.enter();
    d.selectConfig();
    d.setTblptr(0x3C0006);
    d.send(0b1100, 0x0040); // multi-panel writes
    d.selectCode();
    d.setTblptr(0x0010);
    for (unsigned i = 0; i < 4; ++i) d.send(0b1101, 0x1111);
    d.setTblptr(0x6010);
    for (unsigned i = 0; i < 3; ++i) d.send(0b1101, 0x4444);
    d.send(0b1111, 0x4444);
    d.programmingNop(kMs);
    EXPECT_EQ(readBytes(d, 0x0010, 2), (std::vector<std::uint8_t>{0x11, 0x11}));
    EXPECT_EQ(readBytes(d, 0x6016, 2), (std::vector<std::uint8_t>{0x44, 0x44}));
}

TEST(Pic18Chip, BulkEraseClearsEverythingAndIgnoresCommandsWhileItRuns) {
    FaultSpec faults;
    Fault fault;
    fault.kind = FaultKind::CodeProtected;
    faults.faults.push_back(fault);
    auto chip = makeChip("18F452", faults);
    Pic18Driver d(*chip);
    d.enter();
    EXPECT_EQ(readBytes(d, 0x0000, 2), (std::vector<std::uint8_t>{0x00, 0x00})); // protected reads 0
    EXPECT_EQ(readBytes(d, 0x300008, 2), (std::vector<std::uint8_t>{0x00, 0x00}));
    bulkErase(d);
    // 1 ms into the erase: a new table pointer is not taken.
    d.wait(kMs);
    d.setTblptr(0x3FFFFE);
    d.wait(5 * kMs);
    EXPECT_EQ(d.read(0b1000), 0x00); // still at 0x3C0004, which reads 0
    EXPECT_EQ(readBytes(d, 0x0000, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(readBytes(d, 0x7FFE, 2), (std::vector<std::uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(readBytes(d, 0x200000, 8), std::vector<std::uint8_t>(8, 0xFF));
    EXPECT_EQ(readBytes(d, 0x300008, 6), (std::vector<std::uint8_t>{0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40}));
    const ByteMap memory = chip->exportMemory();
    EXPECT_EQ(memory.at(0xF00000), 0xFF);
    EXPECT_EQ(memory.at(0xF000FF), 0xFF);
}

TEST(Pic18Chip, BulkEraseNeedsItsSupplyAndEndsWithProgrammingMode) {
    for (const bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly);
        auto chip = makeChip();
        chip->importMemory({{0x0000, 0x12}});
        Pic18Driver d(*chip);
        d.enter();
        d.setVdd(4.0); // too low for a bulk erase
        bulkErase(d);
        d.wait(10 * kMs);
        d.setVdd(5.0);
        EXPECT_EQ(readBytes(d, 0x0000, 1), std::vector<std::uint8_t>{0x12});
        bulkErase(d);
        if (leaveEarly) {
            d.wait(kMs);
            d.leave();
            d.enter();
        } else {
            d.wait(6 * kMs);
        }
        EXPECT_EQ(readBytes(d, 0x0000, 1),
                  std::vector<std::uint8_t>{static_cast<std::uint8_t>(leaveEarly ? 0x12 : 0xFF)});
    }
}

TEST(Pic18Chip, WritesConfigurationBytesOneAtATime) {
    auto chip = makeChip("18F452");
    Pic18Driver d(*chip);
    d.enter();
    writeConfig(d, 0x300001, 0x22); // odd address: the payload's high byte
    writeConfig(d, 0x300002, 0x0A); // even address: the low byte
    EXPECT_EQ(readBytes(d, 0x300001, 2), (std::vector<std::uint8_t>{0x22, 0x0A}));
    // Ordinary configuration bits are programmed back to ones; protection bits are not.
    writeConfig(d, 0x300001, 0xFF);
    writeConfig(d, 0x300008, 0x0E);
    writeConfig(d, 0x300008, 0x0F);
    EXPECT_EQ(readBytes(d, 0x300001, 1), std::vector<std::uint8_t>{0x27});
    EXPECT_EQ(readBytes(d, 0x300008, 1), std::vector<std::uint8_t>{0x0E});
    // Block 0 (0x200-0x1FFF) is now code-protected: it reads 0 and takes no writes, while the
    // boot block and block 1 stay open.
    for (const std::uint32_t block : {0x01F8u, 0x0200u, 0x2000u})
        writeBlock(d, block, {0x0000, 0x0000, 0x0000, 0x0000});
    EXPECT_EQ(readBytes(d, 0x01F8, 1), std::vector<std::uint8_t>{0x00});
    EXPECT_EQ(readBytes(d, 0x2000, 1), std::vector<std::uint8_t>{0x00});
    chip->importMemory({{0x0200, 0x5A}, {0x300008, 0x0E}});
    EXPECT_EQ(readBytes(d, 0x0200, 1), std::vector<std::uint8_t>{0x00});
    writeBlock(d, 0x0208, {0x0000, 0x0000, 0x0000, 0x0000});
    EXPECT_EQ(chip->exportMemory().at(0x0208), 0xFF);
}

TEST(Pic18Chip, ConfigurationWritesNeedCfgsAndAreBlockedByWrtc) {
    auto chip = makeChip();
    Pic18Driver d(*chip);
    d.enter();
    d.selectCode();
    d.setTblptr(0x300001);
    d.send(0b1111, 0x2020);
    d.programmingNop(kMs);
    EXPECT_EQ(readBytes(d, 0x300001, 1), std::vector<std::uint8_t>{0x27});
    writeConfig(d, 0x30000B, 0xC0); // WRTC on
    writeConfig(d, 0x300001, 0x20);
    EXPECT_EQ(readBytes(d, 0x300001, 1), std::vector<std::uint8_t>{0x27});
}

// Data EEPROM through EEADR, EEDATA and EECON1 with the required 55h/AAh sequence.
void writeEeprom(Pic18Driver& d, std::uint8_t address, std::uint8_t value, bool unlock) {
    d.core(0x9EA6); // BCF EECON1, EEPGD
    d.core(0x9CA6); // BCF EECON1, CFGS
    d.core(static_cast<std::uint16_t>(0x0E00 | address));
    d.core(0x6EA9); // MOVWF EEADR
    d.core(static_cast<std::uint16_t>(0x0E00 | value));
    d.core(0x6EA8); // MOVWF EEDATA
    d.core(0x84A6); // BSF EECON1, WREN
    if (unlock) {
        d.core(0x0E55);
        d.core(0x6EA7);
        d.core(0x0EAA);
        d.core(0x6EA7);
    }
    d.core(0x82A6); // BSF EECON1, WR
}

bool eepromBusy(Pic18Driver& d) {
    d.core(0x50A6); // MOVF EECON1, W
    d.core(0x6EF5); // MOVWF TABLAT
    return (d.read(0b0010) & 0x02) != 0;
}

std::uint8_t readEeprom(Pic18Driver& d, std::uint8_t address) {
    d.core(0x9EA6);
    d.core(0x9CA6);
    d.core(static_cast<std::uint16_t>(0x0E00 | address));
    d.core(0x6EA9);
    d.core(0x80A6); // BSF EECON1, RD
    d.core(0x50A8); // MOVF EEDATA, W
    d.core(0x6EF5); // MOVWF TABLAT
    return d.read(0b0010);
}

TEST(Pic18Chip, DataEepromWriteIsSelfTimedAndNeedsTheUnlockSequence) {
    auto chip = makeChip();
    Pic18Driver d(*chip);
    d.enter();
    writeEeprom(d, 0x10, 0x5A, true);
    EXPECT_TRUE(eepromBusy(d));
    EXPECT_EQ(chip->exportMemory().at(0xF00010), 0xFF);
    d.wait(Pic18Timing::eepromWriteNs);
    EXPECT_FALSE(eepromBusy(d));
    EXPECT_EQ(readEeprom(d, 0x10), 0x5A);
    writeEeprom(d, 0x11, 0x00, false);
    EXPECT_FALSE(eepromBusy(d));
    d.wait(5 * kMs);
    EXPECT_EQ(readEeprom(d, 0x11), 0xFF);
}

TEST(Pic18Chip, MemoryFaultsShowInReads) {
    FaultSpec faults;
    std::string error;
    for (const char* text : {"stuck-bit:10:9:0", "hard-word:20", "weak-cell:30:below:4.5"})
        ASSERT_TRUE(parseFault(text, faults, error)) << error;
    auto chip = makeChip("18F452", faults);
    Pic18Driver d(*chip);
    d.enter();
    EXPECT_EQ(readBytes(d, 0x20, 2), (std::vector<std::uint8_t>{0xFF, 0xFD})); // word 0x10, bit 9
    writeBlock(d, 0x40, {0x0000, 0x0000, 0x0000, 0x0000});
    EXPECT_EQ(readBytes(d, 0x40, 4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0x00, 0x00})); // word 0x20 hard
    writeBlock(d, 0x60, {0x0000, 0x0000, 0x0000, 0x0000});
    EXPECT_EQ(readBytes(d, 0x60, 1), std::vector<std::uint8_t>{0x00});
    d.setVdd(4.0);
    EXPECT_EQ(readBytes(d, 0x60, 1), std::vector<std::uint8_t>{0x01});
}

TEST(Pic18Chip, RandomPinActivityStaysInsideTheArrays) {
    for (const Pic18Part& p : pic18Parts()) {
        SCOPED_TRACE(std::string(p.name));
        auto chip = makeChip(std::string(p.name));
        std::mt19937 random(p.devId1);
        Pins pins;
        std::uint64_t now = 0;
        for (int i = 0; i < 200'000; ++i) {
            const auto r = static_cast<unsigned>(random());
            pins.data = (r & 1) != 0;
            pins.clock = (r & 2) != 0;
            pins.vdd = (r & 0xFF0) == 0 ? 0.0 : 5.0;
            pins.vpp = (r & 0xFF000) == 0 ? 0.0 : 13.0;
            now += (r >> 24) % 32 == 0 ? 2 * kMs : 1000;
            chip->update(now, pins);
        }
        const auto configBytes =
            std::count_if(p.configMask.begin(), p.configMask.end(), [](std::uint8_t m) { return m != 0; });
        EXPECT_EQ(chip->exportMemory().size(),
                  p.programBytes + 8 + p.eepromBytes + static_cast<std::size_t>(configBytes));
    }
}

TEST(Pic18Chip, MemoryRoundTripsThroughExportAndImport) {
    auto chip = makeChip("18F458");
    const ByteMap in = {{0x0000, 0x12},   {0x7FFF, 0x34},   {0x200007, 0x56}, {0x300001, 0x22},
                        {0x300005, 0xFF}, {0x30000D, 0x00}, {0xF000FF, 0x78}};
    chip->importMemory(in);
    const ByteMap out = chip->exportMemory();
    EXPECT_EQ(out.size(), 0x8000u + 8 + 10 + 256); // the 18F458 has no CONFIG1L, 3L, 3H, 4H
    for (const auto& [address, value] : in) {
        if (address == 0x300005) {
            EXPECT_EQ(out.count(address), 0u);
            continue;
        }
        EXPECT_EQ(out.at(address), value) << std::hex << address;
    }
    auto copy = makeChip("18F458");
    copy->importMemory(out);
    EXPECT_EQ(copy->exportMemory(), out);
    EXPECT_EQ(out.at(0x300006), 0x85); // absent configuration bytes come in unprogrammed
}

// After the programming hold the part does not see the clock for its discharge time (P10):
// clocks sent sooner are lost and every command after them is out of step.
TEST(Pic18Chip, ClocksInsideTheDischargeTimeAreLost) {
    struct Case {
        const char* part;
        std::uint64_t dischargeNs;
        bool kept;
    };
    const Case cases[] = {
        {"18F452", 0, false},
        {"18F452", 6'000, true}, // DS39576: 5 us
        {"18F4520", 50'000, false},
        {"18F4520", 101'000, true}, // DS39622: 100 us
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.part) + " " + std::to_string(k.dischargeNs));
        auto chip = makeChip(k.part);
        Pic18Driver d(*chip);
        d.enter();
        d.selectCode();
        d.core(0x84A6); // BSF EECON1, WREN
        d.setTblptr(0x0100);
        for (unsigned i = 0; i < 3; ++i) d.send(0b1101, 0x1111);
        d.send(0b1111, 0x1111);
        d.programmingNop(kMs, k.dischargeNs);
        EXPECT_EQ(readBytes(d, 0x0100, 2) == (std::vector<std::uint8_t>{0x11, 0x11}), k.kept);
    }
}

// The PIC18F2XXX/4XXX parts (DS39622) program only with WREN set, and bulk erase only with
// both keys: 3Fh at 3C0005h, then 8Fh at 3C0004h.
TEST(Pic18Chip, Ds39622PartsNeedWrenAndBothEraseKeys) {
    auto chip = makeChip("18F4550");
    Pic18Driver d(*chip);
    d.enter();
    writeBlock(d, 0x0000, {0x1234, 0x1234, 0x1234, 0x1234});
    EXPECT_EQ(readBytes(d, 0x0000, 1), std::vector<std::uint8_t>{0xFF}) << "written without WREN";
    d.core(0x84A6); // BSF EECON1, WREN
    d.setTblptr(0x0000);
    for (unsigned i = 0; i < 3; ++i) d.send(0b1101, 0x1234);
    d.send(0b1111, 0x1234);
    d.programmingNop(kMs);
    EXPECT_EQ(readBytes(d, 0x0000, 2), (std::vector<std::uint8_t>{0x34, 0x12}));

    bulkErase(d); // the FXX2 request alone
    d.wait(6 * kMs);
    EXPECT_EQ(readBytes(d, 0x0000, 1), std::vector<std::uint8_t>{0x34}) << "erased by 0080h alone";
    d.setTblptr(0x3C0005);
    d.send(0b1100, 0x3F3F);
    d.setTblptr(0x3C0004);
    d.send(0b1100, 0x8F8F);
    d.core(0x0000);
    d.core(0x0000);
    d.wait(6 * kMs);
    EXPECT_EQ(readBytes(d, 0x0000, 1), std::vector<std::uint8_t>{0xFF});
}

// D111 of each document: the self-timed bulk erase needs 4.5 V on the DS39576B parts and only
// 3.0 V on the DS39622K parts; started lower it erases nothing and is counted.
TEST(Pic18Chip, EachDocumentsBulkEraseSupplyRange) {
    const struct {
        const char* part;
        double vdd;
        bool erased;
    } cases[] = {{"18F452", 4.0, false}, {"18F452", 4.6, true}, {"18F4550", 4.0, true}, {"18F4550", 2.9, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.part) + " at " + std::to_string(k.vdd) + " V");
        auto chip = makeChip(k.part);
        chip->importMemory({{0x0000, 0x12}});
        Pic18Driver d(*chip);
        d.enter();
        d.setVdd(k.vdd);
        d.setTblptr(0x3C0005);
        d.send(0b1100, 0x3F3F); // the DS39622K key; the DS39576B parts take 0080h at 3C0004h alone
        d.setTblptr(0x3C0004);
        d.send(0b1100, std::string_view(k.part) == "18F452" ? 0x0080 : 0x8F8F);
        d.core(0x0000);
        d.core(0x0000);
        d.wait(6 * kMs);
        d.setVdd(5.0);
        EXPECT_EQ(readBytes(d, 0x0000, 1),
                  std::vector<std::uint8_t>{static_cast<std::uint8_t>(k.erased ? 0xFF : 0x12)});
        EXPECT_EQ(dynamic_cast<Pic18Chip&>(*chip).cyclesOutsideSupply(), k.erased ? 0u : 1u);
    }
}

} // namespace
} // namespace vexor::sim
