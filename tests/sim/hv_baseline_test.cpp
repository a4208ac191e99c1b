// SPDX-License-Identifier: GPL-3.0-or-later
// The later baseline flash families (10F200/202/204/206, 10F220/222, 12F519, 16F526, 16F59) driven
// at the level of lines from their programming documents.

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
constexpr unsigned Blank = hv::Blank12;

unsigned idAt(const BaselineFlashPart& p) {
    return p.programWords + p.dataWords;
}

TEST(HvBaselineParts, EveryRowHoldsTogetherAndMakeChipBuildsIt) {
    for (const BaselineFlashPart& p : hvBaselineParts()) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_FALSE(p.document.empty());
        EXPECT_EQ(p.configCounter, 2u * p.programWords - 1u);
        EXPECT_GT(p.configCounter, idAt(p) + 4u + p.backupWords);
        EXPECT_NE(p.mclrPin, 0u);
        EXPECT_EQ(p.icspOnly, p.pins == 6 || p.pins == 40) << "the 10F2xx and the 16F59 fit no socket";
        EXPECT_FALSE(p.vppFirst) << "these documents enter VDD first";
        EXPECT_EQ(p.cpFirst, 0x040u);
        const auto chip = makeChip("pic" + std::string(p.name), 1, {});
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->name(), p.name);
        EXPECT_EQ(chip->vppRoute(), p.pins == 40 ? VppRoute::Vpp2 : VppRoute::Vpp1);
        EXPECT_NE(dynamic_cast<BaselineFlashChip*>(chip.get()), nullptr);
    }
}

// Program memory, flash data memory, user IDs and the configuration word written one word at a
// time, read back, and kept in the chip file at word address x 2 (configuration at 0FFFh).
TEST(HvBaseline, ProgramsEveryAreaAndKeepsUnimplementedConfigurationBitsAtOne) {
    for (const BaselineFlashPart& p : hvBaselineParts()) {
        SCOPED_TRACE(std::string(p.name));
        HvHost h;
        BaselineFlashChip& chip = h.insertBaseline(std::string(p.name), 3);
        h.powerUp();
        EXPECT_TRUE(chip.inProgrammingMode());
        EXPECT_EQ(chip.programCounter(), p.configCounter) << "entry sets the counter to the configuration word";
        EXPECT_EQ(h.read12(), Blank);
        h.powerDown();
        h.write12(p, 0, 0x0A5);
        h.write12(p, p.programWords - 2u, 0x5A5);
        if (p.dataWords) h.write12(p, p.programWords + 1u, 0x03C);
        h.write12(p, idAt(p), 0xFF1);
        EXPECT_EQ(h.read12At(p, 0), 0x0A5u);
        EXPECT_EQ(h.read12At(p, p.programWords - 2u), 0x5A5u);
        if (p.dataWords) {
            EXPECT_EQ(h.read12At(p, p.programWords + 1u), 0x03Cu);
        }
        EXPECT_EQ(h.read12At(p, idAt(p)), 0xFF1u);
        h.write12(p, p.configCounter, 0x000);
        const unsigned config = Blank & ~p.configMask;
        EXPECT_EQ(h.read12At(p, p.configCounter), config) << "unimplemented bits read 1";
        const ByteMap m = chip.exportMemory();
        auto word = [&](unsigned a) { return m.at(2 * a) | m.at(2 * a + 1) << 8; };
        EXPECT_EQ(word(0), 0x0A5);
        if (p.dataWords) {
            EXPECT_EQ(word(p.programWords + 1u), 0x03C);
        }
        EXPECT_EQ(word(idAt(p)), 0xFF1);
        EXPECT_EQ(word(0xFFF), static_cast<int>(config));
    }
}

