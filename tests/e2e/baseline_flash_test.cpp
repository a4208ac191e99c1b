// SPDX-License-Identifier: GPL-3.0-or-later
// The erasable 12-bit PICs (CoreType 11) end to end: a seeded random gpasm program (blank
// gaps, the ID words, the configuration word with protection off) is written into the
// simulated chip and read back, and srec_cmp compares what was read with gpasm's file. The
// chips hold a factory calibration word at the last address and its backup after the IDs
// (not the 16F54/57): every erase and program keeps both as the factory wrote them.

#include <gtest/gtest.h>

#include <fstream>

#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/write_fuses_command.h"
#include "sim/baseline_flash_chip.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct BaselineCase {
    const char* device;
    RandomProgram program;
};

std::ostream& operator<<(std::ostream& out, const BaselineCase& c) {
    return out << c.device;
}

// Configuration words with the protection bit set (off), the other options mixed; the parts
// with a calibration word keep their last word out of the program.
const BaselineCase Cases[] = {
    {"12F508", {"12f508", 512, true, 0xFEE, 0, true}},  // internal oscillator, MCLR off
    {"12F509", {"12f509", 1024, true, 0xFFD, 0, true}}, // XT, MCLR on
    {"16F505", {"16f505", 1024, true, 0xFD4, 0, true}}, // internal oscillator, MCLR off
    {"16F54", {"16f54", 512, false, 0xFFA, 0, true}},   // HS, last word programmed
    {"16F57", {"16f57", 2048, false, 0xFFD, 0, true}},  // four latches, 28 pins
    {"12F510", {"12f510", 1024, true, 0xFCE, 0, true}}, // 4 MHz internal oscillator, MCLR off
    {"16F506", {"16f506", 1024, true, 0xFDC, 0, true}}, // IOSCFS, internal oscillator, MCLR off
};

sim::BaselineFlashChip& Model(PicRig& rig) {
    return dynamic_cast<sim::BaselineFlashChip&>(rig.chip());
}

struct Calibration {
    std::uint16_t word = 0;
    std::uint16_t backup = 0;
};

Calibration FactoryCalibration(PicRig& rig) {
    const auto& model = Model(rig);
    const std::uint32_t words = model.part().programWords;
    return {model.cell(words - 1), model.cell(words + 4)};
}

void ExpectCalibrationKept(PicRig& rig, const Calibration& factory) {
    if (!Model(rig).part().osccal) return;
    const Calibration now = FactoryCalibration(rig);
    EXPECT_EQ(now.word, factory.word) << "calibration word";
    EXPECT_EQ(now.backup, factory.backup) << "calibration backup";
}

class BaselineFlash : public ::testing::TestWithParam<BaselineCase> {};

// The quiet command line from the part's own start-up device: /W programs, --read reads it all
// back into a file.
TEST_P(BaselineFlash, CommandLineWritesAndReadsBackTheAssemblersFile) {
    const auto& bc = GetParam();
    for (const unsigned seed : {5u, 23u}) {
        SCOPED_TRACE(seed);
        TempFolder folder;
        std::ofstream(folder.file("vexor2.ini"), std::ios::binary) << "LPT10\r\nPROT\r\n" << bc.device << "\r\n";
        const std::string hex = Assemble(folder, RandomPicSource(folder, bc.program, seed), "inhx8m");
        const std::string read = folder.file("out.hex");
        const std::string device = bc.device;
        const AppRun run =
            RunApplication(folder, {"/D:" + device, "--simulate=" + device, "/F:" + hex, "/W", "--read", read});
        EXPECT_TRUE(run.messages.empty()) << run.messages.front();
        EXPECT_EQ(run.out, "Read " + device + " into " + read + "\n");
        EXPECT_EQ(CompareWithAssembler(folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
    }
}

// Program with Auto Erase over a chip that already holds another program, then Read: the
// chip holds the file, the read gives it back, and the calibration words are the factory's.
TEST_P(BaselineFlash, ReprogramsAUsedChipKeepingItsCalibration) {
    const auto& bc = GetParam();
    PicRig rig(bc.device, {}, {}, 17);
    auto& c = *rig.context;
    const Calibration factory = FactoryCalibration(rig);
    for (const unsigned seed : {3u, 41u}) {
        SCOPED_TRACE(seed);
        const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, bc.program, seed), "inhx8m");
        rig.load(hex);
        c.window.chkTestBlank.checked = true;
        c.window.chkErase.checked = true;
        operations::cmdWrite_Click(c);
        EXPECT_TRUE(rig.boardOff());
        ASSERT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(Model(rig).ignoredCommands(), 0u);
        EXPECT_EQ(Model(rig).lostCommands(), 0u);
        ExpectCalibrationKept(rig, factory);
        const std::string chipHex = rig.saveChipOver("chip.hex", hex);
        EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, hex), "") << FirstDifferences(ReadHex(chipHex), hex);

        rig.select(bc.device); // a blank image: everything compared below came from the chip
        operations::cmdRead_MouseUp(c, 0);
        EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
        EXPECT_TRUE(rig.boardOff());
        const std::string read = SaveRead(rig, "read.hex");
        EXPECT_EQ(CompareWithAssembler(rig.folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
        if (Model(rig).part().osccal) {
            EXPECT_EQ(c.window.txtCal.caption, operations::CalibrationText(factory.word));
        }

        operations::cmdCompare_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Verify OK");
        EXPECT_TRUE(rig.boardOff());
    }
}

