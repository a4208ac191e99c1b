// SPDX-License-Identifier: GPL-3.0-or-later
// The enhanced mid-range parts driven by hand through the board after the key entry: their
// commands, the eight write latches, the erases, the self-timed and externally timed cycles with
// the documents' minimum times, data memory, code protection and the supply ranges of the cycles.

#include <gtest/gtest.h>

#include <vector>

#include "enhanced_midrange_driver.h"

namespace vexor::sim::testing {
namespace {

// Each test builds its own LvpHost, so no chip state passes from one to the next. The usual path
// is to insert a part, perhaps preload it with importMemory, enter by the key, place the address
// counter, load, begin a cycle and wait it out. Results are checked in two ways: reads through the
// host show what the part drives on the line, while cell, dataCell, programCounter and lostFrames
// look inside the chip even when it is busy, protected or switched off. A fault text that does not
// parse is reported by this helper as a failure, but the test goes on with the rest.
FaultSpec faults(std::initializer_list<const char*> texts) {
    FaultSpec faultSet;
    std::string error;
    for (const char* t : texts) EXPECT_TRUE(parseFault(t, faultSet, error)) << error;
    return faultSet;
}

// The image is addressed by byte, two to a word with the low byte first: word 8007h holding 3FDFh
// becomes DFh at 1000Eh and 3Fh at 1000Fh.
void put(ByteMap& bytes, std::uint32_t wordAddress, std::uint16_t w) {
    bytes[2 * wordAddress] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[2 * wordAddress + 1] = static_cast<std::uint8_t>(w >> 8);
}

// The counter only steps upwards, so a lower address is reached by clearing it first. The reset
// also brings it back from configuration memory.
void toProgram(LvpHost& h, unsigned address) {
    h.command(em::ResetAddress);
    h.increment(address);
}

// Reading does not move the counter, so each word needs its own Increment. On return the counter
// stands at first + count, and a caller that goes on to program must place it again.
std::vector<unsigned> readProgram(LvpHost& h, unsigned first, unsigned count) {
    toProgram(h, first);
    std::vector<unsigned> words;
    for (unsigned i = 0; i < count; ++i) {
        words.push_back(h.readProgram());
        h.increment();
    }
    return words;
}

TEST(EnhancedMidrange, EightLatchesAlignedToTheAddressAndEmptiedByEveryBegin) {
    LvpHost h;
    h.insertPart("16F1827");
    h.enter();
    // Loaded at 0002h-0009h: the latches follow the address' low three bits, and Begin writes
    // the row the address is in, 0008h-000Fh.
    toProgram(h, 2);
    // Words 2 to 7 fill latches 2 to 7, then addresses 8 and 9 fill latches 0 and 1. The counter
    // stops at 9, so the row written starts with 0108h and 0109h, followed by 0102h to 0107h at
    // 000Ah to 000Fh. Words 0 to 7 stay blank.
    for (unsigned a = 2; a <= 9; ++a) {
        h.loadProgram(0x100 + a);
        if (a < 9) h.increment();
    }
    h.beginInternal(2600);
    std::vector<unsigned> expected(8, em::Blank);
    for (unsigned a : {0x108u, 0x109u, 0x102u, 0x103u, 0x104u, 0x105u, 0x106u, 0x107u}) expected.push_back(a);
    EXPECT_EQ(readProgram(h, 0, 16), expected);

    // The next one-word cycle writes its word alone: the latches were emptied.
    toProgram(h, 0x20);
    h.programWord(0x0AAA);
    EXPECT_EQ(readProgram(h, 0x20, 8), (std::vector<unsigned>{0x0AAA, em::Blank, em::Blank, em::Blank, em::Blank,
                                                              em::Blank, em::Blank, em::Blank}));
    // Programming only clears bits.
    toProgram(h, 0x20);
    // The counter is still at 0020h, since neither loading nor programming moves it. The second
    // word is ANDed into the first: 0AAAh and 3C3Ch leave 0828h.
    h.programWord(0x3C3C);
    EXPECT_EQ(h.readProgram(), 0x0AAAu & 0x3C3Cu);
}

TEST(EnhancedMidrange, BulkEraseTakesWhatTheAddressSelectsAndNeverTheCalibration) {
    struct Case {
        const char* where;
        // Values below 8000h are program memory addresses, the others configuration addresses, and
        // the two are reached by different commands.
        unsigned counter;
        bool erases;
        bool ids;
    };
    for (const Case& k :
         {Case{"program memory", 0x0123, true, false}, Case{"user IDs", 0x8000, true, true},
          Case{"configuration word 2", 0x8008, true, true}, Case{"above configuration word 2", 0x8009, false, false}}) {
        SCOPED_TRACE(k.where);
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827");
        ByteMap bytes;
        put(bytes, 0x0010, 0x1234);
        put(bytes, 0x8001, 0x0042);
        put(bytes, 0x8007, 0x3FDF);
        // Data memory sits in the image from word address F000h, one byte in the low half of each
        // word, so this is data cell 5.
        bytes[2 * 0xF005] = 0x77;
        chip.importMemory(bytes);
        // These two are compared with their own earlier values, taken after the import, so the
        // test needs no knowledge of what they hold.
        const unsigned calibration = chip.cell(0x8009), id = chip.cell(0x8006);
        h.enter();
        if (k.counter < 0x8000) {
            toProgram(h, k.counter);
        } else {
            h.toConfig(k.counter - 0x8000);
        }
        h.bulkErase();
        // Program memory and the configuration words go together in each case that erases. The
        // user IDs go with them only when the counter is in configuration memory, and at 8009h
        // nothing changes.
        EXPECT_EQ(chip.cell(0x0010), k.erases ? em::Blank : 0x1234u);
        EXPECT_EQ(chip.cell(0x8007), k.erases ? em::Blank : 0x3FDFu);
        EXPECT_EQ(chip.cell(0x8001), k.ids ? em::Blank : 0x0042u);
        EXPECT_EQ(chip.dataCell(5), 0x77) << "data memory goes only when it is protected";
        EXPECT_EQ(chip.cell(0x8009), calibration);
        EXPECT_EQ(chip.cell(0x8006), id);
        toProgram(h, 0x10);
        EXPECT_EQ(h.readProgram(), k.erases ? em::Blank : 0x1234u);
    }
}

TEST(EnhancedMidrange, RowEraseTakesTheThirtyTwoWordRowOrOnlyTheUserIds) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1933");
    ByteMap bytes;
    // The counter will be at 25h, whose row is 20h to 3Fh. The first and last words of that row
    // must go, and the words on either side, 1Fh and 40h, must stay.
    for (unsigned a : {0x1Fu, 0x20u, 0x3Fu, 0x40u}) put(bytes, a, static_cast<std::uint16_t>(0x0100 + a));
    put(bytes, 0x8000, 0x0011);
    put(bytes, 0x8007, 0x3FDF);
    chip.importMemory(bytes);
    h.enter();
    toProgram(h, 0x25);
    h.command(em::RowErase);
    h.waitUs(2600);
    EXPECT_EQ(readProgram(h, 0x1F, 1)[0], 0x11Fu);
    EXPECT_EQ(chip.cell(0x20), em::Blank);
    EXPECT_EQ(chip.cell(0x3F), em::Blank);
    EXPECT_EQ(chip.cell(0x40), 0x140u);
    // Load Configuration is used here for its jump to 8000h, which makes the next Row Erase act on
    // the user IDs.
    h.loadConfig(em::Blank);
    h.command(em::RowErase);
    h.waitUs(2600);
    EXPECT_EQ(chip.cell(0x8000), em::Blank);
    EXPECT_EQ(chip.cell(0x8007), 0x3FDFu) << "the configuration words stay";
    EXPECT_EQ(chip.cell(0x40), 0x140u);
}

TEST(EnhancedMidrange, ASelfTimedCycleLosesTheCommandsThatComeBeforeItsTime) {
    struct Case {
        const char* what;
        unsigned configOffset; // 0: program memory
        double tooSoonUs, enoughUs;
    };
    // The two waits of a case add up to just over its cycle time: 1000 + 1600 = 2600 us against
    // 2500, and 2600 + 2500 = 5100 us against 5000. The second case also shows that a wait long
    // enough for program memory is too short for a configuration word.
    for (const Case& k :
         {Case{"program memory, TPINT 2.5 ms", 0, 1000, 1600}, Case{"configuration word, TPINT 5 ms", 7, 2600, 2500}}) {
        SCOPED_TRACE(k.what);
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827");
        h.enter();
        if (k.configOffset) h.toConfig(k.configOffset);
        // In configuration word 1 this value keeps both bits of 0180h set, so protection stays off
        // and the word can be read back.
        h.programWord(0x2BCD, k.tooSoonUs);
        // Taken just before the read, so that the difference counts that read alone. The lost read
        // adds one.
        const unsigned lost = chip.lostFrames();
        EXPECT_EQ(h.readProgram(), em::Blank) << "the part is busy: the read is lost and drives nothing";
        EXPECT_EQ(chip.lostFrames(), lost + 1);
        h.waitUs(k.enoughUs);
        EXPECT_EQ(h.readProgram(), 0x2BCDu);
    }
    // The bulk erase, TERAB 5 ms: an Increment at 3 ms is lost.
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    h.enter();
    h.bulkErase(3000);
    h.increment();
    EXPECT_EQ(chip.programCounter(), 0u);
    // 3000 + 2100 us passes the 5 ms, so the same command is now heard.
    h.waitUs(2100);
    h.increment();
    EXPECT_EQ(chip.programCounter(), 1u);
}

TEST(EnhancedMidrange, ACycleCutShortLeavesItsCellsHalfDone) {
    // Programming mode left 1 ms into TPINT: the word is not all written.
    {
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827");
        h.enter();
        h.programWord(0x0000, 1000);
        h.leave();
        // What a cut cycle leaves is not fixed here, only that it is not the finished result. The
        // cell is read directly, as the part has left programming mode.
        EXPECT_NE(chip.cell(0), 0u);
    }
    // ... 2 ms into TERAB: the word is not all erased.
    {
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827");
        ByteMap bytes;
        put(bytes, 0, 0x0000);
        chip.importMemory(bytes);
        h.enter();
        h.bulkErase(2000);
        h.leave();
        EXPECT_NE(chip.cell(0), em::Blank);
    }
    // End Externally Timed Programming before TPEXT's 1.0 ms.
    {
        LvpHost h;
        EnhancedMidrangeChip& chip = h.insertPart("16F1827");
        h.enter();
        h.loadProgram(0x0000);
        // The pulse is too short, but externalCycle still waits out TDIS, so the read that follows
        // is heard and shows the cell itself.
        h.externalCycle(300);
        EXPECT_NE(h.readProgram(), 0u);
        EXPECT_NE(chip.cell(0), 0u);
    }
}

TEST(EnhancedMidrange, ExternallyTimedProgrammingEndsOnlyWithItsEndAndThenWantsTdis) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1938");
    h.enter();
    h.loadProgram(0x1555);
    h.externalCycle(1200);
    EXPECT_EQ(h.readProgram(), 0x1555u);

