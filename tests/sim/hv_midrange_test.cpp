// SPDX-License-Identifier: GPL-3.0-or-later
// The later high-voltage mid-range flash families (12F609/615, 16F610/616 and their HV versions,
// 16F716, 16F737/747/767/777, 16F72) driven at the level of lines from their programming documents.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hv_family_driver.h"
#include "sim/chip_file.h"
#include "sim/make_chip.h"

namespace vexor::sim {
namespace {

using testing::HvHost;
namespace hv = testing::hv;
constexpr unsigned Blank = hv::Blank14;
// Supply-counter positions (0.0392 V a step, 128 = 5.02 V).
constexpr unsigned Step4V5 = 115; // 4.51 V: inside every range here, the HV parts' too
constexpr unsigned Step5V5 = 140; // 5.49 V

bool isHv(const PicPart& p) {
    return p.vddDamageAbove > 0.0;
}
// The HV parts' shunt regulator takes at most 4.7 V: they are run at 4.5 V.
void supplyFor(HvHost& h, const PicPart& p) {
    if (isHv(p)) h.supplyStep(Step4V5);
}

TEST(HvMidrangeParts, EveryRowHoldsTogetherAndMakeChipBuildsIt) {
    for (const PicPart& p : hvMidrangeParts()) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_FALSE(p.document.empty());
        EXPECT_NE(p.deviceId, 0u);
        EXPECT_EQ(p.deviceId & 0x1Fu, 0u) << "revision bits clear";
        EXPECT_EQ(p.mclrPin, p.pins >= 28 ? 1u : 4u);
        EXPECT_EQ(p.route, p.pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1);
        EXPECT_TRUE((p.begin.kind == CycleKind::None) != (p.beginOnly.kind == CycleKind::None));
        EXPECT_NE(p.endCommand, 0u);
        EXPECT_EQ(p.programWords % p.latches, 0u);
        const auto chip = makeChip("PIC" + std::string(p.name), 1, {});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->name(), p.name);
        EXPECT_NE(dynamic_cast<IcspChip*>(chip.get()), nullptr);
    }
}

// Device ID, program memory, user ID and configuration word(s) written one word at a time and
// read back; unimplemented configuration bits read 1; the chip file holds word address x 2.
TEST(HvMidrange, ReadsItsDeviceIdAndProgramsEveryArea) {
    for (const PicPart& p : hvMidrangeParts()) {
        SCOPED_TRACE(std::string(p.name));
        HvHost h;
        IcspChip& chip = h.insertMidrange(std::string(p.name), 2);
        supplyFor(h, p);
        EXPECT_EQ(h.read14(p, 0x2006) & ~0x1Fu, p.deviceId);
        h.write14(p, 0, 0x1234);
        h.write14(p, p.programWords - 1u, 0x0ABC);
        h.write14(p, 0x2001, 0x0005);
        EXPECT_EQ(h.read14(p, 0), 0x1234u);
        EXPECT_EQ(h.read14(p, p.programWords - 1u), 0x0ABCu);
        EXPECT_EQ(h.read14(p, 0x2001), 0x0005u);
        h.write14(p, 0x2007, p.cpMask); // everything programmed but the protection
        EXPECT_EQ(h.read14(p, 0x2007), (Blank & ~p.configMask) | p.cpMask);
        if (p.configWords == 2) {
            h.write14(p, 0x2008, 0x0000);
            EXPECT_EQ(h.read14(p, 0x2008), Blank & ~p.config2Mask);
        }
        EXPECT_FALSE(chip.destroyed());
        const ByteMap m = chip.exportMemory();
        auto word = [&](unsigned a) { return m.at(2 * a) | m.at(2 * a + 1) << 8; };
        EXPECT_EQ(word(0), 0x1234);
        EXPECT_EQ(word(0x2001), 0x0005);
        EXPECT_EQ(word(0x2007), static_cast<int>((Blank & ~p.configMask) | p.cpMask));
    }
}

// Four (16F616, 16F716) or two (16F7X7, 16F72) loaded words written by one cycle at the block the
// counter is in.
TEST(HvMidrange, WritesABlockOfLatchesInOneCycle) {
    for (const char* name : {"16F616", "16F716", "16F767", "16F72"}) {
        SCOPED_TRACE(name);
        HvHost h;
        IcspChip& chip = h.insertMidrange(name);
        const PicPart& p = chip.part();
        h.powerUp(0, p.vppFirst);
        h.increment(8);
        for (unsigned i = 0; i < p.latches; ++i) {
            if (i) h.increment();
            h.load(0x100 + i);
        }
        h.cycle14(p);
        h.powerDown();
        for (unsigned i = 0; i < p.latches; ++i) EXPECT_EQ(chip.cell(8 + i), 0x100u + i) << i;
        EXPECT_EQ(chip.cell(8 + p.latches), Blank);
    }
}