// Erase leaves program memory, IDs and configuration word blank and the calibration words as
// the factory wrote them; Blank then finds the part blank. Without Auto Erase the blank test
// finds the programmed part not blank.
TEST_P(BaselineFlash, EraseKeepsTheCalibrationAndLeavesTheRestBlank) {
    const auto& bc = GetParam();
    PicRig rig(bc.device, {}, {}, 29);
    auto& c = *rig.context;
    const Calibration factory = FactoryCalibration(rig);
    const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, bc.program, 7), "inhx8m");
    rig.load(hex);
    c.window.chkTestBlank.checked = true;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    rig.frontend.messages.clear();

    rig.frontend.answers.push_back(session::Answer::No); // "PIC not erased, continue?"
    operations::cmdWrite_Click(c);
    ASSERT_EQ(rig.frontend.messages.size(), 1u);
    EXPECT_EQ(rig.frontend.messages.front().text, "PIC not erased, continue?");
    EXPECT_TRUE(rig.boardOff());
    rig.frontend.messages.clear();

    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    ExpectCalibrationKept(rig, factory);
    const auto& model = Model(rig);
    const std::uint32_t words = model.part().programWords;
    const std::uint32_t lastWritten = model.part().osccal ? words - 2 : words - 1;
    for (std::uint32_t a = 0; a <= lastWritten; ++a) ASSERT_EQ(model.cell(a), 0xFFF) << a;
    for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(model.cell(words + k), 0xFFF) << "ID " << k;
    EXPECT_EQ(model.cell(sim::BaselineFlashChip::ConfigAddress), 0xFFF);
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_EQ(model.ignoredCommands(), 0u);
    EXPECT_EQ(model.lostCommands(), 0u);
    EXPECT_TRUE(rig.boardOff());
}

// Write Fuses writes the configuration word alone into an erased part and leaves the
// calibration words alone.
TEST_P(BaselineFlash, WriteFusesWritesTheConfigurationWord) {
    const auto& bc = GetParam();
    PicRig rig(bc.device);
    auto& c = *rig.context;
    const Calibration factory = FactoryCalibration(rig);
    c.MemoryImage.ConfigWord = bc.program.config;
    operations::cmdWriteFuse_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Fuse OK");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(Model(rig).cell(sim::BaselineFlashChip::ConfigAddress), bc.program.config);
    ExpectCalibrationKept(rig, factory);
}

// Production mode: blank test at VDD min, program at 5.0 V, verify at VDD min and max. The
// catalogue's 2.0 V is the supply's step just under the parts' 2.0 V; 2.1 V is typed in.
TEST_P(BaselineFlash, ProductionModeProgramsAndVerifiesAtBothEndsOfTheSupply) {
    const auto& bc = GetParam();
    PicRig rig(bc.device, {}, {}, 37);
    auto& c = *rig.context;
    rig.production();
    c.VddMin = 2.1f;
    const Calibration factory = FactoryCalibration(rig);
    const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, bc.program, 19), "inhx8m");
    rig.load(hex);
    c.window.chkTestBlank.checked = true;
    c.window.chkErase.checked = true;
    operations::cmdWrite_Click(c);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    ExpectCalibrationKept(rig, factory);
    operations::cmdCompare_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Verify OK");
}

INSTANTIATE_TEST_SUITE_P(Parts, BaselineFlash, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BaselineCase>& param) {
                             return std::string(param.param.device);
                         });

