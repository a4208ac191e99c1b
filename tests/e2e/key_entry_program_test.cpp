// SPDX-License-Identifier: GPL-3.0-or-later
// Every key-entry part (16F1826/1827, 16F1933-1939 and their LF versions) programmed from a
// seeded random gpasm program by the window's Program command (blank test, data EEPROM), read
// back into a blank image and judged by srec_cmp against gpasm's file; then erased and found
// blank. The factory calibration words stay as they were throughout, and the socket never sees
// VPP nor, on the LF parts, a supply above 3.6 V.

#include <gtest/gtest.h>

#include "catalogue/enhanced_programming.h"
#include "key_entry_support.h"
#include "operations/blank_check.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "support/app_run.h"

namespace vexor::test {
namespace {

struct Part {
    const char* device;
    const char* gpasm;
    unsigned words;
};

std::ostream& operator<<(std::ostream& out, const Part& p) {
    return out << p.device;
}

const Part Parts[] = {
    {"16F1826", "16f1826", 2048},    {"16F1827", "16f1827", 4096},   {"16LF1826", "16lf1826", 2048},
    {"16LF1827", "16lf1827", 4096},  {"16F1933", "16f1933", 4096},   {"16F1934", "16f1934", 4096},
    {"16F1936", "16f1936", 8192},    {"16F1937", "16f1937", 8192},   {"16F1938", "16f1938", 16384},
    {"16F1939", "16f1939", 16384},   {"16LF1933", "16lf1933", 4096}, {"16LF1934", "16lf1934", 4096},
    {"16LF1936", "16lf1936", 8192},  {"16LF1937", "16lf1937", 8192}, {"16LF1938", "16lf1938", 16384},
    {"16LF1939", "16lf1939", 16384},
};

// Protection off, LVP on; the other options mixed.
constexpr std::uint16_t Config1 = 0x2DE4; // INTOSC, WDT off, PWRT on, BOR off, CLKOUT on, IESO off
constexpr std::uint16_t Config2 = 0x3EFC; // LVP on, PLL off, WRT all

class KeyEntryRoundTrip : public ::testing::TestWithParam<Part> {};

TEST_P(KeyEntryRoundTrip, ProgramReadEraseAgainstTheAssembler) {
    const Part& part = GetParam();
    const unsigned seed = 17;
    PicRig rig(part.device, {}, {}, seed);
    auto& c = *rig.context;
    SocketWatch watch(*rig.board);
    c.lines.setPort(watch);
    const auto row = catalogue::FindEnhancedPart(part.device);
    ASSERT_TRUE(row.has_value());

    const std::string hex =
        Assemble(rig.folder, KeyEntrySource(rig.folder, part.gpasm, part.words, seed, Config1, Config2, 256), "inhx32");
    rig.load(hex);
    c.window.chkTestBlank.checked = true;
    c.window.opEEdata.checked = true;
    const std::vector<int> factory = CalibrationWords(rig.chip());
    ASSERT_EQ(factory.size(), 4u);
    operations::cmdWrite_Click(c);
    ASSERT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(CalibrationWords(rig.chip()), factory) << "calibration words kept";

    rig.select(part.device); // a blank image: everything compared below came from the chip
    ASSERT_TRUE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_EQ(c.MemoryImage.ConfigWord2, Config2);
    const std::string read = SaveRead(rig, "read.hex");
    EXPECT_EQ(CompareWithAssembler(rig.folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);

    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_EQ(CalibrationWords(rig.chip()), factory) << "calibration words kept by the erase";
    const sim::ByteMap erased = rig.chip().exportMemory();
    EXPECT_EQ(erased.count(0x1E000), 0u) << "the data EEPROM erased too";
    EXPECT_EQ(erased.count(0x10000), 0u) << "the user IDs erased too";

    EXPECT_EQ(watch.vppWrites, 0) << "VPP switched on";
    EXPECT_LE(watch.highestVdd, static_cast<double>(row->vddMax));
    EXPECT_EQ(c.lines.VddStep(), hardware::ResetStep) << "the supply back at its 5.0 V position";
}

INSTANTIATE_TEST_SUITE_P(Parts, KeyEntryRoundTrip, ::testing::ValuesIn(Parts),
                         [](const ::testing::TestParamInfo<Part>& param) { return std::string(param.param.device); });

// The same from the command line, in production mode (verified at VDD min and max): /W writes
// the file's data EEPROM, --read saves what the chip holds, which is gpasm's file.
TEST(KeyEntryCommandLine, WritesVerifiesAndReadsInProductionMode) {
    for (const Part& part : {Parts[3], Parts[9]}) {
        SCOPED_TRACE(part.device);
        TempFolder folder;
        std::ofstream(folder.file("vexor2.ini"), std::ios::binary) << "LPT10\r\nPROD\r\n" << part.device << "\r\n";
        const std::string hex =
            Assemble(folder, KeyEntrySource(folder, part.gpasm, part.words, 43, Config1, Config2, 256), "inhx32");
        const std::string read = folder.file("out.hex");
        const std::string device = part.device;
        const AppRun run = RunApplication(
            folder, {"/D:" + device, "--simulate=" + device, "/F:" + hex, "/W", "--verify", "--read", read});
        EXPECT_TRUE(run.messages.empty()) << run.messages.front();
        EXPECT_EQ(run.status, -1);
        EXPECT_EQ(run.out, "Verified\nRead " + device + " into " + read + "\n");
        EXPECT_EQ(CompareWithAssembler(folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
    }
}

} // namespace
} // namespace vexor::test