// What Bulk Erase takes from each counter position (DS41228E Table 3-2, DS41316B Table 3-2,
// DS41243B 2.4.3.6), with the factory OSCCAL at the last word and its backup after the IDs.
TEST(HvBaseline, BulkEraseTakesWhatTheDocumentsTableGivesForTheCounterPosition) {
    enum From { Config, Program, Data, Ids };
    struct Case {
        const char* part;
        From from;
        bool dataProtected;
        bool program, ids, data; // erased
    };
    const Case cases[] = {
        {"10F200", Config, false, true, false, false}, {"10F222", Program, false, true, false, false},
        {"10F204", Ids, false, true, true, false},     {"16F59", Config, false, true, false, false},
        {"16F59", Ids, false, true, true, false},      {"12F519", Config, false, true, false, false},
        {"12F519", Program, true, true, false, true},  {"12F519", Data, false, false, false, true},
        {"16F526", Data, true, false, false, false},   {"16F526", Ids, false, false, true, false},
        {"16F526", Config, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " from " + std::to_string(c.from));
        HvHost h;
        BaselineFlashChip& chip = h.insertBaseline(c.part, 5);
        const BaselineFlashPart& p = chip.part();
        const unsigned last = p.programWords - 1u, backup = idAt(p) + 4u;
        const unsigned osccal = chip.cell(last);
        EXPECT_EQ(osccal & 0xF00u, p.osccal ? 0xC00u : 0xF00u);
        if (p.osccal) {
            EXPECT_EQ(chip.cell(backup), osccal);
        }
        h.write12(p, 0x10, 0x123);
        h.write12(p, idAt(p), 0x001);
        if (p.dataWords) h.write12(p, p.programWords, 0x055);
        const unsigned config = c.dataProtected ? Blank & ~p.cpdBit : 0xFFE;
        h.write12(p, p.configCounter, config);
        const unsigned from = c.from == Config    ? p.configCounter
                              : c.from == Program ? 0x20u
                              : c.from == Data    ? p.programWords
                                                  : idAt(p);
        h.erase12At(p, from);
        EXPECT_EQ(chip.cell(0x10) == Blank, c.program);
        EXPECT_EQ(chip.cell(0xFFF) == Blank, c.program) << "the configuration word goes with program memory";
        if (p.osccal) {
            EXPECT_EQ(chip.cell(last) == Blank, c.program) << "the OSCCAL MOVLW is erased with it";
        }
        EXPECT_EQ(chip.cell(idAt(p)) == Blank, c.ids);
        if (p.osccal) {
            EXPECT_EQ(chip.cell(backup) == Blank, c.ids) << "the backup goes only with the IDs";
        }
        if (p.dataWords) {
            EXPECT_EQ(chip.cell(p.programWords) == Blank, c.data);
        }
    }
}

// CP = 0 hides program memory from 040h on, never 000h-03Fh nor the OSCCAL word; the IDs and the
// configuration word stay readable and writable; a bulk erase lifts the protection.
TEST(HvBaseline, CodeProtectionHidesProgramMemoryAbove3FhOnly) {
    for (const char* name : {"10F202", "10F220", "12F519", "16F526", "16F59"}) {
        SCOPED_TRACE(name);
        HvHost h;
        BaselineFlashChip& chip = h.insertBaseline(name, 2);
        const BaselineFlashPart& p = chip.part();
        h.write12(p, 0x3F, 0x111);
        h.write12(p, 0x40, 0x222);
        h.write12(p, p.configCounter, Blank & ~p.cpBit);
        EXPECT_EQ(h.read12At(p, 0x3F), 0x111u);
        EXPECT_EQ(h.read12At(p, 0x40), 0u);
        EXPECT_EQ(h.read12At(p, p.programWords - 1u), p.cpSparesLast ? chip.cell(p.programWords - 1u) : 0u)
            << "the OSCCAL word stays readable";
        h.write12(p, 0x41, 0x333);
        EXPECT_EQ(chip.cell(0x41), Blank) << "protected memory takes no writes";
        h.write12(p, idAt(p), 0x00A);
        EXPECT_EQ(h.read12At(p, idAt(p)), 0x00Au);
        h.erase12At(p, p.configCounter);
        EXPECT_EQ(h.read12At(p, 0x40), Blank);
    }
    // CPDF = 0 hides the flash data memory.
    HvHost h;
    BaselineFlashChip& chip = h.insertBaseline("12F519");
    h.write12(chip.part(), 0x400, 0x077);
    h.write12(chip.part(), 0x7FF, Blank & ~0x040u);
    EXPECT_EQ(h.read12At(chip.part(), 0x400), 0u);
    EXPECT_EQ(chip.cell(0x400), 0x077u);
}