// What Bulk Erase takes, by the counter's place (DS41284C 4.1.3, DS40245B 2.3.3.7, DS30492B
// 2.3.1.6, DS39588A 2.3.1.6); the factory calibration word stays unless the counter is on it.
TEST(HvMidrange, BulkEraseTakesWhatTheCounterPositionSelects) {
    struct Case {
        const char* part;
        unsigned from;                 // 0: program memory, else the configuration-memory address
        bool ids, config, calibration; // erased (program memory always is)
    };
    const Case cases[] = {
        {"12F615", 0, false, true, false}, {"16F616", 0x2000, true, true, false}, {"12F609", 0x2008, true, true, true},
        {"16F716", 0, false, true, false}, {"16F716", 0x2000, true, true, false}, {"16F767", 0, true, true, false},
        {"16F72", 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " from " + std::to_string(c.from));
        HvHost h;
        IcspChip& chip = h.insertMidrange(c.part, 4);
        const PicPart& p = chip.part();
        const unsigned factory = p.calibrationWords ? chip.cell(0x2008) : 0;
        if (p.calibrationWords) {
            EXPECT_NE(factory, Blank);
            EXPECT_EQ(factory | p.calibrationMask, Blank) << "only FCAL<6:0> programmed";
        }
        h.write14(p, 0x10, 0x0123);
        h.write14(p, 0x2000, 0x0007);
        h.write14(p, 0x2007, Blank & ~0x0004u); // WDTE off
        h.erase14(p, c.from);
        EXPECT_EQ(chip.cell(0x10), Blank);
        EXPECT_EQ(chip.cell(0x2000) == Blank, c.ids);
        EXPECT_EQ(chip.cell(0x2007) == Blank, c.config);
        if (p.calibrationWords) {
            EXPECT_EQ(chip.cell(0x2008) == Blank, c.calibration);
        }
        EXPECT_NE(chip.cell(0x2006), Blank) << "the device ID is never erased";
    }
}

// CP = 0 hides all program memory and blocks its writing; IDs and configuration stay readable and
// writable; the 16F716 rewrites its configuration word but CP comes back only by bulk erase.
TEST(HvMidrange, CodeProtectionHidesAndLocksProgramMemoryUntilBulkErase) {
    for (const char* name : {"12F609", "16F716", "16F777", "16F72"}) {
        SCOPED_TRACE(name);
        HvHost h;
        IcspChip& chip = h.insertMidrange(name);
        const PicPart& p = chip.part();
        h.write14(p, 0x20, 0x0AAA);
        h.write14(p, 0x2007, Blank & ~p.cpMask);
        EXPECT_EQ(h.read14(p, 0x20), 0u);
        h.write14(p, 0x21, 0x0555);
        EXPECT_EQ(chip.cell(0x21), Blank) << "no writes while protected";
        h.write14(p, 0x2003, 0x000C);
        EXPECT_EQ(h.read14(p, 0x2003), 0x000Cu);
        EXPECT_EQ(h.read14(p, 0x2007) & p.cpMask, 0u);
        h.erase14(p, p.eraseTakesAll ? 0 : 0x2000);
        EXPECT_EQ(h.read14(p, 0x20), Blank);
        EXPECT_EQ(h.read14(p, 0x2007) & p.cpMask, p.cpMask);
    }
    HvHost h;
    IcspChip& chip = h.insertMidrange("16F716");
    const PicPart& p = chip.part();
    h.write14(p, 0x2007, Blank & ~0x0004u);
    h.write14(p, 0x2007, Blank);
    EXPECT_EQ(chip.cell(0x2007), Blank) << "the configuration word is rewritten whatever it holds";
    h.write14(p, 0x2007, Blank & ~p.cpMask);
    h.write14(p, 0x2007, Blank);
    EXPECT_EQ(chip.cell(0x2007), Blank & ~p.cpMask) << "but CP only goes from 1 to 0";
}

// VPP first is needed with the internal oscillator and MCLR off (DS41284C 4.0); the HV parts are
// damaged by a supply above 4.7 V and stay so in the chip file (DS41284C Table 7-1 Note 1).
TEST(HvMidrange, EntryOrderAndTheHvPartsSupplyLimit) {
    for (bool vppFirst : {false, true}) {
        HvHost h;
        IcspChip& chip = h.insertMidrange("12F615");
        const PicPart& p = chip.part();
        h.write14(p, 0x2007, Blank & ~0x0023u); // FOSC = 100 (INTOSCIO), MCLRE = 0
        h.powerUp(0, vppFirst);
        EXPECT_EQ(chip.inProgrammingMode(), vppFirst);
        EXPECT_EQ(chip.running(), !vppFirst);
        h.powerDown();
    }
    const std::string path = ::testing::TempDir() + "hv_midrange_damaged.hex";
    HvHost h;
    IcspChip& chip = h.insertMidrange("16HV616");
    const PicPart& p = chip.part();
    h.supplyStep(Step4V5);
    h.write14(p, 0, 0x0101);
    EXPECT_FALSE(chip.destroyed());
    h.stepTo(Step4V5, 128); // back to 5.0 V
    h.powerUp(0, true);
    EXPECT_TRUE(chip.destroyed());
    EXPECT_FALSE(chip.inProgrammingMode());
    h.powerDown();
    h.stepTo(128, Step4V5);
    EXPECT_EQ(h.read14(p, 0x2006), 0u) << "the damaged part holds the data line low";
    std::string error;
    ASSERT_TRUE(saveChipFile(path, chip, error)) << error;
    IcspChip copy(p, 9, {});
    ASSERT_TRUE(loadChipFile(path, copy, error)) << error;
    EXPECT_TRUE(copy.destroyed());
    std::remove(path.c_str());
}