    // While the pulse runs only End is heard: the Increment and the Load in between are lost.
    h.increment();
    h.loadProgram(0x0AAA);
    h.command(em::BeginExternal);
    h.waitUs(1200);
    h.increment();
    h.loadProgram(0x0123);
    h.command(em::EndExternal);
    h.waitUs(110);
    // Only the Increment before the pulse counted. Had the one inside it been heard, the counter
    // would be 2.
    EXPECT_EQ(chip.programCounter(), 1u);
    EXPECT_EQ(chip.cell(1), 0x0AAAu);
    EXPECT_EQ(chip.cell(2), em::Blank);

    // A command within TDIS after End is lost.
    h.loadProgram(0x0AAA);
    h.command(em::BeginExternal);
    h.waitUs(1200);
    h.command(em::EndExternal);
    h.increment();
    EXPECT_EQ(chip.programCounter(), 1u);
    // TDIS has to pass before the next command, or the Load Configuration below would be lost too.
    h.waitUs(110);

    // Externally timed programming writes user IDs but never the configuration words.
    h.loadConfig(0x0033);
    h.externalCycle();
    // From 8000h, where Load Configuration left the counter, to configuration word 1 at 8007h. The
    // value loaded there has one bit clear, so a write that took would show.
    h.increment(7);
    h.loadProgram(0x2FFF);
    h.externalCycle();
    EXPECT_EQ(chip.cell(0x8000), 0x0033u);
    EXPECT_EQ(chip.cell(0x8007), em::Blank);
}

