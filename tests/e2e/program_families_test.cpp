// SPDX-License-Identifier: GPL-3.0-or-later
// Programming every 12/14-bit algorithm family end to end: a program assembled by gpasm is
// loaded, programmed into a blank simulated chip by the real Program command, the chip's
// memory is compared with the assembler's file by srec_cmp, and Compare is run on the result.
// Each run also happens in production mode, where the verify passes run at VDD min and max.

#include <gtest/gtest.h>

#include "operations/compare_command.h"
#include "operations/program_command.h"
#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct FamilyCase {
    const char* device;
    const char* source; // relative to the source folder
    bool dataEeprom;    // "Write EE Data" ticked
    float vddMin = 0;   // a VDD min typed in for production mode (0: the catalogue's)
};

std::ostream& operator<<(std::ostream& out, const FamilyCase& c) {
    return out << c.device;
}

const FamilyCase Families[] = {
    {"12C508A", "examples/blink_12c508a.asm", false},      // 12-bit, OSCCAL kept
    {"16C505", "tests/e2e/data/toggle_16c505.asm", false}, // 12-bit, OSCCAL kept
    {"16C74", "tests/e2e/data/count_16c74.asm", false},    // 40 pins, VPP2
    {"16C558", "tests/e2e/data/count_16c558.asm", false},  // 18-pin EPROM
    {"14000", "examples/adc_14000.asm", false},            // VPP3, calibration area kept
    {"16F84A", "examples/count_16f84a.asm", true},         // family 1
    {"16F877", "examples/serial_16f877.asm", true},        // family 1, 40 pins
    // Family 1, OSCCAL and bandgap kept. The catalogue's VDD min of 2.0 V is step 51 of the
    // supply, 1.999 V, just under the part's 2.0 V; the production run uses 2.1 V as typed in.
    {"12F675", "examples/blink_12f675.asm", true, 2.1f},
    {"16F77", "tests/e2e/data/count_16f77.asm", false}, // family 6
    {"16F628A", "examples/button_16f628a.asm", true},
    {"16F88", "tests/e2e/data/count_16f88.asm", true},   // family 9
    {"16F819", "tests/e2e/data/count_16f819.asm", true}, // family 9
    // Family 10: rows of 4 (873A) or 8 (876A/877A) words, IDs in the row of the
    // configuration word on the 8-word parts.
    {"16F873A", "tests/e2e/data/count_16f873a.asm", true},
    {"16F876A", "tests/e2e/data/count_16f876a.asm", true},
    {"16F877A", "tests/e2e/data/count_16f877a.asm", true},
};

class ProgramFamily : public ::testing::TestWithParam<std::tuple<FamilyCase, bool>> {};

TEST_P(ProgramFamily, ProgramsTheAssemblersImageAndComparesEqual) {
    const auto& [family, production] = GetParam();
    PicRig rig(family.device);
    auto& c = *rig.context;
    if (production) {
        rig.production();
        if (family.vddMin > 0) c.VddMin = family.vddMin;
    }
    const std::string hex = Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/" + family.source, "inhx8m");
    rig.load(hex);
    c.window.chkTestBlank.checked = true;
    c.window.opEEdata.checked = family.dataEeprom;
    const sim::ByteMap factory = rig.chip().exportMemory();

    operations::cmdWrite_Click(c);

    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_EQ(rig.afterOperations, 1);
    auto* model = dynamic_cast<sim::IcspChip*>(&rig.chip());
    ASSERT_NE(model, nullptr);
    const auto& part = model->part();
    const std::string chipHex = rig.saveChipOver("chip.hex", hex);
    // The bandgap bits of the configuration word are the factory's, not the file's: that word
    // is compared on its own below.
    const std::uint32_t configByte = 2 * 0x2007;
    EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, hex, part.bandgap ? configByte : 0,
                                   part.bandgap ? configByte + 2 : 0),
              "")
        << FirstDifferences(rig.chip().exportMemory(), hex);
    if (part.bandgap) {
        EXPECT_EQ(model->cell(0x2007) & 0x1FF, c.MemoryImage.ConfigWord & 0x1FF);
    }

    // Factory calibration outside the assembler's image stays as the factory left it.
    const sim::ByteMap programmed = rig.chip().exportMemory();
    const auto keep = [&](std::uint32_t byteAddress) {
        const auto before = factory.find(byteAddress);
        const auto after = programmed.find(byteAddress);
        ASSERT_NE(before, factory.end()) << std::hex << byteAddress;
        ASSERT_NE(after, programmed.end()) << std::hex << byteAddress;
        EXPECT_EQ(after->second, before->second) << "factory byte at " << std::hex << byteAddress << " changed";
    };
    if (part.osccal) {
        keep(2u * (part.programWords - 1u));
        keep(2u * (part.programWords - 1u) + 1u);
    }
    if (part.calibrationArea) {
        for (std::uint32_t a = 0xFC0; a <= 0xFFF; ++a) {
            keep(2 * a);
            keep(2 * a + 1);
        }
    }
    if (part.bandgap) {
        EXPECT_EQ(programmed.at(0x400F) & 0x30, factory.at(0x400F) & 0x30) << "bandgap bits changed";
    }

    rig.frontend.messages.clear();
    operations::cmdCompare_Click(c);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_TRUE(rig.boardOff());
}

INSTANTIATE_TEST_SUITE_P(Families, ProgramFamily, ::testing::Combine(::testing::ValuesIn(Families), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ProgramFamily::ParamType>& param) {
                             return std::string(std::get<0>(param.param).device) +
                                    (std::get<1>(param.param) ? "_production" : "_prototype");
                         });

} // namespace
} // namespace vexor::test
