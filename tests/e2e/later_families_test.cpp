// SPDX-License-Identifier: GPL-3.0-or-later
// The 12- and 14-bit families of the later programming documents end to end: the 10F2XX, the
// 12F519 and 16F526 with their flash data memory, the 16F59, the 12F609/615 and 16F610/616 with
// their HV versions, the 16F716, the 16F7X7 and the 16F72. A seeded random gpasm program is
// written into the simulated chip by the window's Program and by the command line, read back
// into a cleared image and compared with gpasm's file by srec_cmp; Verify, Erase, Blank and
// Write Fuses follow. The factory calibration words (OSCCAL and its backup, the 12F609 family's
// calibration word at 2008h) must come out of every operation as the factory wrote them.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "catalogue/config_word.h"
#include "catalogue/fuse_names.h"
#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/result_status.h"
#include "operations/write_fuses_command.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct FamilyCase {
    const char* device;
    RandomProgram program;
    std::vector<std::uint32_t> factory; // word addresses of the factory calibration
};

std::ostream& operator<<(std::ostream& out, const FamilyCase& c) {
    return out << c.device;
}

// Configuration words with every protection bit off, the other options mixed (internal
// oscillator with MCLR off where the part has them, which asks for the VPP-first entry).
const FamilyCase Cases[] = {
    {"10F200", {"10f200", 256, true, 0xFEB, 0, true}, {0x0FF, 0x104}},         // MCLR off
    {"10F206", {"10f206", 512, true, 0xFFB, 0, true}, {0x1FF, 0x204}},         //
    {"10F222", {"10f222", 512, true, 0xFEE, 0, true}, {0x1FF, 0x204}},         // 4 MHz, MCLR off
    {"12F519", {"12f519", 1024, true, 0xFEA, 0, true, 0, 64}, {0x3FF, 0x444}}, // flash data memory
    {"16F526", {"16f526", 1024, true, 0xFDC, 0, true, 0, 64}, {0x3FF, 0x444}}, //
    {"16F59", {"16f59", 2048, false, 0xFFA, 0, true}, {}},                     // four latches, 40 pins
    {"12F609", {"12f609", 1024, false, 0x3FD4}, {0x2008}},                     // INTOSC, MCLR off
    {"12F615", {"12f615", 1024, false, 0x3CF1}, {0x2008}},                     // XT, no brown-out
    {"16F616", {"16f616", 2048, false, 0x3F74}, {0x2008}},                     // four latches
    {"12HV609", {"12hv609", 1024, false, 0x3FD4}, {0x2008}},                   // VDD under 4.7 V
    {"16HV616", {"16hv616", 2048, false, 0x3EFC}, {0x2008}},                   //
    {"16F716", {"16f716", 2048, false, 0x3FB1}, {}},                           // four latches, 001110
    {"16F737", {"16f737", 4096, false, 0x3FF1, 0, false, 0x3FFC}, {}},         // two configuration words
    {"16F777", {"16f777", 8192, false, 0x2FB2, 0, false, 0x3FBF}, {}},         // 40 pins, 8K words
    {"16F72", {"16f72", 2048, false, 0x3FB5}, {}},                             // one configuration word
};

// The chip's words at the factory calibration addresses (absent words read as erased).
std::vector<int> FactoryWords(PicRig& rig, const FamilyCase& fc) {
    const sim::ByteMap memory = rig.chip().exportMemory();
    std::vector<int> words;
    for (const std::uint32_t a : fc.factory) {
        const auto low = memory.find(2 * a);
        const auto high = memory.find(2 * a + 1);
        words.push_back(low == memory.end() || high == memory.end() ? -1 : low->second | high->second << 8);
    }
    return words;
}

// Every word the chip holds other than its factory words (and the device ID) reads erased.
void ExpectErasedButTheFactoryWords(PicRig& rig, const FamilyCase& fc) {
    std::set<std::uint32_t> kept(fc.factory.begin(), fc.factory.end());
    kept.insert(0x2006); // the device ID
    const int blank = fc.program.twelveBit ? 0xFFF : 0x3FFF;
    const sim::ByteMap memory = rig.chip().exportMemory();
    for (const auto& [byte, value] : memory) {
        if (byte % 2 != 0 || kept.count(byte / 2) != 0) continue;
        const int word = value | (memory.count(byte + 1) != 0 ? memory.at(byte + 1) << 8 : 0xFF00);
        EXPECT_EQ(word & blank, blank) << std::hex << "word " << byte / 2 << " not erased";
    }
}

// The device as the window selects it, its configuration-bit names too (which tell the
// operations what protects the part).
void Select(PicRig& rig, const std::string& device) {
    auto& c = *rig.context;
    rig.select(device);
    ASSERT_TRUE(catalogue::LoadFuseNames(CataloguePath(), c.DeviceRecord.ConfigFamily, c.FuseNameTable,
                                         c.DeviceRecord.ParityMode));
}

class LaterFamilies : public ::testing::TestWithParam<FamilyCase> {};

