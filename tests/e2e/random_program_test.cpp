// SPDX-License-Identifier: GPL-3.0-or-later
// Parts programmed from a seeded random program: random words in blocks with blank gaps, the
// ID words, the configuration word with protection off and the data EEPROM where the part has
// one. The real Program command writes it into the simulated chip, the real Read command reads
// it back into a cleared image, and srec_cmp compares the saved file with gpasm's. The same
// program is also written and read by the command line (/W, --read) on a fresh start-up.

#include <gtest/gtest.h>

#include "image/hex_file_writer.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "sim/icsp_chip.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct RandomCase {
    const char* device;
    RandomProgram program;
};

std::ostream& operator<<(std::ostream& out, const RandomCase& c) {
    return out << c.device;
}

// Configuration words with every protection bit off, the other options mixed.
const RandomCase Cases[] = {
    {"16F630", {"16f630", 1024, true, 0x31C4, 128}},               // calibration word and bandgap bits kept
    {"16F676", {"16f676", 1024, true, 0x31F1, 128}},               //
    {"16C62B", {"16c62b", 2048, false, 0x3FB2}},                   // 28 pins, VPP2
    {"16C557", {"16c557", 2048, false, 0x3FF6}},                   // 28 pins, no brown-out bit
    {"16C67", {"16c67", 8192, false, 0x3FF9}},                     // 40 pins, 8K words
    {"16C622A", {"16c622a", 2048, false, 0x3FF5}},                 // 18 pins
    {"16C711", {"16c711", 1024, false, 0x3FB6}},                   // protection bits 13-7 and 5-4
    {"16C715", {"16c715", 2048, false, 0x3F3D}},                   // memory parity bit
    {"16C774", {"16c774", 4096, false, 0x37F1}},                   // brown-out voltage bits
    {"12C672", {"12c672", 2048, true, 0x3FEC}},                    // 8 pins, calibration word kept
    {"12CE673", {"12ce673", 1024, true, 0x3F7D}},                  //
    {"16F876A", {"16f876a", 8192, false, 0x3F7A, 256}},            // 8-word rows, low-voltage programming off
    {"16F877A", {"16f877a", 8192, false, 0x3F3A, 256}},            //
    {"16F88", {"16f88", 4096, false, 0x3F3A, 256, false, 0x3FFC}}, // second configuration word
};

class RandomProgramRoundTrip : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomProgramRoundTrip, ReadsBackWhatTheAssemblerWrote) {
    const auto& rc = GetParam();
    for (const unsigned seed : {11u, 29u}) {
        SCOPED_TRACE(seed);
        PicRig rig(rc.device, {}, {}, seed);
        auto& c = *rig.context;
        const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, rc.program, seed), "inhx8m");
        rig.load(hex);
        c.window.chkTestBlank.checked = true;
        c.window.opEEdata.checked = rc.program.dataBytes > 0;
        auto& model = dynamic_cast<sim::IcspChip&>(rig.chip());
        const auto& part = model.part();
        const std::uint16_t factoryCalibration = model.cell(part.programWords - 1u);
        const std::uint16_t factoryBandgap = model.cell(0x2007) & 0x3000;
        operations::cmdWrite_Click(c);
        EXPECT_TRUE(rig.boardOff());
        ASSERT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");

        // Factory calibration: the last program word and the bandgap bits as they were.
        if (part.osccal) {
            EXPECT_EQ(model.cell(part.programWords - 1u), factoryCalibration);
        }
        if (part.bandgap) {
            EXPECT_EQ(model.cell(0x2007) & 0x3000, factoryBandgap) << "bandgap bits changed";
        }

        rig.select(rc.device); // a blank image: everything compared below came from the chip
        operations::cmdRead_MouseUp(c, 0);
        EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
        EXPECT_TRUE(rig.boardOff());
        const std::string read = SaveRead(rig, "read.hex");
        std::string expected = hex;
        if (part.bandgap) {
            // A full read keeps the factory bits 13-12 of the configuration word, which are the
            // part's own, not the file's; the others read as assembled.
            EXPECT_EQ(c.MemoryImage.ConfigWord, (rc.program.config & 0x1FF) | factoryBandgap);
            expected = rig.folder.file("cropped.hex");
            ASSERT_EQ(
                test::Run("srec_cat " + Quote(hex) + " -intel -exclude 0x400E 0x4010 -o " + Quote(expected) + " -intel",
                          rig.folder.file("srec_cat.log")),
                0);
        }
        EXPECT_EQ(CompareWithAssembler(rig.folder, read, expected), "") << FirstDifferences(ReadHex(read), expected);
    }
}

// A command-line run does not write the data EEPROM ("Write EE Data" is a window option), and
// the factory bandgap bits a read keeps are the part's own, not the file's: both are left out
// of the comparison.
TEST_P(RandomProgramRoundTrip, CommandLineWritesAndReadsItBack) {
    const auto& rc = GetParam();
    TempFolder folder;
    std::ofstream(folder.file("vexor2.ini"), std::ios::binary) << "LPT10\r\nPROT\r\n" << rc.device << "\r\n";
    const std::string hex = Assemble(folder, RandomPicSource(folder, rc.program, 43), "inhx8m");
    const std::string read = folder.file("out.hex");
    const std::string device = rc.device;
    const AppRun run =
        RunApplication(folder, {"/D:" + device, "--simulate=" + device, "/F:" + hex, "/W", "--read", read});
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.out, "Read " + device + " into " + read + "\n");
    std::string expected = hex;
    const bool bandgap = sim::findPicPart(device)->bandgap;
    if (rc.program.dataBytes > 0 || bandgap) {
        expected = folder.file("expected.hex");
        const std::string exclude = std::string(rc.program.dataBytes > 0 ? " -exclude 0x4200 0x4400" : "") +
                                    (bandgap ? " -exclude 0x400E 0x4010" : "");
        ASSERT_EQ(test::Run("srec_cat " + Quote(hex) + " -intel" + exclude + " -o " + Quote(expected) + " -intel",
                            folder.file("srec_cat.log")),
                  0);
    }
    EXPECT_EQ(CompareWithAssembler(folder, read, expected), "") << FirstDifferences(ReadHex(read), expected);
}

INSTANTIATE_TEST_SUITE_P(Parts, RandomProgramRoundTrip, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<RandomCase>& param) {
                             return std::string(param.param.device);
                         });

} // namespace
} // namespace vexor::test
