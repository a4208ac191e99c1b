// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 model's erase options driven bit by bit with the sequences of the programming
// documents: every bulk erase option of each document reaches exactly its region, protection
// cleared only for what was erased, the row erases of program memory and of the ID locations,
// the supply each erase and write needs, and the wrong sequences that leave a part unerased.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pic18_erase_driver.h"
#include "pic18_test_driver.h"
#include "sim/hv_family_parts.h"
#include "sim/pic18_chip.h"
#include "sim/pic18_erase_options.h"
#include "sim/pic18_parts.h"

namespace vexor::sim {
namespace {

using test::Pic18Driver;
using test::Pic18EraseHost;
using namespace test::pic18;

// A PIC18F1330 as its document describes it for erasing (8 KB, 4 KB blocks, two erase registers,
// clock-timed row erase) and for its supply (DS39752B D110 VIHH VDD + 4.0 to 12.5 V, D111 writes
// and row erases from 2.0 V, bulk erases from 3.0 V); the simulator has no catalogue row for it,
// so the test builds one.
const Pic18Part& f1330() {
    static const Pic18Part part = [] {
        Pic18Part p = *findPic18Part("18F1320");
        p.name = "18F1330";
        p.document = "DS39752B";
        p.keyedBulkErase = true;
        p.writesNeedWren = true;
        p.bulkEraseVddMin = 3.0;
        p.vppMin = 4.0;
        p.vppMinAboveVdd = true;
        p.vppMax = 12.5;
        return p;
    }();
    return part;
}

const Pic18Part& partNamed(const std::string& name) {
    if (name == "18F1330") return f1330();
    const Pic18Part* part = findPic18Part(name);
    if (part == nullptr) part = findHvPic18Part(name);
    EXPECT_NE(part, nullptr) << name;
    return *part;
}

struct Range {
    std::uint32_t from, to;
};

// A part in the socket, in programming mode, with every memory holding a known non-blank
// pattern, the configuration bytes other than protection programmed, nothing protected.
struct Rig {
    explicit Rig(const std::string& name, const std::vector<std::pair<unsigned, std::uint8_t>>& config = {})
        : part(partNamed(name)), chip(std::make_unique<Pic18Chip>(part, 3, FaultSpec{})), d(*chip), host(d) {
        ByteMap bytes;
        for (std::uint32_t a = 0; a < part.programBytes; ++a) bytes[a] = static_cast<std::uint8_t>(a % 251);
        for (std::uint32_t i = 0; i < kPic18IdBytes; ++i)
            bytes[kPic18IdAddress + i] = static_cast<std::uint8_t>(0x10 + i);
        for (std::uint32_t a = 0; a < part.eepromBytes; ++a)
            bytes[kPic18EepromAddress + a] = static_cast<std::uint8_t>(0xA0 + a % 16);
        for (unsigned i = 0; i < 8; ++i) // CONFIG1L..CONFIG4H away from their erased values
            bytes[kPic18ConfigAddress + i] =
                static_cast<std::uint8_t>(part.configErased[i] ^ (part.configMask[i] & 0x05));
        for (unsigned i = 8; i < kPic18ConfigBytes; ++i) bytes[kPic18ConfigAddress + i] = part.configErased[i];
        for (const auto& [index, value] : config) bytes[kPic18ConfigAddress + index] = value;
        chip->importMemory(bytes);
        before = chip->exportMemory();
        d.enter();
    }

    // The memory as it was, with these program ranges (and the ID locations, data EEPROM or
    // configuration bytes if named) erased.
    ByteMap expected(const std::vector<Range>& code, bool ids = false, bool eeprom = false, bool config = false) const {
        ByteMap out = before;
        for (const Range& r : code)
            for (std::uint32_t a = r.from; a < r.to; ++a) out[a] = 0xFF;
        for (std::uint32_t i = 0; ids && i < kPic18IdBytes; ++i) out[kPic18IdAddress + i] = 0xFF;
        for (std::uint32_t a = 0; eeprom && a < part.eepromBytes; ++a) out[kPic18EepromAddress + a] = 0xFF;
        for (unsigned i = 0; config && i < kPic18ConfigBytes; ++i)
            if (part.configMask[i] != 0) out[kPic18ConfigAddress + i] = part.configErased[i];
        return out;
    }

