// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 parts of DS30500A (18F2331/2431/4331/4431), DS30499B (18F6525/6621/8525/8621) and
// DS39606D (18F6585/6680/8585/8680) driven from their documents' command sequences.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pic18_test_driver.h"
#include "sim/hv_family_parts.h"
#include "sim/make_chip.h"
#include "sim/pic18_chip.h"
#include "sim/pic18_erase_options.h"

namespace vexor::sim {
namespace {

using test::Pic18Driver;
constexpr std::uint64_t kMs = 1'000'000;

std::uint8_t readAt(Pic18Driver& d, std::uint32_t address) {
    d.setTblptr(address);
    return d.tableReadPostInc();
}

// The documents' Write Code Memory sequence (DS30500A Table 3-4): its "BSF EECON1, WREN" is
// printed as 86A6, bit 3; the write buffer takes three 1101 and a 1111, then the NOP held for P9.
void writeBlock(Pic18Driver& d, std::uint32_t address, std::uint16_t pair) {
    d.selectConfig();
    d.core(0x86A6);
    d.setTblptr(0x3C0006);
    d.send(0b1100, 0x0000); // single-panel writes
    d.selectCode();
    d.setTblptr(address);
    for (unsigned i = 0; i < 3; ++i) d.send(0b1101, pair);
    d.send(0b1111, pair);
    d.programmingNop(kMs, 5'000 + 1'000); // P9, then P10
}

void writeConfig(Pic18Driver& d, std::uint32_t address, std::uint8_t value) {
    d.selectConfig();
    d.setTblptr(address);
    d.send(0b1111, static_cast<std::uint16_t>((address & 1) != 0 ? value << 8 : value));
    d.programmingNop(kMs, 6'000);
}

// Chip Erase: 80h at 3C0004h, a NOP, then SDATA low for P11 (5 ms).
void chipErase(Pic18Driver& d) {
    d.setTblptr(0x3C0004);
    d.send(0b1100, 0x0080);
    d.core(0x0000);
    d.wait(5 * kMs + 100'000);
}

// DS30480B Table 3-1: one region erased by its code at 3C0004h, then P11.
void regionErase(Pic18Driver& d, std::uint8_t code) {
    d.setTblptr(0x3C0004);
    d.send(0b1100, code);
    d.core(0x0000);
    d.wait(5 * kMs + 100'000);
}

// DS30480B Table 3-2 steps 5-10: the 64-byte row at the table pointer erased through EECON1.
void rowErase(Pic18Driver& d, std::uint32_t address) {
    d.selectCode();
    d.setTblptr(address);
    d.core(0x84A6); // BSF EECON1, WREN
    d.core(0x88A6); // BSF EECON1, FREE
    d.core(0x0E55);
    d.core(0x6EA7); // MOVWF EECON2
    d.core(0x0EAA);
    d.core(0x6EA7);
    d.core(0x82A6); // BSF EECON1, WR
    d.core(0x0000);
    d.wait(5 * kMs + 10'000); // P11 + P10
    d.core(0x94A6);           // BCF EECON1, WREN
}

// The whole part erased as its document does it: Chip Erase, or on the 18FXX39 the boot block, every
// whole panel, the rows of a half panel, the ID locations and the data EEPROM.
void eraseAll(Pic18Driver& d, const Pic18Part& p) {
    if (findPic18EraseOption(pic18EraseFamily(p), 0x80) != nullptr) {
        chipErase(d);
        return;
    }
    regionErase(d, 0x83);
    const std::uint32_t whole = p.programBytes / p.blockBytes;
    for (std::uint32_t n = 0; n < whole; ++n) regionErase(d, static_cast<std::uint8_t>(0x88 + n));
    for (std::uint32_t a = whole * p.blockBytes; a < p.programBytes; a += 64) rowErase(d, a);
    rowErase(d, kPic18IdAddress);
    regionErase(d, 0x81);
}

void writeEeprom(Pic18Driver& d, std::uint16_t address, std::uint8_t value) {
    d.core(0x9EA6); // BCF EECON1, EEPGD
    d.core(0x9CA6); // BCF EECON1, CFGS
    d.core(static_cast<std::uint16_t>(0x0E00 | (address & 0xFF)));
    d.core(0x6EA9); // MOVWF EEADR
    d.core(static_cast<std::uint16_t>(0x0E00 | (address >> 8)));
    d.core(0x6EAA); // MOVWF EEADRH
    d.core(static_cast<std::uint16_t>(0x0E00 | value));
    d.core(0x6EA8); // MOVWF EEDATA
    d.core(0x84A6); // BSF EECON1, WREN
    d.core(0x0E55);
    d.core(0x6EA7);
    d.core(0x0EAA);
    d.core(0x6EA7);
    d.core(0x82A6); // BSF EECON1, WR
    d.wait(5 * kMs);
}

std::uint8_t readEeprom(Pic18Driver& d, std::uint16_t address) {
    d.core(0x9EA6);
    d.core(0x9CA6);
    d.core(static_cast<std::uint16_t>(0x0E00 | (address & 0xFF)));
    d.core(0x6EA9);
    d.core(static_cast<std::uint16_t>(0x0E00 | (address >> 8)));
    d.core(0x6EAA);
    d.core(0x80A6); // BSF EECON1, RD
    d.core(0x50A8); // MOVF EEDATA, W
    d.core(0x6EF5); // MOVWF TABLAT
    return d.read(0b0010);
}

TEST(HvPic18, EveryPartAnswersWithItsIdAndIsProgrammedReadAndErased) {
    for (const Pic18Part& p : hvPic18Parts()) {
        SCOPED_TRACE(std::string(p.name));
        const auto chip = makeChip("PIC" + std::string(p.name), 3, {});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->name(), p.name);
        EXPECT_EQ(chip->vppRoute(), VppRoute::Vpp2);
        Pic18Driver d(*chip);
        d.enter();
        EXPECT_EQ(readAt(d, kPic18DevIdAddress) & 0xE0, p.devId1);
        EXPECT_EQ(readAt(d, kPic18DevIdAddress + 1), p.devId2);
        for (unsigned i = 0; i < kPic18ConfigBytes; ++i)
            EXPECT_EQ(readAt(d, kPic18ConfigAddress + i), p.configMask[i]) << i << ": unprogrammed, implemented bits 1";
        const std::uint32_t last = p.programBytes - 8;
        writeBlock(d, last, 0x1234);
        writeBlock(d, kPic18IdAddress, 0xF1F2);
        writeConfig(d, 0x300003, 0x0E); // WDTEN off
        writeEeprom(d, static_cast<std::uint16_t>(p.eepromBytes - 1), 0x5A);
        d.leave();
        d.enter();
        EXPECT_EQ(readAt(d, last), 0x34);
        EXPECT_EQ(readAt(d, last + 7), 0x12);
        EXPECT_EQ(readAt(d, kPic18IdAddress + 1), 0xF1);
        EXPECT_EQ(readAt(d, 0x300003), 0x0E & p.configMask[3]);
        EXPECT_EQ(readEeprom(d, static_cast<std::uint16_t>(p.eepromBytes - 1)), 0x5A);
        EXPECT_EQ(readAt(d, p.programBytes), 0x00) << "beyond program memory reads 0";
        const ByteMap m = chip->exportMemory();
        EXPECT_EQ(m.at(last), 0x34) << "PIC18 at its real addresses";
        EXPECT_EQ(m.at(kPic18EepromAddress + p.eepromBytes - 1), 0x5A);
        eraseAll(d, p);
        EXPECT_EQ(readAt(d, last), 0xFF);
        EXPECT_EQ(readAt(d, kPic18IdAddress + 1), 0xFF);
        EXPECT_EQ(readEeprom(d, static_cast<std::uint16_t>(p.eepromBytes - 1)), 0xFF);
        d.leave();
    }
}

// Code protection by block: the boot block (0-1FFh on the 18FX331/X431, 0-7FFh on the 64/80-pin
// parts) by CPB, the first block from there to the first 4- or 16-Kbyte boundary by CP0, the next
// by CP1 (Figures 2-2, 2-3, 2-4).
TEST(HvPic18, CodeProtectionFollowsTheDocumentsBlocks) {
    for (const char* name : {"18F2431", "18F8621", "18F6680", "18F4539"}) {
        SCOPED_TRACE(name);
        const auto chip = makeChip(name, 1, {});
        const Pic18Part& p = *findHvPic18Part(name);
        Pic18Driver d(*chip);
        d.enter();
        writeBlock(d, 0, 0xAAAA);
        writeBlock(d, p.bootBytes, 0xBBBB);
        writeBlock(d, p.blockBytes, 0xCCCC);
        writeConfig(d, 0x300008, static_cast<std::uint8_t>(p.configMask[8] & ~0x01)); // CP0
        EXPECT_EQ(readAt(d, 0), 0xAA);
        EXPECT_EQ(readAt(d, p.bootBytes), 0x00);
        EXPECT_EQ(readAt(d, p.blockBytes - 1), 0x00);
        EXPECT_EQ(readAt(d, p.blockBytes), 0xCC) << "the next block starts here, on its own bit";
        eraseAll(d, p);
        EXPECT_EQ(readAt(d, 0x300008), p.configMask[8]) << "the erase lifts the protection";
        d.leave();
    }
}

// The 18FXX39 has no chip erase: 80h does nothing, each region code erases its own region and
// clears only its own protection bits, and the x439's half panel is erased by rows.
TEST(HvPic18, Xx39PartsEraseByRegionAndByRow) {
    const auto chip = makeChip("18F2439", 4, {});
    Pic18Driver d(*chip);
    d.enter();
    writeBlock(d, 0x0100, 0x1111);  // boot block
    writeBlock(d, 0x1000, 0x2222);  // panel 1
    writeBlock(d, 0x2FC0, 0x3333);  // the half panel, first row of the last 64 bytes
    writeConfig(d, 0x300008, 0x0E); // CP0 on
    chipErase(d);
    EXPECT_EQ(readAt(d, 0x0100), 0x11) << "no chip erase on this part";
    regionErase(d, 0x89);
    EXPECT_EQ(readAt(d, 0x2FC0), 0x33) << "no region code for the half panel";
    regionErase(d, 0x83);
    EXPECT_EQ(readAt(d, 0x0100), 0xFF);
    EXPECT_EQ(readAt(d, 0x1000), 0x00) << "panel 1 still protected";
    regionErase(d, 0x88);
    EXPECT_EQ(readAt(d, 0x1000), 0xFF);
    EXPECT_EQ(readAt(d, 0x300008), 0x0F);
    rowErase(d, 0x2FC5);
    EXPECT_EQ(readAt(d, 0x2FC0), 0xFF);
    EXPECT_EQ(chip->exportMemory().at(0x2FBF), 0xFF);
    d.leave();
}

// Multi-panel writes (DS30480B Table 3-4) on a 12 KB part: the half panel 2000h-2FFFh has a write
// buffer of its own, programmed in the same cycle as panel 1's.
TEST(HvPic18, MultiPanelWritesReachTheHalfPanel) {
    const auto chip = makeChip("18F2439", 5, {});
    Pic18Driver d(*chip);
    d.enter();
    d.selectConfig();
    d.setTblptr(0x3C0006);
    d.send(0b1100, 0x0040); // multi-panel writes
    d.selectCode();
    d.setTblptr(0x0100);
    for (unsigned i = 0; i < 4; ++i) d.send(0b1101, 0x1111);
    d.setTblptr(0x2100);
    for (unsigned i = 0; i < 3; ++i) d.send(0b1101, 0x2222);
    d.send(0b1111, 0x2222);
    d.programmingNop(kMs, 6'000);
    const ByteMap m = chip->exportMemory();
    EXPECT_EQ(m.at(0x0100), 0x11);
    EXPECT_EQ(m.at(0x2100), 0x22);
    EXPECT_EQ(m.at(0x2107), 0x22);
    d.leave();
}

// D111 of DS30480B: the erase options written to 3C0004h (here the boot block's) need 4.5-5.5 V,
// the row erase through EECON1 2.0-5.5 V; started outside, either erases nothing and is counted.
TEST(HvPic18, Xx39ErasesOutsideTheirSupplyRangeChangeNothing) {
    const struct {
        bool row; // else the boot block's erase option
        double vdd;
        bool erased;
    } cases[] = {{false, 4.0, false}, {false, 4.6, true}, {true, 3.0, true}, {true, 5.7, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.row ? "row erase" : "boot block erase") + " at " + std::to_string(k.vdd) + " V");
        const auto chip = makeChip("18F2439", 5, {});
        chip->importMemory({{0x0100, 0x12}, {0x2FC0, 0x34}});
        Pic18Driver d(*chip);
        d.enter();
        d.setVdd(k.vdd);
        if (k.row)
            rowErase(d, 0x2FC0);
        else
            regionErase(d, 0x83);
        d.setVdd(5.0);
        const std::uint32_t address = k.row ? 0x2FC0 : 0x0100;
        const std::uint8_t before = k.row ? 0x34 : 0x12;
        EXPECT_EQ(readAt(d, address), k.erased ? 0xFF : before);
        EXPECT_EQ(dynamic_cast<Pic18Chip&>(*chip).cyclesOutsideSupply(), k.erased ? 0u : 1u);
        d.leave();
    }
}

} // namespace
} // namespace vexor::sim