// Every command on one line for a 12F508 whose chip file holds another program: erase,
// blank, program, fuses, verify and read each say what they did, the read file is the
// assembler's, and the chip file keeps the factory calibration word and its backup.
TEST(BaselineFlashCommandLine, EveryCommandRunsOnAChipFileAndKeepsItsCalibration) {
    TempFolder folder;
    const std::string first = Assemble(folder, RandomPicSource(folder, Cases[0].program, 9), "inhx8m");
    const std::string hex = Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/examples/blink_12f508.asm", "inhx8m");
    const std::string chip = folder.file("chip.hex");
    const AppRun once =
        RunApplication(folder, {"/D:12F508", "--simulate=12F508", "--chip-file", chip, "/F:" + first, "/W"});
    ASSERT_TRUE(once.messages.empty()) << once.messages.front();
    const sim::ByteMap factory = ReadHex(chip);
    // The calibration word at 1FFh and its backup at 204h, as byte addresses.
    for (const std::uint32_t byte : {0x3FEu, 0x3FFu, 0x408u, 0x409u}) ASSERT_TRUE(factory.count(byte)) << byte;

    const std::string read = folder.file("out.hex");
    const AppRun run = RunApplication(folder, {"--read", read, "--verify", "--fuses", "/W", "--blank", "--erase",
                                               "/F:" + hex, "/D:12F508", "--simulate=12F508", "--chip-file", chip});
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.out,
              "Erased 12F508\n12F508 is blank\nConfiguration word written\nVerified\nRead 12F508 into " + read + "\n");
    EXPECT_EQ(CompareWithAssembler(folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
    const sim::ByteMap after = ReadHex(chip);
    for (const std::uint32_t byte : {0x3FEu, 0x3FFu, 0x408u, 0x409u})
        EXPECT_EQ(after.at(byte), factory.at(byte)) << byte;
}

// A word the chip never takes fails Program at its address, a calibration word that does not
// take fails Erase with its address and the value it held, its backup copy written all the
// same, and each ends with the board off. Both chips are 12F508s with a hard word: in program
// memory, at the calibration word.
TEST(BaselineFlashFaults, AWordThatDoesNotTakeFailsTheCommandWithTheBoardOff) {
    struct Case {
        const char* fault;
        const char* message;
    };
    for (const Case& k : {Case{"hard-word:0x40", "Writing error in mem 40h"},
                          Case{"hard-word:0x1FF", "The erase did not keep the factory calibration: 1FFh held 0C"}}) {
        SCOPED_TRACE(k.fault);
        sim::FaultSpec faults;
        std::string error;
        ASSERT_TRUE(sim::parseFault(k.fault, faults, error)) << error;
        PicRig rig("12F508", faults);
        auto& c = *rig.context;
        auto& chip = dynamic_cast<sim::BaselineFlashChip&>(rig.chip());
        const std::uint16_t backup = chip.cell(0x204);
        for (std::size_t a = 0; a < 0x80; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x0A00 + a);
        c.MemoryImage.IdWords = {1, 2, 3, 4};
        c.MemoryImage.ConfigWord = 0xFEE;
        c.window.chkTestBlank.checked = true;
        c.window.chkErase.checked = true;
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
        ASSERT_FALSE(rig.frontend.messages.empty());
        EXPECT_EQ(rig.frontend.messages.front().text.rfind(k.message, 0), 0u) << rig.frontend.messages.front().text;
        EXPECT_EQ(chip.cell(0x204), backup) << "the backup copy is written back whatever became of the word";
        EXPECT_TRUE(rig.boardOff());
    }
}

// A chip code-protected by an earlier program reads its program memory, the calibration word
// included, as 000h: the erase takes the calibration value from the backup, and the chip can
// be programmed again.
TEST(BaselineFlashProtected, EraseOfAProtectedChipRestoresTheCalibrationFromItsBackup) {
    PicRig rig("12F509", {}, {}, 31);
    auto& c = *rig.context;
    const Calibration factory = FactoryCalibration(rig);
    const RandomProgram program{"12f509", 1024, true, 0xFFD, 0, true};
    const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, program, 13), "inhx8m");
    rig.load(hex);
    c.MemoryImage.ImageFile.clear();    // no reload from the file over the change below
    c.MemoryImage.ConfigWord &= ~0x008; // CP on
    c.window.CP0.on.checked = true;
    c.window.chkTestBlank.checked = true;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    ASSERT_EQ(Model(rig).cell(sim::BaselineFlashChip::ConfigAddress) & 0x008, 0) << "not protected";

    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    ExpectCalibrationKept(rig, factory);
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_TRUE(rig.boardOff());
}

} // namespace
} // namespace vexor::test