// Supply ranges per cycle: the 16F7X7 and 16F72 program and erase only within VDDP 4.75-5.25 V,
// the 12F6xx write from 2.0 V but bulk-erase from 4.5 V. A cycle outside its range changes
// nothing and is counted. An externally timed cycle ended before its time writes nothing.
TEST(HvMidrange, CyclesOutsideTheirSupplyRangeOrCutShortChangeNothing) {
    struct Case {
        const char* part;
        unsigned step;
        bool erase; // else program
        bool inside;
    };
    for (const Case& c :
         {Case{"16F767", Step4V5, false, false}, Case{"16F72", Step5V5, false, false},
          Case{"12F609", Step4V5, false, true}, Case{"16F737", 128, false, true}, Case{"16F616", 100, false, true},
          Case{"16F616", 100, true, false}, Case{"16F747", Step5V5, true, false}}) {
        SCOPED_TRACE(std::string(c.part) + (c.erase ? " erase" : " program") + " at step " + std::to_string(c.step));
        HvHost h;
        IcspChip& chip = h.insertMidrange(c.part);
        const PicPart& p = chip.part();
        h.write14(p, 0, 0x0AAA);
        h.supplyStep(c.step);
        if (c.erase)
            h.erase14(p);
        else
            h.write14(p, 1, 0x1555);
        h.stepTo(c.step, 128);
        const unsigned address = c.erase ? 0u : 1u;
        const unsigned asked = c.erase ? Blank : 0x1555u;
        const unsigned before = c.erase ? 0x0AAAu : Blank;
        EXPECT_EQ(h.read14(p, address), c.inside ? asked : before);
        EXPECT_EQ(chip.cyclesOutsideSupply(), c.inside ? 0u : 1u);
    }
    HvHost h;
    IcspChip& chip = h.insertMidrange("16F716");
    const PicPart& p = chip.part();
    h.powerUp();
    h.load(0x0042);
    h.cycle14(p, -1200); // 0.8 ms of the 2 ms
    h.powerDown();
    EXPECT_EQ(chip.cell(0), Blank);
}

// Load Configuration's data word: the 16F716 latches it for 2000h (DS40245B 2.3.3.1), the 16F7X7
// and 16F72 discard it (DS30492B and DS39588A 2.3.1.1).
TEST(HvMidrange, LoadConfigurationLatchesItsWordOnlyWhereTheDocumentSaysSo) {
    for (const char* name : {"16F716", "16F747", "16F72"}) {
        SCOPED_TRACE(name);
        HvHost h;
        IcspChip& chip = h.insertMidrange(name);
        const PicPart& p = chip.part();
        h.powerUp();
        h.load(0x0003, hv::LoadConfig);
        h.cycle14(p);
        h.powerDown();
        EXPECT_EQ(chip.cell(0x2000), p.loadConfigDiscardsData ? Blank : 0x0003u);
    }
}

TEST(HvMidrange, ChipFileKeepsBothConfigurationWordsAndTheCalibrationWord) {
    const std::string path = ::testing::TempDir() + "hv_midrange_chip.hex";
    for (const char* name : {"16F777", "12F615"}) {
        SCOPED_TRACE(name);
        HvHost h;
        IcspChip& chip = h.insertMidrange(name, 6);
        const PicPart& p = chip.part();
        h.write14(p, 0x0003, 0x2345);
        h.write14(p, 0x2007, Blank & ~0x0008u);
        if (p.configWords == 2) h.write14(p, 0x2008, Blank & ~0x0001u);
        std::string error;
        ASSERT_TRUE(saveChipFile(path, chip, error)) << error;
        IcspChip copy(p, 42, {});
        ASSERT_TRUE(loadChipFile(path, copy, error)) << error;
        for (unsigned a : {0x0003u, 0x2007u, 0x2008u}) EXPECT_EQ(copy.cell(a), chip.cell(a)) << a;
    }
    std::remove(path.c_str());
}

} // namespace
} // namespace vexor::sim