// The window's commands: Program (over the chip's previous program on the second seed, without
// the blank test), Read into a cleared image, Verify, Write Fuses, Erase and Blank.
TEST_P(LaterFamilies, WindowProgramsReadsVerifiesAndErases) {
    const auto& fc = GetParam();
    PicRig rig(fc.device, {}, {}, 13);
    auto& c = *rig.context;
    const auto factory = FactoryWords(rig, fc);
    for (const int word : factory) ASSERT_NE(word, -1) << "the chip comes with its calibration";
    for (const unsigned seed : {11u, 29u}) {
        SCOPED_TRACE(seed);
        const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, fc.program, seed), "inhx8m");
        Select(rig, fc.device);
        rig.load(hex);
        c.window.chkTestBlank.checked = seed == 11u;
        c.window.chkErase.checked = seed == 11u;
        operations::cmdWrite_Click(c);
        EXPECT_TRUE(rig.boardOff());
        ASSERT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(FactoryWords(rig, fc), factory) << "factory calibration";
        const std::string chipHex = rig.saveChipOver("chip.hex", hex);
        EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, hex), "") << FirstDifferences(ReadHex(chipHex), hex);

        Select(rig, fc.device); // a blank image: everything compared below came from the chip
        operations::cmdRead_MouseUp(c, 0);
        EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
        EXPECT_TRUE(rig.boardOff());
        const std::string read = SaveRead(rig, "read.hex");
        EXPECT_EQ(CompareWithAssembler(rig.folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);

        operations::cmdCompare_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Verify OK");
        EXPECT_TRUE(rig.boardOff());
    }

    // Write Fuses over the programmed word, the watchdog off (a bit cleared, as cells take it).
    c.MemoryImage.ConfigWord &= ~catalogue::FuseMask(c.FuseNameTable, "WDTE");
    const std::int32_t fuses = c.MemoryImage.ConfigWord;
    operations::cmdWriteFuse_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Fuse OK");
    EXPECT_TRUE(rig.boardOff());
    const sim::ByteMap memory = rig.chip().exportMemory();
    const std::uint32_t configByte = fc.program.twelveBit ? 2 * 0xFFF : 2 * 0x2007;
    EXPECT_EQ(memory.at(configByte) | memory.at(configByte + 1) << 8, fuses);

    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_EQ(c.window.Statusbar.caption, operations::ErasedStatus);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(FactoryWords(rig, fc), factory) << "factory calibration after the erase";
    ExpectErasedButTheFactoryWords(rig, fc);
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_TRUE(rig.boardOff());
}

// The command line (quiet): /W with --verify and --read in one run, then --erase and --blank in
// a second run on the same chip file.
TEST_P(LaterFamilies, QuietCommandLineProgramsReadsAndErases) {
    const auto& fc = GetParam();
    TempFolder folder;
    std::ofstream(folder.file("vexor2.ini"), std::ios::binary) << "LPT10\r\nPROT\r\n" << fc.device << "\r\n";
    const std::string hex = Assemble(folder, RandomPicSource(folder, fc.program, 43), "inhx8m");
    const std::string read = folder.file("out.hex");
    const std::string chip = folder.file("chip.hex");
    const std::string device = fc.device;
    const std::vector<std::string> common{"/Q", "/D:" + device, "--simulate=" + device, "--chip-file", chip};
    auto args = common;
    args.insert(args.end(), {"/F:" + hex, "/W", "--verify", "--read", read});
    const AppRun written = RunApplication(folder, args);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(CompareWithAssembler(folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);

    args = common;
    args.insert(args.end(), {"--erase", "--blank"});
    const AppRun erased = RunApplication(folder, args);
    EXPECT_EQ(erased.status, 0) << erased.err;
}

// The parts with flash data memory erase what their counter selects, and the data memory as
// their protection bit CPDF says (DS41316B Table 3-2): a part programmed with its program
// memory, its data memory or both protected still comes out of Erase blank but its calibration.
TEST(FlashDataMemory, EraseTakesAProtectedPart) {
    const FamilyCase& fc = Cases[3]; // 12F519
    ASSERT_EQ(std::string(fc.device), "12F519");
    for (const int config : {0xFE2, 0xFAA, 0xFA2}) { // CP on, CPDF on, both
        SCOPED_TRACE(config);
        PicRig rig(fc.device, {}, {}, 3);
        auto& c = *rig.context;
        const auto factory = FactoryWords(rig, fc);
        RandomProgram program = fc.program;
        program.config = static_cast<std::uint16_t>(config);
        Select(rig, fc.device);
        rig.load(Assemble(rig.folder, RandomPicSource(rig.folder, program, 7), "inhx8m"));
        operations::cmdWrite_Click(c);
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << ::testing::PrintToString(rig.messageTexts());
        EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
        EXPECT_EQ(FactoryWords(rig, fc), factory);
        ExpectErasedButTheFactoryWords(rig, fc);
        EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
        EXPECT_TRUE(rig.boardOff());
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, LaterFamilies, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FamilyCase>& param) {
                             return std::string(param.param.device);
                         });

} // namespace
} // namespace vexor::test
