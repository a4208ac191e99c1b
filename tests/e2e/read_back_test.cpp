// SPDX-License-Identifier: GPL-3.0-or-later
// Reading chips back end to end: a gpasm program is programmed into the simulated chip by the
// real Program command, read back into a cleared image by the real Read command, saved as
// Intel HEX, and srec_cmp compares the saved file with the assembler's.

#include <gtest/gtest.h>

#include "image/hex_file_writer.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct ReadCase {
    const char* device;
    const char* source; // relative to the source folder
    bool dataEeprom;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.device;
}

const ReadCase Cases[] = {
    {"12C508A", "examples/blink_12c508a.asm", false},   {"16C505", "tests/e2e/data/toggle_16c505.asm", false},
    {"16C74", "tests/e2e/data/count_16c74.asm", false}, {"16C558", "tests/e2e/data/count_16c558.asm", false},
    {"14000", "examples/adc_14000.asm", false},         {"16F84A", "examples/count_16f84a.asm", true},
    {"16F877", "examples/serial_16f877.asm", true},     {"12F675", "examples/blink_12f675.asm", true},
    {"16F77", "tests/e2e/data/count_16f77.asm", false}, {"16F628A", "examples/button_16f628a.asm", true},
    {"16F88", "tests/e2e/data/count_16f88.asm", true},  {"16F819", "tests/e2e/data/count_16f819.asm", true},
};

class ReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBack, ReadsTheProgrammedChipAsTheAssemblerWroteIt) {
    const auto& rc = GetParam();
    PicRig rig(rc.device);
    auto& c = *rig.context;
    const std::string hex = Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/" + rc.source, "inhx8m");
    rig.load(hex);
    c.window.chkTestBlank.checked = true;
    c.window.opEEdata.checked = rc.dataEeprom;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");

    rig.select(rc.device); // a blank image: everything compared below came from the chip
    operations::cmdRead_MouseUp(c, 0);

    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_FALSE(c.window.Barra.visible);
    EXPECT_FALSE(c.window.txtStatus.visible);
    EXPECT_EQ(c.window.txtStatus.caption, "");
    EXPECT_EQ(rig.afterOperations, 2);
    const std::string read = SaveRead(rig, "read.hex");
    if (c.DeviceRecord.ConfigFamily == 21) {
        // A full read keeps the factory bits 12-13 of the configuration word (byte 0x400F),
        // which are the part's own, not the file's; the other bits read as assembled.
        const auto bytes = ReadHex(hex);
        const int assembled = bytes.at(0x400E) | (bytes.at(0x400F) << 8);
        EXPECT_EQ(c.MemoryImage.ConfigWord & 0x1FF, assembled & 0x1FF);
        EXPECT_EQ(c.MemoryImage.ConfigWord & 0x3000, dynamic_cast<sim::IcspChip&>(rig.chip()).cell(0x2007) & 0x3000);
        const std::string cropped = rig.folder.file("cropped.hex");
        ASSERT_EQ(
            test::Run("srec_cat " + Quote(hex) + " -intel -exclude 0x400E 0x4010 -o " + Quote(cropped) + " -intel",
                      rig.folder.file("srec_cat.log")),
            0);
        EXPECT_EQ(CompareWithAssembler(rig.folder, read, cropped), "") << FirstDifferences(ReadHex(read), cropped);
    } else {
        EXPECT_EQ(CompareWithAssembler(rig.folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
    }
    // The views show what was read.
    ASSERT_FALSE(c.window.MList1.items.empty());
    EXPECT_NE(c.window.MList1.items.front().find([&] {
        char w[8];
        std::snprintf(w, sizeof w, "%04X", static_cast<unsigned>(c.MemoryImage.ProgramWords[0]));
        return std::string(w);
    }()),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Families, ReadBack, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ReadCase>& param) {
                             return std::string(param.param.device);
                         });

TEST(ReadProtected, ACodeProtectedChipReadsAsZerosAsItGivesThem) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    const std::string hex =
        Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/examples/count_16f84a.asm", "inhx8m");
    rig.load(hex);
    c.MemoryImage.ImageFile.clear();     // no reload from the file over the change below
    c.MemoryImage.ConfigWord &= ~0x0010; // CP on
    c.window.CP0.on.checked = true;
    rig.frontend.answers.push_back(session::Answer::Yes); // the code-protection question
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");

    ASSERT_EQ(dynamic_cast<sim::IcspChip&>(rig.chip()).cell(0x2007) & 0x0010, 0) << "not protected";
    rig.select("16F84A");
    operations::cmdRead_MouseUp(c, 0);
    EXPECT_TRUE(rig.boardOff());
    for (std::size_t a = 0; a <= 0x3FF; ++a) ASSERT_EQ(c.MemoryImage.ProgramWords[a], 0) << a;
    // The configuration word itself is readable: protection on, as programmed.
    EXPECT_EQ(c.MemoryImage.ConfigWord & 0x0010, 0);
}

} // namespace
} // namespace vexor::test