    const Pic18Part& part;
    std::unique_ptr<Chip> chip;
    Pic18Driver d;
    Pic18EraseHost host;
    ByteMap before;
};

// Where two memories differ, in short ("" when they do not): the first address, the count.
std::string differences(const ByteMap& want, const ByteMap& got) {
    unsigned count = 0;
    std::ostringstream first;
    for (const auto& [address, value] : want) {
        const auto it = got.find(address);
        const int seen = it == got.end() ? -1 : it->second;
        if (seen == value) continue;
        if (count++ == 0) first << std::hex << "at " << address << " want " << unsigned{value} << " got " << seen;
    }
    if (count == 0) return "";
    return first.str() + " (" + std::to_string(count) + " bytes differ)";
}

// Every option of every document, against the region its document names for it; everything
// else, the data EEPROM above all, is kept.
TEST(Pic18Erase, EachBulkEraseOptionErasesExactlyItsRegion) {
    struct Case {
        const char* part;
        std::uint16_t key;
        std::vector<Range> code;
        bool eeprom = false;
        bool config = false;
        bool ids = false;
    };
    const Case cases[] = {
        // DS39576B Table 3-1: 32 KB, boot block 0-1FFh, 8 KB panels (the first holds the boot block)
        {"18F452", 0x81, {}, true},
        {"18F452", 0x83, {{0x0000, 0x0200}}},
        {"18F452", 0x88, {{0x0000, 0x2000}}},
        {"18F452", 0x89, {{0x2000, 0x4000}}},
        {"18F452", 0x8B, {{0x6000, 0x8000}}},
        {"18F242", 0x8A, {}}, // 16 KB: there is no third panel
        // DS39592E Table 3-1: code blocks after the boot block, 4 KB (18F1320) or 2 KB (18F1220)
        {"18F1320", 0x81, {}, true},
        {"18F1320", 0x83, {{0x0000, 0x0200}}},
        {"18F1320", 0x88, {{0x0200, 0x1000}}},
        {"18F1320", 0x89, {{0x1000, 0x2000}}},
        {"18F1220", 0x89, {{0x0800, 0x1000}}},
        // DS39622K Table 3-1: 3C0005h:3C0004h; 64 KB with a 2 KB boot block and 16 KB blocks
        {"18F4620", 0x0084, {}, true},
        {"18F4620", 0x0081, {{0x0000, 0x0800}}},
        {"18F4620", 0x0180, {{0x0800, 0x4000}}},
        {"18F4620", 0x0880, {{0xC000, 0x10000}}},
        {"18F4620", 0x1080, {}}, // no block 4 on a 64 KB part
        {"18F4620", 0x0082, {}, false, true},
        {"18F4550", 0x0180, {{0x0800, 0x2000}}},
        {"18F4550", 0x0280, {{0x2000, 0x4000}}},
        // DS39752B Table 3-1
        {"18F1330", 0x0F87, {{0x0000, 0x2000}}, true},
        {"18F1330", 0x0280, {{0x1000, 0x2000}}},
        {"18F1330", 0x0082, {}, false, true},
        // DS30480B Table 3-1: no chip erase; panel 1 starts after the boot block, panels 2 and 3
        // are the x539's only (the x439's half panel 2000h-2FFFh has no option)
        {"18F2439", 0x80, {}},
        {"18F2439", 0x81, {}, true},
        {"18F2439", 0x83, {{0x0000, 0x0200}}},
        {"18F2439", 0x88, {{0x0200, 0x2000}}},
        {"18F2439", 0x89, {}},
        {"18F4539", 0x89, {{0x2000, 0x4000}}},
        {"18F4539", 0x8A, {{0x4000, 0x6000}}},
        // DS30500A Table 3-1: blocks of 4 KB from the boot block's end
        {"18F4431", 0x80, {{0x0000, 0x4000}}, true, false, true},
        {"18F4431", 0x81, {}, true},
        {"18F4431", 0x83, {{0x0000, 0x0200}}},
        {"18F4431", 0x88, {{0x0200, 0x1000}}},
        {"18F4431", 0x8B, {{0x3000, 0x4000}}},
        {"18F2331", 0x89, {{0x1000, 0x2000}}},
        {"18F2331", 0x8A, {}}, // 8 KB: there is no block 2
        // DS30499B Table 3-1: 2 KB boot block, then 16 KB blocks; blocks 5-8 beyond these parts
        {"18F8621", 0x80, {{0x0000, 0x10000}}, true, false, true},
        {"18F8621", 0x83, {{0x0000, 0x0800}}},
        {"18F8621", 0x88, {{0x0800, 0x4000}}},
        {"18F8621", 0x8B, {{0xC000, 0x10000}}},
        {"18F8621", 0x8C, {}},
        {"18F6525", 0x8A, {{0x8000, 0xC000}}},
        {"18F6525", 0x8B, {}}, // 48 KB: there is no block 4
        // DS39606D Table 3-1: as DS30499B, blocks 1-4 only
        {"18F6680", 0x81, {}, true},
        {"18F6680", 0x89, {{0x4000, 0x8000}}},
        {"18F8585", 0x88, {{0x0800, 0x4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " key " + std::to_string(c.key));
        Rig rig(c.part);
        rig.host.bulkErase(c.key, rig.part.keyedBulkErase);
        const bool ids = c.ids || c.key == 0x0F87;
        ByteMap want = rig.expected(c.code, ids, c.eeprom, c.config);
        EXPECT_EQ(differences(want, rig.chip->exportMemory()), "");
    }
}

// A block erase erases a protected block and clears that block's code, write and table-read
// protection, and nothing else's; the data EEPROM and CPD are reached only by their own option.
TEST(Pic18Erase, BulkEraseClearsTheProtectionOfWhatItErasedOnly) {
    struct Case {
        const char* part;
        std::uint16_t blockZero;   // the option for the block from 200h or 800h
        bool takesBootBlock;       // DS39576B's first panel holds the boot block
        std::uint32_t inBlockZero; // an address in that block
        std::uint32_t blockOne;    // an address in the next block
        std::uint8_t unprotected;  // CONFIG5L, 6L and 7L with only block 0 cleared
    };
    const Case cases[] = {
        {"18F452", 0x88, true, 0x1000, 0x2000, 0x01},   {"18F4620", 0x0180, false, 0x1000, 0x4000, 0x01},
        {"18F2539", 0x88, false, 0x1000, 0x2000, 0x01}, {"18F4431", 0x88, false, 0x0800, 0x1000, 0x01},
        {"18F8621", 0x88, false, 0x1000, 0x4000, 0x01}, {"18F6680", 0x88, false, 0x1000, 0x4000, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Rig rig(c.part, {{8, 0x00}, {9, 0x00}, {10, 0x00}, {11, 0x20}, {12, 0x00}, {13, 0x00}}); // WRTC clear
        EXPECT_EQ(rig.host.readByte(c.inBlockZero), 0x00) << "protected before";
        rig.host.bulkErase(c.blockZero, rig.part.keyedBulkErase);
        EXPECT_EQ(rig.host.readByte(c.inBlockZero), 0xFF);
        EXPECT_EQ(rig.host.readByte(c.blockOne), 0x00) << "the next block stays protected";
        EXPECT_EQ(rig.host.readByte(0x0000), c.takesBootBlock ? 0xFF : 0x00);
        for (unsigned byte : {8u, 10u, 12u})
            EXPECT_EQ(rig.host.readByte(kPic18ConfigAddress + byte), c.unprotected & rig.part.configMask[byte]);
        const std::uint8_t boot = c.takesBootBlock ? 0x40 : 0x00; // CPB, WRTB, EBTRB
        EXPECT_EQ(rig.host.readByte(kPic18ConfigAddress + 9), boot);
        EXPECT_EQ(rig.host.readByte(kPic18ConfigAddress + 11), boot | 0x20); // WRTC was never set
        EXPECT_EQ(rig.host.readByte(kPic18ConfigAddress + 13), boot);

        rig.host.bulkErase(rig.part.keyedBulkErase ? 0x0084 : 0x81, rig.part.keyedBulkErase);
        EXPECT_EQ(rig.host.readByte(kPic18ConfigAddress + 9) & 0x80, 0x80) << "CPD";
        EXPECT_EQ(rig.host.readByte(kPic18ConfigAddress + 11) & 0x80, 0x80) << "WRTD";
        const ByteMap memory = rig.chip->exportMemory();
        EXPECT_EQ(memory.at(kPic18EepromAddress), 0xFF);
        EXPECT_EQ(memory.at(c.blockOne), rig.before.at(c.blockOne)) << "code kept by the data EEPROM erase";
    }
}

// The row erase of each document: the 64-byte row the pointer is anywhere in, of program
// memory or of the ID locations, and nothing beside it.
TEST(Pic18Erase, RowEraseErasesTheRowThePointerIsIn) {
    struct Case {
        const char* part;
        bool clockTimed; // DS39622K, DS39752B; else the unlock and P11 of DS39576B, DS39592E
    };
    const Case cases[] = {{"18F4620", true},  {"18F4550", true},  {"18F1330", true},
                          {"18F1320", false}, {"18F452", false},  {"18F2439", false},
                          {"18F4431", false}, {"18F8621", false}, {"18F6680", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Rig rig(c.part);
        auto erase = [&](std::uint32_t address) {
            if (c.clockTimed)
                rig.host.rowEraseClocked(address);
            else
                rig.host.rowEraseSelfTimed(address);
        };
        if (!rig.part.keyedBulkErase && rig.part.panelRegister) rig.host.panelMode(false);
        erase(0x1234);
        EXPECT_EQ(differences(rig.expected({{0x1200, 0x1240}}), rig.chip->exportMemory()), "");
        erase(0x200005);
        EXPECT_EQ(differences(rig.expected({{0x1200, 0x1240}}, true), rig.chip->exportMemory()), "");
        // FREE is cleared by the finished erase: the next write programs the erased row.
        rig.host.writeBlock(0x1200, 0x1234);
        EXPECT_EQ(rig.host.readByte(0x1201), 0x12);
    }
}

// DS39576B, DS30500A, DS30499B and DS39606D Table 3-3: in multi-panel mode a "start programming"
// with FREE set erases the row at that offset in every panel (the half last panel of a 12 KB part
// too), and FREE stays set for the next row. The documents but DS30499B print their "BSF EECON1,
// WREN" as 86A6, which sets bit 3: on these parts, whose programming cycles need no WREN, the
// sequence as printed erases as well.
TEST(Pic18Erase, MultiPanelRowEraseReachesThatRowOfEveryPanel) {
    struct Case {
        const char* part;
        std::uint16_t wren;
    };
    const Case cases[] = {{"18F452", BsfWren}, {"18F452", 0x86A6},   {"18F2439", BsfWren},
                          {"18F4431", 0x86A6}, {"18F8621", BsfWren}, {"18F6680", 0x86A6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.wren == BsfWren ? "" : ", bit 3 for WREN"));
        Rig rig(c.part);
        rig.host.multiPanelRowErase(0x0040, 2, c.wren);
        std::vector<Range> rows;
        for (std::uint32_t panel = 0; panel < rig.part.programBytes; panel += 0x2000)
            rows.push_back({panel + 0x40, panel + 0xC0});
        EXPECT_EQ(differences(rig.expected(rows), rig.chip->exportMemory()), "");
    }
}

// DS39622K 3.1.3: a row is erased only if its block is neither code- nor write-protected.
TEST(Pic18Erase, RowEraseLeavesAProtectedBlock) {
    struct Case {
        const char* what;
        unsigned configByte;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"code-protected", 8, 0x0D}, {"write-protected", 10, 0x0D}, {"boot write-protected", 11, 0xA0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("18F4550", {{c.configByte, c.value}});
        rig.host.rowEraseClocked(0x2040); // block 1
        rig.host.rowEraseClocked(0x0000); // boot block
        rig.host.rowEraseClocked(0x0840); // block 0, never protected here
        const bool bootProtected = c.configByte == 11;
        std::vector<Range> erased = {{0x0840, 0x0880}};
        if (!bootProtected) erased.push_back({0x0000, 0x0040});
        if (bootProtected) erased.push_back({0x2040, 0x2080});
        EXPECT_EQ(differences(rig.expected(erased), rig.chip->exportMemory()), "");
    }
}

// Sequences that break a rule of their document: the part is left as it was.
TEST(Pic18Erase, WrongSequencesEraseNothing) {
    struct Case {
        const char* what;
        const char* part;
        std::function<void(Rig&)> sequence;
    };
    const Case cases[] = {
        {"a key DS39576B does not list", "18F452", [](Rig& r) { r.host.bulkErase(0x82, false); }},
        {"DS39622K's key on a single-register part", "18F452", [](Rig& r) { r.host.bulkErase(0x0084, true); }},
        {"the low byte without its high byte", "18F4620", [](Rig& r) { r.host.bulkErase(0x0080, true); }},
        {"a key with a stale high byte", "18F4620",
         [](Rig& r) {
             r.host.bulkErase(0x3F00, true);  // 3F00h itself is no option
             r.host.bulkErase(0x0084, false); // 84h to 3C0004h alone: 3Fh is still in 3C0005h
         }},
        {"DS39622K's chip erase on a DS39752B part", "18F1330", [](Rig& r) { r.host.bulkErase(0x3F8F, true); }},
        {"panel 2 on a DS30480B part that has only half of it", "18F4439",
         [](Rig& r) { r.host.bulkErase(0x89, false); }},
        {"a multi-panel row erase without WREN where programming needs it", "18F4620",
         [](Rig& r) { r.host.multiPanelRowErase(0x0040, 1, 0x86A6); }},
        {"a block erase below the bulk erase supply (DS39622K D111: 3.0 V)", "18F4620",
         [](Rig& r) {
             r.d.setVdd(2.9);
             r.host.bulkErase(0x0180, true);
             r.d.setVdd(5.0);
         }},
        {"leaving programming mode during a block erase", "18F1320",
         [](Rig& r) {
             r.host.bulkErase(0x88, false, kMs);
             r.d.leave();
             r.d.enter();
         }},
        {"the row erase's clock released before P9", "18F4620", [](Rig& r) { r.host.rowEraseClocked(0x1000, P9 / 2); }},
        {"a row erase without WREN", "18F4620", [](Rig& r) { r.host.rowEraseClocked(0x1000, P9, false); }},
        {"a self-timed row erase without the unlock", "18F1320",
         [](Rig& r) { r.host.rowEraseSelfTimed(0x1000, false); }},
        {"leaving programming mode during a self-timed row erase", "18F1320",
         [](Rig& r) {
             r.host.rowEraseSelfTimed(0x1000, true, kMs);
             r.d.leave();
             r.d.enter();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.part);
        c.sequence(rig);
        EXPECT_EQ(differences(rig.before, rig.chip->exportMemory()), "");
    }
}

// D111 of each document: writes and every row erase (self-timed, clock-timed, or that row of
// every panel) from 2.0 V, every bulk erase option from 4.5 V (3.0 V on DS39622K and DS39752B),
// all up to 5.5 V. A cycle started outside its range leaves the part as it was and is counted.
TEST(Pic18Erase, EachCycleNeedsTheSupplyItsDocumentGives) {
    enum class Cycle { BootBlockErase, RowErase, EveryPanelRowErase, Write };
    struct Case {
        const char* part;
        Cycle cycle;
        double vdd;
        bool runs;
    };
    using C = Cycle;
    const Case cases[] = {
        // DS39576B
        {"18F452", C::BootBlockErase, 4.4, false},
        {"18F452", C::BootBlockErase, 4.5, true},
        {"18F452", C::RowErase, 2.0, true},
        {"18F452", C::RowErase, 5.6, false},
        {"18F452", C::EveryPanelRowErase, 5.6, false},
        {"18F452", C::Write, 2.0, true},
        {"18F452", C::Write, 5.6, false},
        // DS39592E: the row erase is self-timed, but D111 gives it the range of the writes
        {"18F1320", C::BootBlockErase, 5.6, false},
        {"18F1320", C::RowErase, 2.0, true},
        // DS39622K
        {"18F4620", C::BootBlockErase, 3.0, true},
        {"18F4620", C::BootBlockErase, 2.9, false},
        {"18F4620", C::BootBlockErase, 5.6, false},
        {"18F4620", C::RowErase, 5.6, false},
        {"18F4550", C::RowErase, 2.0, true},
        {"18F4550", C::Write, 5.6, false},
        // DS39752B
        {"18F1330", C::BootBlockErase, 3.0, true},
        {"18F1330", C::RowErase, 5.6, false},
        // DS30480B
        {"18F2439", C::EveryPanelRowErase, 2.0, true},
        {"18F4539", C::BootBlockErase, 4.4, false},
        {"18F4539", C::Write, 5.6, false},
        // DS30500A
        {"18F4431", C::BootBlockErase, 4.4, false},
        {"18F4431", C::RowErase, 2.0, true},
        {"18F4431", C::EveryPanelRowErase, 5.6, false},
        // DS30499B
        {"18F8621", C::BootBlockErase, 4.5, true},
        {"18F8621", C::RowErase, 5.6, false},
        {"18F8621", C::EveryPanelRowErase, 2.0, true},
        // DS39606D
        {"18F6680", C::BootBlockErase, 4.4, false},
        {"18F6680", C::RowErase, 5.6, false},
        {"18F6680", C::EveryPanelRowErase, 2.0, true},
        {"18F6680", C::Write, 2.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " cycle " + std::to_string(static_cast<int>(c.cycle)) + " at " +
                     std::to_string(c.vdd) + " V");
        Rig rig(c.part);
        const Pic18EraseFamily& family = pic18EraseFamily(rig.part);
        ByteMap want = rig.before;
        rig.d.setVdd(c.vdd);
        if (c.cycle == C::BootBlockErase) {
            const auto option = std::find_if(family.options.begin(), family.options.end(),
                                             [](const auto& o) { return o.region == Pic18EraseRegion::BootBlock; });
            ASSERT_NE(option, family.options.end());
            rig.host.bulkErase(option->key, family.twoRegisters);
            want = rig.expected({{0x0000, rig.part.bootBytes}});
        } else if (c.cycle == C::RowErase) {
            if (family.rowErase == Pic18RowErase::ClockTimed)
                rig.host.rowEraseClocked(0x1234);
            else
                rig.host.rowEraseSelfTimed(0x1234);
            want = rig.expected({{0x1200, 0x1240}});
        } else if (c.cycle == C::EveryPanelRowErase) {
            rig.host.multiPanelRowErase(0x0040);
            std::vector<Range> rows;
            for (std::uint32_t panel = 0; panel < rig.part.programBytes; panel += kPic18PanelBytes)
                rows.push_back({panel + 0x40, panel + 0x80});
            want = rig.expected(rows);
        } else {
            rig.host.writeBlock(0x1200, 0x0000);
            for (std::uint32_t a = 0x1200; a < 0x1208; ++a) want[a] = 0x00;
        }
        rig.d.setVdd(5.0);
        EXPECT_EQ(differences(c.runs ? want : rig.before, rig.chip->exportMemory()), "");
        EXPECT_EQ(static_cast<Pic18Chip&>(*rig.chip).cyclesOutsideSupply(), c.runs ? 0u : 1u);
    }
}

// The clock-timed row erase is a high-voltage cycle: clocks sent within P10 after it are lost
// and the commands after them out of step.
TEST(Pic18Erase, ClockTimedRowEraseIsFollowedByTheDischargeTime) {
    for (const bool discharge : {false, true}) {
        SCOPED_TRACE(discharge);
        Rig rig("18F4620");
        rig.host.rowEraseClocked(0x1200, P9, true, discharge ? P10 : 0);
        rig.host.writeBlock(0x1200, 0x1111);
        EXPECT_EQ(rig.host.readByte(0x1200) == 0x11, discharge);
    }
}

// The self-timed row erase leaves the part deaf until P11 is over, as a bulk erase does.
TEST(Pic18Erase, SelfTimedRowEraseIgnoresCommandsUntilItEnds) {
    Rig rig("18F1320");
    rig.host.rowEraseSelfTimed(0x1000, true, 0); // no wait: the next commands come too early
    rig.host.writeBlock(0x1040, 0x0000);         // lost, in the next row
    rig.d.wait(P11);
    EXPECT_EQ(differences(rig.expected({{0x1000, 0x1040}}), rig.chip->exportMemory()), "");
}

// Every document: a byte write erases the byte before writing it, so ones come back.
TEST(Pic18Erase, DataEepromByteWriteErasesBeforeWriting) {
    for (const char* name : {"18F452", "18F1320", "18F4620"}) {
        SCOPED_TRACE(name);
        Rig rig(name);
        rig.host.writeEeprom(0x0010, 0x0F);
        rig.host.writeEeprom(0x0010, 0xF0);
        EXPECT_EQ(rig.chip->exportMemory().at(kPic18EepromAddress + 0x10), 0xF0);
    }
}

// The erase families and the part rows hold the same two-register erase, every part row has the
// family of the document it names (one left out would keep the chip erase alone), and a family
// lists a key once.
TEST(Pic18Erase, FamiliesAgreeWithThePartRows) {
    for (const auto& rows : {pic18Parts(), hvPic18Parts()})
        for (const Pic18Part& part : rows) EXPECT_EQ(pic18EraseFamily(part).document, part.document) << part.name;
    for (const Pic18EraseFamily& family : pic18EraseFamilies()) {
        SCOPED_TRACE(std::string(family.document));
        for (std::string_view name : family.parts) {
            const Pic18Part* part = findPic18Part(name);
            if (part == nullptr) part = findHvPic18Part(name);
            if (part != nullptr) {
                EXPECT_EQ(part->keyedBulkErase, family.twoRegisters) << name;
            }
        }
        for (std::size_t i = 0; i < family.options.size(); ++i)
            for (std::size_t j = i + 1; j < family.options.size(); ++j)
                EXPECT_NE(family.options[i].key, family.options[j].key);
    }
}

} // namespace
} // namespace vexor::sim
