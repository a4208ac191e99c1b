// SPDX-License-Identifier: GPL-3.0-or-later
// Chip files of the enhanced mid-range parts: gpasm programs load as the chip's memory, read back
// through the board and are written back equal (checked with srec_cmp); a part damaged by 13 V on
// MCLR and one whose LVP bit is off stay so across a chip file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "enhanced_midrange_driver.h"
#include "gpasm_folder.h"
#include "sim/chip_file.h"

namespace vexor::sim::testing {
namespace {

namespace fs = std::filesystem;

// Takes enhanced mid-range parts through chip files and looks at the result from the programmer's
// side. LvpHost owns the board: insertPart gives the chip, and enter, increment, toConfig and the
// read calls go through low-voltage programming, while cell and exportMemory look inside the chip.
// The first test assembles a program, loads it, reads it over the board, saves it and loads it
// into another chip. The second saves a damaged part and one with LVP off and checks that freshly
// inserted parts take on that state from the file alone.
class EnhancedMidrangeChipFile : public GpasmFolder {};

std::string hexText(unsigned v) {
    std::ostringstream out;
    out << "0x" << std::hex << v;
    return out.str();
}

TEST_F(EnhancedMidrangeChipFile, GpasmProgramsLoadReadBackThroughTheBoardAndAreWrittenBackEqual) {
    struct Case {
        const char* part;
        const char* processor;
        unsigned config2; // every bit the part does not implement 1
        const char* data; // data EEPROM, if the part has it: its byte 2 is 33h
    };
    for (const Case& k : {Case{"16F1827", "p16f1827", 0x3FEF, "  org 0xF000\n  de 1, 2, 0x33\n"},
                          Case{"16LF1939", "p16lf1939", 0x3EFF, "  org 0xF000\n  de 0, 0, 0x33, 0x44\n"},
                          Case{"16F727", "p16f727", 0x3FEF, ""}}) {
        SCOPED_TRACE(k.part);
        // The name has to be in the part table, since the result is dereferenced unchecked.
        const EnhancedMidrangePart& p = *findEnhancedMidrangePart(k.part);
        const unsigned base = p.configBase;
        const std::string hex =
            assemble(k.processor, "  __config " + hexText(base + 7) + ", 0x3FE4\n  __config " + hexText(base + 8) +
                                      ", " + hexText(k.config2) +
                                      "\n  __idlocs 0x1234\n  org 0\n  movlw 0x12\n  goto 0\n  org 0x7FF\n"
                                      "  retlw 0x99\n" +
                                      k.data + "  end\n");

        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart(k.part);
        std::string error;
        ASSERT_TRUE(loadChipFile(hex, chip, error)) << error;
        EXPECT_EQ(chip.cell(0), 0x3012u);
        // __idlocs 0x1234 puts one digit in each of the four words from configBase, so the fourth
        // holds 4.
        EXPECT_EQ(chip.cell(base + 3), 0x0004u);
        EXPECT_EQ(chip.cell(base + 7), 0x3FE4u);
        // Only a part with an LVP bit can be read over this host; for the others the program's
        // last word is checked inside the chip.
        if (p.lvpBit != 0) {
            h.enter();
            h.increment(0x7FF);
            EXPECT_EQ(h.readProgram(), 0x3499u);
            // Leaves the address at configBase + 7, the first config word, so a single increment
            // reaches the second.
            h.toConfig(7);
            EXPECT_EQ(h.readProgram(), 0x3FE4u);
            h.increment();
            EXPECT_EQ(h.readProgram(), k.config2);
            // The address has to leave the config area first; from 0, two increments select data
            // byte 2, the one each source with data EEPROM sets to 33h.
            h.command(em::ResetAddress);
            h.increment(2);
            EXPECT_EQ(h.readData(), 0x33u);
            h.leave();
        } else {
            EXPECT_EQ(chip.cell(0x7FF), 0x3499u);
        }

        const std::string out = path("out.hex");
        ASSERT_TRUE(saveChipFile(out, chip, error)) << error;
        // The file holds the factory calibration words besides the program's.
        const std::string cmd = "srec_cmp " + out + " -intel -exclude " + hexText(2 * (base + 9)) + " " +
                                hexText(2 * (base + 11)) + " " + hex + " -intel > /dev/null 2>&1";
        // HEX addresses count bytes, twice the word address, and the range excludes its end. With
        // base 8000h it runs from 10012h up to 10016h, leaving out words 8009h and 800Ah.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EnhancedMidrangeChip copy(p, 99, {});
        ASSERT_TRUE(loadChipFile(out, copy, error)) << error;
        // This comparison covers the words left out of the srec_cmp run, so the file must carry
        // them.
        EXPECT_EQ(copy.exportMemory(), chip.exportMemory()) << "calibration words included";
    }
}

TEST_F(EnhancedMidrangeChipFile, ADamagedPartAndAnLvpBitTurnedOffStaySoInTheFile) {
    std::string error;
    {
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827");
        h.enter();
        // A word other than 0 is stored first, so that reading 0 at address 0 later shows the
        // damage and not just the contents.
        h.programWord(0x1234);
        h.leave();
        h.vpp(1, true);
        h.waitUs(10);
        h.leave();
        ASSERT_TRUE(saveChipFile(path("damaged.hex"), chip, error)) << error;
    }
    std::ifstream in(path("damaged.hex"));
    ByteMap bytes;
    ASSERT_TRUE(readIntelHex(in, bytes, error)) << error;
    // Word 8006h is bytes 1000Ch and 1000Dh, low byte first. at() throws on a missing key, so the
    // zeros must really be in the file and not just absent.
    EXPECT_EQ(bytes.at(2 * 0x8006), 0) << "the device ID reads 0000h";
    EXPECT_EQ(bytes.at(2 * 0x8006 + 1), 0);
    EXPECT_EQ(bytes.at(0), 0) << "as does every other word";

    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    ASSERT_TRUE(loadChipFile(path("damaged.hex"), chip, error)) << error;
    // This part never saw the high voltage; loading the file is what marks it destroyed, and it
    // then refuses programming mode.
    EXPECT_TRUE(chip.destroyed());
    h.enter();
    EXPECT_FALSE(chip.inProgrammingMode());
    EXPECT_EQ(h.readProgram(), 0u);
    h.leave();

    // The fault is given only to the part that is saved. The part loaded from its file is inserted
    // without it, so its refusal of low-voltage entry must come from the stored config word.
    FaultSpec lvpOff;
    ASSERT_TRUE(parseFault("lvp-off", lvpOff, error));
    EnhancedMidrangeChip off(*findEnhancedMidrangePart("16F1827"), 1, lvpOff);
    ASSERT_TRUE(saveChipFile(path("lvp-off.hex"), off, error)) << error;
    LvpHost next;
    EnhancedMidrangeChip& loaded = next.insertPart("16F1827");
    ASSERT_TRUE(loadChipFile(path("lvp-off.hex"), loaded, error)) << error;
    next.enter();
    EXPECT_FALSE(loaded.inProgrammingMode());
}

} // namespace
} // namespace vexor::sim::testing