// A programming cycle ended too soon, a command inside TDIS, cycles outside their supply range
// and the bits above the twelve.
TEST(HvBaseline, RulesBrokenHaveTheirEffect) {
    {
        HvHost h;
        BaselineFlashChip& chip = h.insertBaseline("10F200", 4);
        h.powerUp();
        h.increment();
        h.load12(0x000);
        h.cycle12(200); // TPROG is 2 ms
        h.powerDown();
        EXPECT_NE(chip.cell(0), 0x000u) << "far too short: not every bit is cleared";
    }
    {
        HvHost h;
        BaselineFlashChip& chip = h.insertBaseline("16F59");
        h.powerUp();
        h.increment();
        h.load12(0x0F0);
        h.command(hv::Begin);
        h.waitUs(2020);
        h.command(hv::End);
        h.increment(); // inside TDIS: lost
        h.waitUs(110);
        EXPECT_EQ(chip.programCounter(), 0u);
        EXPECT_EQ(chip.lostCommands(), 1u);
        h.powerDown();
        EXPECT_EQ(chip.cell(0), 0x0F0u);
    }
    // A cycle outside its range changes nothing and is counted: the 12F519 programs at 3.0 V
    // (no programming range, the part's 2.0-5.5 V) but erases only inside VDDOK 4.5-5.5 V; the
    // 10F206 and 16F59 program only inside VDDPROG 4.5-5.5 V.
    struct Supply {
        const char* part;
        unsigned step; // supply position (0.0392 V a step, 128 = 5.0 V)
        bool erase;    // else program
        bool inside;
    };
    for (const Supply& s :
         {Supply{"12F519", 77, false, true}, Supply{"12F519", 77, true, false}, Supply{"10F206", 77, false, false},
          Supply{"16F59", 144, false, false}, Supply{"16F59", 140, true, true}}) {
        SCOPED_TRACE(std::string(s.part) + (s.erase ? " erase" : " program") + " at step " + std::to_string(s.step));
        HvHost h;
        BaselineFlashChip& chip = h.insertBaseline(s.part);
        const BaselineFlashPart& p = chip.part();
        h.write12(p, 0, 0x0AA);
        h.supplyStep(s.step);
        if (s.erase)
            h.erase12At(p, p.configCounter);
        else
            h.write12(p, 1, 0x055);
        h.stepTo(s.step, 128);
        const unsigned address = s.erase ? 0u : 1u;
        const unsigned asked = s.erase ? Blank : 0x055u;
        const unsigned before = s.erase ? 0x0AAu : Blank;
        EXPECT_EQ(h.read12At(p, address), s.inside ? asked : before);
        EXPECT_EQ(chip.cyclesOutsideSupply(), s.inside ? 0u : 1u);
    }
    HvHost h;
    h.insertBaseline("12F519");
    h.powerUp();
    EXPECT_EQ(h.readTop2(), 3u) << "DS41316B: the two MSbs read as 1";
    h.powerDown();
    h.insertBaseline("10F200");
    h.powerUp();
    EXPECT_EQ(h.readTop2(), 0u) << "DS41228E: read as 0";
    h.powerDown();
}

TEST(HvBaseline, ChipFileKeepsDataMemoryIdsAndTheBackupCalibration) {
    const std::string path = ::testing::TempDir() + "hv_baseline_chip.hex";
    HvHost h;
    BaselineFlashChip& chip = h.insertBaseline("16F526", 9);
    const BaselineFlashPart& p = chip.part();
    h.write12(p, 0x005, 0x765);
    h.write12(p, 0x43F, 0x012);
    h.write12(p, 0x443, 0x00C);
    std::string error;
    ASSERT_TRUE(saveChipFile(path, chip, error)) << error;
    BaselineFlashChip copy(p, 77, {});
    ASSERT_TRUE(loadChipFile(path, copy, error)) << error;
    for (unsigned a : {0x005u, 0x3FFu, 0x43Fu, 0x443u, 0x444u, 0xFFFu}) EXPECT_EQ(copy.cell(a), chip.cell(a)) << a;
    EXPECT_EQ(copy.exportMemory(), chip.exportMemory());
    std::remove(path.c_str());
}

} // namespace
} // namespace vexor::sim
