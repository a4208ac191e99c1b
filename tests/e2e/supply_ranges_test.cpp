// SPDX-License-Identifier: GPL-3.0-or-later
// Each programming document limits the supply of its cycles (bulk erase from 4.5 V on most
// flash parts, VDDP 4.75-5.25 V on the OTP parts and the 16F7X, ...), and the simulated chips
// leave their cells as they were when a cycle starts outside its range. Production mode tests
// blankness at VDD min and verifies at VDD min and max; its Program, Erase and Write Fuses still
// run every cycle inside the range, family after family. A prototype-mode command after the Test
// dialog left the supply elsewhere moves it to 5.0 V first where the part's cycles need it.

#include <gtest/gtest.h>

#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/write_fuses_command.h"
#include "sim/baseline_flash_chip.h"
#include "sim/icsp_chip.h"
#include "sim/pic18_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

unsigned OutsideSupply(sim::Chip& chip) {
    if (auto* c = dynamic_cast<sim::IcspChip*>(&chip)) return c->cyclesOutsideSupply();
    if (auto* c = dynamic_cast<sim::BaselineFlashChip*>(&chip)) return c->cyclesOutsideSupply();
    if (auto* c = dynamic_cast<sim::Pic18Chip*>(&chip)) return c->cyclesOutsideSupply();
    ADD_FAILURE() << "no model with supply ranges";
    return 0;
}

// A few words of program memory and the configuration word the family takes.
void SomeWords(PicRig& rig) {
    auto& c = *rig.context;
    const bool core12 = catalogue::IsTwelveBit(c.DeviceRecord.CoreType);
    for (int a = 0; a < 8; ++a)
        c.MemoryImage.ProgramWords[static_cast<std::size_t>(a)] = core12 ? 0x0A05 + a : 0x2805 + a;
    c.MemoryImage.ConfigWord = core12 ? 0x0FFF : 0x3FFF;
}

struct Part {
    const char* device;
    const char* source; // a program to assemble, or none: a few words set in the image
};

std::ostream& operator<<(std::ostream& out, const Part& p) {
    return out << p.device;
}

class ProductionSupply : public ::testing::TestWithParam<Part> {};

TEST_P(ProductionSupply, ProgramEraseAndFuseWriteRunEveryCycleInsideTheDocumentsRange) {
    const Part& part = GetParam();
    PicRig rig(part.device);
    auto& c = *rig.context;
    rig.production();
    if (part.source) {
        const bool pic18 = c.DeviceRecord.CoreType == catalogue::CorePic18;
        rig.load(Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/" + part.source, pic18 ? "inhx32" : "inhx8m"));
        c.MemoryImage.ImageFile.clear();
    } else {
        SomeWords(rig);
    }
    c.window.chkTestBlank.checked = true;
    c.window.chkErase.checked = true; // Auto Erase where the family erases
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK") << OtherThanBoardVpp(rig.messageTexts()).front();
    EXPECT_FALSE(rig.chip().exportMemory().empty()) << "programmed";
    operations::cmdWriteFuse_Click(c);
    EXPECT_NE(c.window.Statusbar.caption, "Fuse error");
    if (c.window.cmdFill.visible) {
        EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    }
    EXPECT_EQ(OutsideSupply(rig.chip()), 0u) << "every cycle inside the range its document gives";
    EXPECT_EQ(c.lines.VddStep(), hardware::ResetStep) << "and back at 5.0 V";
}

INSTANTIATE_TEST_SUITE_P(Families, ProductionSupply,
                         ::testing::Values(Part{"16F84A", nullptr}, Part{"16F628", nullptr}, Part{"16F628A", nullptr},
                                           Part{"16F877", nullptr}, Part{"16F877A", nullptr}, Part{"16F88", nullptr},
                                           Part{"16F77", nullptr}, Part{"12F675", "examples/blink_12f675.asm"},
                                           Part{"16F887", nullptr}, Part{"12F508", "examples/blink_12f508.asm"},
                                           Part{"16C74", nullptr}, Part{"12C508A", "examples/blink_12c508a.asm"},
                                           Part{"18F452", "examples/blink_18f452.asm"}),
                         [](const auto& param) { return std::string(param.param.device); });

// The Test dialog leaves the supply at the level last set there. A prototype-mode command moves
// it to 5.0 V first where the part's cycles may not run at that level, and leaves it where they
// may.
TEST(PrototypeSupply, ACommandAfterTheTestDialogRunsItsCyclesInsideTheirRange) {
    enum class Command { Program, Erase };
    const struct {
        const char* device;
        Command command;
        float left; // the level the dialog left
    } cases[] = {
        {"16F84A", Command::Program, 3.0f},  // DS30262E: VDDP 4.5-5.5 V
        {"16C74", Command::Program, 4.5f},   // DS30228K: VDDP 4.75-5.25 V
        {"16F628A", Command::Program, 3.0f}, // DS41196G: word operations from 2.0 V: left at 3.0 V
        {"16F628A", Command::Erase, 3.0f},   // and bulk erase from 4.5 V
        {"16F887", Command::Erase, 4.0f},    // DS41287C: bulk erase from 4.5 V
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.device) + (k.command == Command::Program ? " Program" : " Erase") + " at " +
                     std::to_string(k.left) + " V");
        PicRig rig(k.device);
        auto& c = *rig.context;
        SomeWords(rig);
        ASSERT_EQ(c.lines.SetVddLevel(k.left), hardware::VddLevelResult::Applied);
        if (k.command == Command::Program) {
            operations::cmdWrite_Click(c);
            EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        } else {
            EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
        }
        EXPECT_EQ(OutsideSupply(rig.chip()), 0u);
    }
}

} // namespace
} // namespace vexor::test
