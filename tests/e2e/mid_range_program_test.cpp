// SPDX-License-Identifier: GPL-3.0-or-later
// The 14-bit flash parts with write latches and factory calibration words in configuration
// memory (12F683, 16F684, 16F688, 16F91X, 16F88X). A seeded random gpasm program (blank gaps,
// IDs, configuration with protection off, data EEPROM; the 16F88X's second configuration word)
// is written by the quiet /W of a fresh start-up on the part and read back by --read: the file
// read is gpasm's, and the chip's calibration words are the factory's. The window's Program
// with Auto Erase and its Erase keep them too.

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/part_programming.h"
#include "operations/blank_check.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "sim/fault_spec.h"
#include "sim/icsp_chip.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct MidCase {
    const char* device;
    RandomProgram program;
};

std::ostream& operator<<(std::ostream& out, const MidCase& c) {
    return out << c.device;
}

// Protection off; internal oscillator with MCLR off on some, which only a VPP-first entry reaches.
const MidCase Cases[] = {
    {"12F683", {"12f683", 2048, false, 0x3FD4, 256}},                // INTOSCIO, MCLR off
    {"16F684", {"16f684", 2048, false, 0x3DE3, 256}},                // EC, one brown-out bit clear
    {"16F688", {"16f688", 4096, false, 0x37FC, 256}},                // INTOSCIO, fail-safe monitor off
    {"16F917", {"16f917", 8192, false, 0x3ED5, 256}},                // INTOSC, MCLR off
    {"16F886", {"16f886", 8192, false, 0x2FD4, 256, false, 0x3EFF}}, // LVP off, BOR at 2.1 V
    {"16F887", {"16f887", 8192, false, 0x2CE2, 256, false, 0x3FFF}}, // HS, brown-out off
};

// The calibration words after the configuration word(s), as the chip holds them.
std::vector<std::uint16_t> CalibrationWords(const sim::IcspChip& chip, const std::string& device) {
    const auto row = catalogue::FindPartProgramming(device);
    std::vector<std::uint16_t> words;
    if (!row) return words;
    for (int k = 0; k < row->calibrationWords; ++k)
        words.push_back(chip.cell(catalogue::FirstCalibrationAddress(*row) + static_cast<std::uint32_t>(k)));
    return words;
}

class MidRangeParts : public ::testing::TestWithParam<MidCase> {};

TEST_P(MidRangeParts, QuietWriteAndReadGiveTheAssemblersFile) {
    const auto& mc = GetParam();
    TempFolder folder;
    std::ofstream(folder.file("vexor2.ini"), std::ios::binary) << "LPT10\r\nPROT\r\n" << mc.device << "\r\n";
    const std::string hex = Assemble(folder, RandomPicSource(folder, mc.program, 53), "inhx32");
    const std::string read = folder.file("out.hex");
    const std::string device = mc.device;
    const AppRun run =
        RunApplication(folder, {"/D:" + device, "--simulate=" + device, "/F:" + hex, "/W", "--read", read});
    EXPECT_TRUE(OtherThanBoardVpp(run.messages).empty()) << OtherThanBoardVpp(run.messages).front();
    EXPECT_EQ(run.out, "Read " + device + " into " + read + "\n");
    EXPECT_EQ(CompareWithAssembler(folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
}

TEST_P(MidRangeParts, ProgramWithAutoEraseAndEraseKeepTheCalibrationWords) {
    const auto& mc = GetParam();
    for (const unsigned seed : {5u, 17u}) {
        SCOPED_TRACE(seed);
        PicRig rig(mc.device, {}, {}, seed);
        auto& c = *rig.context;
        auto& model = dynamic_cast<sim::IcspChip&>(rig.chip());
        const auto factory = CalibrationWords(model, mc.device);
        ASSERT_FALSE(factory.empty());

        const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, mc.program, seed), "inhx32");
        rig.load(hex);
        c.window.chkTestBlank.checked = true;
        c.window.chkErase.checked = true;
        c.window.opEEdata.checked = true;
        operations::cmdWrite_Click(c);
        EXPECT_TRUE(rig.boardOff());
        ASSERT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(CalibrationWords(model, mc.device), factory) << "program";
        // What the chip holds now is the assembler's file.
        EXPECT_EQ(CompareWithAssembler(rig.folder, rig.saveChipOver("chip.hex", hex), hex), "");

        // A second Program over the written part erases it first and writes it again.
        operations::cmdWrite_Click(c);
        EXPECT_TRUE(rig.boardOff());
        ASSERT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(CalibrationWords(model, mc.device), factory) << "second program";

        rig.select(mc.device);
        operations::cmdRead_MouseUp(c, 0);
        EXPECT_TRUE(rig.boardOff());
        EXPECT_EQ(CompareWithAssembler(rig.folder, SaveRead(rig, "read.hex"), hex), "");

        EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
        EXPECT_TRUE(rig.boardOff());
        EXPECT_EQ(CalibrationWords(model, mc.device), factory) << "erase";
        EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
        EXPECT_TRUE(rig.boardOff());
        for (std::uint32_t a = 0; a < mc.program.dataBytes; ++a)
            ASSERT_EQ(model.dataCell(a), 0xFF) << "data address " << a << " not erased";
        EXPECT_EQ(model.cell(0x2000), 0x3FFF) << "the ID words are erased";
    }
}

// A code-protected chip reads zeros; Erase takes the protection with everything else and leaves
// the calibration words as the factory wrote them.
TEST_P(MidRangeParts, EraseClearsACodeProtectedChipAndKeepsTheCalibrationWords) {
    const auto& mc = GetParam();
    sim::FaultSpec faults;
    std::string error;
    ASSERT_TRUE(sim::parseFault("code-protected", faults, error)) << error;
    PicRig rig(mc.device, faults);
    auto& c = *rig.context;
    auto& model = dynamic_cast<sim::IcspChip&>(rig.chip());
    const auto factory = CalibrationWords(model, mc.device);
    ASSERT_EQ(model.cell(0x2007) & 0x00C0, 0) << "CP and CPD on";
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
    rig.frontend.messages.clear();

    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(CalibrationWords(model, mc.device), factory);
    EXPECT_EQ(model.cell(0x2007) & 0x00C0, 0x00C0) << "protection cleared";
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    for (std::uint32_t a = 0; a < mc.program.dataBytes; ++a)
        ASSERT_EQ(model.dataCell(a), 0xFF) << "data address " << a << " not erased";
}

INSTANTIATE_TEST_SUITE_P(Parts, MidRangeParts, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<MidCase>& param) {
                             return std::string(param.param.device);
                         });

} // namespace
} // namespace vexor::test
