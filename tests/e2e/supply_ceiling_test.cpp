// SPDX-License-Identifier: GPL-3.0-or-later
// The 12HV/16HV parts take at most 4.7 V on VDD without a series resistor (DS41284C Table 7-1
// Note 1); the programmer rests at 5.0 V. Every operation moves the supply under the ceiling
// before VDD comes on, in prototype mode from the programmer's 5.0 V and in production mode at
// VDD min and max, and refuses a VDD max above the ceiling. A port between the lines and the
// board keeps the highest supply the chip saw with VDD on; the chip model, damaged above 4.7 V,
// reads all zeros from then on.

#include <gtest/gtest.h>

#include <algorithm>

#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/device_identity.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/write_fuses_command.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

// Passes every access on to the board and keeps the highest supply at the chip while VDD is on.
class SupplyWatch : public hardware::Port {
public:
    explicit SupplyWatch(sim::SimulatedPort& board) : board_(board) {}
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool ok = board_.write(address, value);
        if (board_.vddOn()) highest = std::max(highest, board_.supplyVolts());
        return ok;
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return board_.read(address, value); }

    double highest = 0;

private:
    sim::SimulatedPort& board_;
};

struct Watched {
    explicit Watched(const char* device) : rig(device), watch(*rig.board) { rig.context->lines.setPort(watch); }
    PicRig rig;
    SupplyWatch watch;
};

// Program, Verify, Read, Blank, Write Fuses and Erase of a 12HV615, with the program read back
// at the end (a damaged chip reads zeros).
void RunEveryOperation(PicRig& rig) {
    auto& c = *rig.context;
    const RandomProgram program{"12hv615", 1024, false, 0x3FD4};
    const std::string hex = Assemble(rig.folder, RandomPicSource(rig.folder, program, 5), "inhx8m");
    rig.load(hex);
    c.window.chkTestBlank.checked = true;
    c.window.chkErase.checked = true;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << ::testing::PrintToString(rig.messageTexts());
    operations::cmdCompare_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Verify OK");
    operations::cmdWriteFuse_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Fuse OK");
    rig.select("12HV615");
    operations::cmdRead_MouseUp(c, 0);
    EXPECT_EQ(CompareWithAssembler(rig.folder, SaveRead(rig, "read.hex"), hex), "");
    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_TRUE(rig.boardOff());
}

TEST(SupplyCeiling, PrototypeModeRunsEveryOperationUnderTheCeiling) {
    Watched w("12HV615");
    ASSERT_EQ(w.rig.context->lines.VddStep(), hardware::ResetStep); // the programmer rests at its 5.0 V position
    RunEveryOperation(w.rig);
    EXPECT_GT(w.watch.highest, 4.5); // the bulk erase's range starts at 4.5 V
    EXPECT_LE(w.watch.highest, 4.7);
}

TEST(SupplyCeiling, ProductionModeRunsEveryOperationUnderTheCeiling) {
    Watched w("12HV615");
    w.rig.production();
    RunEveryOperation(w.rig);
    EXPECT_LE(w.watch.highest, 4.7);
}

// A VDD max typed above the ceiling is refused by the verify at VDD max; the chip never sees it.
TEST(SupplyCeiling, AVddMaxAboveTheCeilingIsRefused) {
    Watched w("12HV615");
    auto& c = *w.rig.context;
    w.rig.production();
    c.VddMax = 5.5f;
    operations::cmdCompare_Click(c);
    EXPECT_NE(c.window.Statusbar.caption, "Verify OK");
    const auto texts = w.rig.messageTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("above the 4.7 V the 12HV615 takes by DS41284C") != std::string::npos;
    })) << ::testing::PrintToString(texts);
    EXPECT_LE(w.watch.highest, 4.7);
    EXPECT_TRUE(w.rig.boardOff());
}

// The judge: a power-up at the programmer's 5.0 V, as an operation without the ceiling would
// make it, leaves the chip answering with zeros where its device ID stood.
TEST(SupplyCeiling, TheChipIsDamagedAtTheProgrammersFiveVolts) {
    Watched w("12HV615");
    auto& c = *w.rig.context;
    {
        operations::Session s(c);
        EXPECT_EQ(operations::ReadDeviceIdentity(s).outcome, operations::IdentityOutcome::Match);
    }
    // The check moved the supply under the ceiling; the programmer's reset brings it back to 5.0 V.
    ASSERT_EQ(c.lines.SetVddLevel(5.0f), hardware::VddLevelResult::Applied);
    ASSERT_EQ(c.lines.PowerUp(std::nullopt, {}, true, 10), hardware::VddLevelResult::Applied);
    c.lines.PowerDown();
    EXPECT_GT(w.watch.highest, 4.7);
    operations::Session s(c);
    EXPECT_NE(operations::ReadDeviceIdentity(s).outcome, operations::IdentityOutcome::Match);
}

} // namespace
} // namespace vexor::test