TEST(EnhancedMidrange, ADataFrameSoonerThanTdlyAfterItsCommandIsLost) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    h.enter();
    h.programWord(0x0AAA);
    h.clock.setPortAccessNs(200); // three writes from the command's last clock to the data's first: 0.6 us
    EXPECT_EQ(h.readProgram(), em::Blank);
    EXPECT_GT(chip.lostFrames(), 0u);
    h.clock.setPortAccessNs(SimClock::DefaultPortAccessNs);
    // The same word now reads correctly, so the earlier blank came from the transfer and not from
    // the cell.
    EXPECT_EQ(h.readProgram(), 0x0AAAu);
}

TEST(EnhancedMidrange, DataMemoryIsWrittenErasedFirstWhenInternallyTimedAndProgramOnlyWhenExternally) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    h.enter();
    h.increment(3);
    h.loadData(0xA5);
    h.beginInternal(5100);
    EXPECT_EQ(h.readData(), 0xA5u);
    // A5h and 5Ah have no set bit in common, so without an erase first the cell would end at 00h.
    h.loadData(0x5A);
    h.beginInternal(5100);
    EXPECT_EQ(h.readData(), 0x5Au);
    // With no erase the new byte is ANDed into the old one: 5Ah and 0Fh leave 0Ah.
    h.loadData(0x0F);
    h.externalCycle();
    EXPECT_EQ(h.read(em::ReadData, 14), 0x0Au) << "eight data bits, then zeros";
    EXPECT_EQ(chip.dataCell(3), 0x0A);
    toProgram(h, 0x103); // data memory follows the low eight bits of the address
    EXPECT_EQ(h.readData(), 0x0Au);
    h.command(em::BulkEraseData);
    h.waitUs(5100);
    EXPECT_EQ(h.readData(), 0xFFu);
}

TEST(EnhancedMidrange, ProtectedMemoryReadsZerosTakesNoWritesAndGoesOnlyWithABulkErase) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827", 7, faults({"code-protected"}));
    const unsigned word0 = chip.cell(0);
    const std::uint8_t byte0 = chip.dataCell(0);
    h.enter();
    EXPECT_EQ(h.readProgram(), 0u);
    EXPECT_EQ(h.readData(), 0u);
    // Each attempt gets its full cycle time, so it is protection that stops it and not a busy
    // part. The results are compared in the cells, because over the line protected memory reads 0
    // whatever it holds.
    h.programWord(0x0000);
    h.command(em::RowErase);
    h.waitUs(2600);
    h.command(em::BulkEraseData);
    h.waitUs(5100);
    h.loadData(0x00);
    h.beginInternal(5100);
    EXPECT_EQ(chip.cell(0), word0);
    EXPECT_EQ(chip.dataCell(0), byte0);

    // User IDs and configuration words stay readable and writable.
    h.loadConfig(0x0055);
    h.beginInternal(2600);
    EXPECT_EQ(h.readProgram(), 0x0055u);
    h.increment(7);
    EXPECT_EQ(h.readProgram(), 0x3FFFu & ~0x0180u) << "CP and CPD programmed";

    // The counter must leave configuration memory before the erase, or the user IDs would be
    // erased as well.
    toProgram(h, 0);
    h.bulkErase();
    // The erase also blanks the configuration word with the protection bits, so these reads show
    // the real contents again.
    EXPECT_EQ(h.readProgram(), em::Blank);
    EXPECT_EQ(h.readData(), 0xFFu) << "protected data memory goes with program memory";
    EXPECT_EQ(chip.cell(0x8007), em::Blank);
    EXPECT_EQ(chip.cell(0x8000), 0x0055u) << "the counter was in program memory: the IDs stay";
}

TEST(EnhancedMidrange, ConfigurationMemoryHoldsItsWordsAsTheDocumentsMapThem) {
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16LF1827");
    h.supplyStep(84); // 3.29 V, inside the LF part's range
    h.enter();
    const unsigned calibration = chip.cell(0x8009), id = chip.cell(0x8006);
    h.toConfig(8);
    h.programWord(0x0000, 5100);
    // 28FCh is 2000h, the LVP bit, plus 08FCh, the unimplemented bits. The other bits took the 0.
    EXPECT_EQ(h.readProgram(), 0x28FCu) << "unimplemented bits read 1, and the key entry keeps LVP";
    h.toConfig(6);
    h.programWord(0x0000, 5100);
    EXPECT_EQ(h.readProgram(), id) << "the device ID cannot be written";
    h.increment(3);
    h.programWord(0x0000, 5100);
    EXPECT_EQ(h.readProgram(), calibration) << "nor the calibration words";
    h.toConfig(4);
    EXPECT_EQ(h.readProgram(), 0u) << "reserved";
    h.command(em::ResetAddress);
    EXPECT_EQ(chip.programCounter(), 0u);
    h.programWord(0x0777);
    // This part has 4096 words, so that many steps from 0 lead back to word 0, written just
    // before.
    h.increment(4096);
    EXPECT_EQ(h.readProgram(), 0x0777u) << "program memory repeats through the lower half of the space";
}

TEST(EnhancedMidrange, ACycleOutsideItsSupplyRangeLeavesItsCellsHalfDone) {
    // The LF part at the board's 5 V: above its 3.6 V.
    {
        LvpHost h;
        h.insertPart("16LF1827");
        h.enter();
        h.programWord(0x0000);
        EXPECT_NE(h.readProgram(), 0u);
    }
    // 2.39 V: writes (from 2.1 V) hold, a bulk erase (from 2.7 V) does not.
    LvpHost h;
    EnhancedMidrangeChip& chip = h.insertPart("16F1827");
    h.supplyStep(61);
    h.enter();
    // The word is cleared first so that the erase has something to undo. On a blank cell a failed
    // erase would not show.
    h.programWord(0x0000);
    EXPECT_EQ(h.readProgram(), 0u);
    h.bulkErase();
    EXPECT_NE(h.readProgram(), em::Blank);
    EXPECT_NE(chip.cell(0), em::Blank);
}

TEST(EnhancedMidrange, InjectedFaultsShowInTheCellsTheyName) {
    LvpHost h;
    // The fault addresses are hexadecimal: bit 0 of word 10h is held at 0, giving 3FFEh, word 11h
    // refuses programming, and the cell at 8001h misreads above 4.5 V, which the board's 5 V
    // exceeds.
    h.insertPart("16F1934", 1, faults({"stuck-bit:10:0:0", "hard-word:11", "weak-cell:8001:above:4.5"}));
    h.enter();
    toProgram(h, 0x10);
    EXPECT_EQ(h.readProgram(), 0x3FFEu);
    h.increment();
    h.programWord(0x1234);
    EXPECT_EQ(h.readProgram(), em::Blank) << "the word never takes";
    h.toConfig(1);
    EXPECT_EQ(h.readProgram(), 0x3FFEu) << "read at 5 V";
}

} // namespace
} // namespace vexor::sim::testing
