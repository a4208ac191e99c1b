// SPDX-License-Identifier: GPL-3.0-or-later
// Blank Test and Erase end to end on the simulated board: blank, programmed and
// calibration-only parts checked; every erasable family erased after programming (with code
// protection on where the family can lift it) and checked blank; the factory calibration of
// the 12F629/675 kept through an erase and a later program with Auto Erase; the supply levels
// of production mode as the chip sees them.

#include <gtest/gtest.h>

#include "operations/blank_check.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

using operations::BlankResult;

sim::IcspChip& Model(PicRig& rig) {
    return dynamic_cast<sim::IcspChip&>(rig.chip());
}

// Programs the assembled source into the rig's chip with the Program command.
void Program(PicRig& rig, const std::string& source, bool protect = false, bool autoErase = false) {
    auto& c = *rig.context;
    const std::string hex = Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/" + source, "inhx8m");
    rig.load(hex);
    c.MemoryImage.ImageFile.clear(); // no reload over the changes below
    if (protect) {
        c.MemoryImage.ConfigWord &= ~0x0010; // CP (bit 4 on every part below)
        c.window.CP0.on.checked = true;
        rig.frontend.answers.push_back(session::Answer::Yes); // the code-protection question
    }
    c.window.chkTestBlank.checked = true;
    c.window.chkErase.checked = autoErase;
    c.window.opEEdata.checked = c.DeviceRecord.LastDataAddress > 0;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << source;
    c.window.CP0.on.checked = false;
    rig.frontend.messages.clear();
}

struct BlankCase {
    const char* name;
    const char* device;
    const char* program; // source to program first; nullptr: the chip as the factory left it
    BlankResult expected;
};

std::ostream& operator<<(std::ostream& out, const BlankCase& c) {
    return out << c.name;
}

const BlankCase BlankCases[] = {
    {"Blank16F84A", "16F84A", nullptr, BlankResult::Blank},
    {"Programmed16F84A", "16F84A", "examples/count_16f84a.asm", BlankResult::NotBlank},
    // Only the calibration word at the last address is programmed; on the 12-bit part the
    // configuration word at the reset address is stepped over too.
    {"CalibrationOnly12C508A", "12C508A", nullptr, BlankResult::Blank},
    {"CalibrationOnly12F675", "12F675", nullptr, BlankResult::Blank},
    // The calibration area 0xFC0..0xFFF of the 14000 is not examined.
    {"CalibrationOnly14000", "14000", nullptr, BlankResult::Blank},
    {"Programmed12C508A", "12C508A", "examples/blink_12c508a.asm", BlankResult::NotBlank},
};

class BlankCheck : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankCheck, TellsBlankFromProgrammed) {
    const auto& bc = GetParam();
    PicRig rig(bc.device);
    auto& c = *rig.context;
    if (bc.program) Program(rig, bc.program);
    EXPECT_EQ(operations::cmdBlank_Click(c), bc.expected);
    const std::vector<std::string> shown =
        bc.expected == BlankResult::Blank ? std::vector<std::string>{} : std::vector<std::string>{"PIC not erased"};
    EXPECT_EQ(rig.messageTexts(), shown);
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.Barra.visible);
    EXPECT_FALSE(c.window.txtStatus.visible);
    EXPECT_FALSE(c.window.operationRunning);
}

INSTANTIATE_TEST_SUITE_P(Parts, BlankCheck, ::testing::ValuesIn(BlankCases),
                         [](const ::testing::TestParamInfo<BlankCase>& p) { return std::string(p.param.name); });

struct EraseCase {
    const char* device;
    const char* source;
    bool protect; // programmed with code protection on
};

std::ostream& operator<<(std::ostream& out, const EraseCase& c) {
    return out << c.device;
}

const EraseCase EraseCases[] = {
    {"16F84A", "examples/count_16f84a.asm", true},      // family 1: bulk erases, 1-7 sequence, erase by load
    {"16F877", "examples/serial_16f877.asm", true},     // family 1, 40 pins
    {"16F628A", "examples/button_16f628a.asm", false},  // family 1, VPP before VDD
    {"12F675", "examples/blink_12f675.asm", true},      // configuration family 21
    {"16F77", "tests/e2e/data/count_16f77.asm", false}, // family 6: one Bulk Erase
    {"16F88", "tests/e2e/data/count_16f88.asm", true},  // family 9: Chip Erase
    {"16F819", "tests/e2e/data/count_16f819.asm", false},
};

class EraseFamily : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseFamily, LeavesAProgrammedChipBlank) {
    const auto& ec = GetParam();
    PicRig rig(ec.device);
    auto& c = *rig.context;
    Program(rig, ec.source, ec.protect);
    ASSERT_EQ(operations::cmdBlank_Click(c), BlankResult::NotBlank);
    rig.frontend.messages.clear();

    operations::cmdFill_MouseUp(c, 0);
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.txtStatus.visible);
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_EQ(operations::cmdBlank_Click(c), BlankResult::Blank);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    auto& chip = Model(rig);
    const auto& part = chip.part();
    // Family 6 gets Bulk Erase Program Memory with the address counter in program memory:
    // its ID words and configuration word stay as they were.
    if (c.DeviceRecord.CoreType != catalogue::CoreFlash6) {
        for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(chip.cell(0x2000 + k), 0x3FFF) << "ID " << k;
        if (!part.bandgap) {
            EXPECT_EQ(chip.cell(0x2007), 0x3FFF);
        }
    }
    if (part.dataBytes > 0) {
        EXPECT_EQ(chip.dataCell(0), 0xFF);
    }
    EXPECT_TRUE(rig.boardOff());
}

INSTANTIATE_TEST_SUITE_P(Families, EraseFamily, ::testing::ValuesIn(EraseCases),
                         [](const ::testing::TestParamInfo<EraseCase>& p) { return std::string(p.param.device); });

// A seed whose factory calibration differs from the erased state in both the word and the
// bandgap bits, so that a lost calibration cannot pass unnoticed.
std::uint64_t TellingSeed(const std::string& device) {
    for (std::uint64_t seed = 1; seed < 64; ++seed) {
        auto chip = sim::makeChip(device, seed, {});
        auto& model = dynamic_cast<sim::IcspChip&>(*chip);
        if ((model.cell(0x2007) & 0x3000) != 0x3000 && model.cell(0x3FF) != 0x3FFF) return seed;
    }
    ADD_FAILURE() << "no telling seed for " << device;
    return 1;
}

class FactoryCalibration : public ::testing::TestWithParam<const char*> {};

TEST_P(FactoryCalibration, SurvivesEraseAndALaterProgramWithAutoErase) {
    const std::string device = GetParam();
    PicRig rig(device, {}, {}, TellingSeed(device));
    auto& c = *rig.context;
    auto& chip = Model(rig);
    const std::uint16_t cal = chip.cell(0x3FF);
    const std::uint16_t bandGap = chip.cell(0x2007) & 0x3000;

    operations::cmdFill_MouseUp(c, 0);
    EXPECT_EQ(c.SavedCalWord, cal);
    EXPECT_EQ(c.SavedBandGap, bandGap);
    EXPECT_EQ(chip.cell(0x3FF), cal);
    EXPECT_EQ(chip.cell(0x2007), 0x1FF | bandGap);
    EXPECT_TRUE(rig.boardOff());

    // Programmed, then programmed again over itself: Auto Erase clears it in between.
    for (int run = 0; run < 2; ++run) {
        Program(rig, "examples/blink_12f675.asm", false, true);
        EXPECT_EQ(chip.cell(0x3FF), cal) << run;
        EXPECT_EQ(chip.cell(0x2007) & 0x3000, bandGap) << run;
        EXPECT_EQ(chip.cell(0), c.MemoryImage.ProgramWords[0]) << run;
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST_P(FactoryCalibration, ShiftWritesTheCalibrationWordAsBlankButKeepsTheBandgap) {
    const std::string device = GetParam();
    PicRig rig(device, {}, {}, TellingSeed(device));
    auto& c = *rig.context;
    auto& chip = Model(rig);
    const std::uint16_t bandGap = chip.cell(0x2007) & 0x3000;
    c.MemoryImage.ConfigWord = 0x3184;

    operations::cmdFill_MouseUp(c, 1);
    EXPECT_EQ(chip.cell(0x3FF), 0x3FFF);
    EXPECT_EQ(chip.cell(0x2007), 0x1FF | bandGap);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3184); // the image's word is put back
    EXPECT_TRUE(rig.boardOff());
}

INSTANTIATE_TEST_SUITE_P(Family21, FactoryCalibration, ::testing::Values("12F629", "12F675"));

// A programmed part programmed again: with Auto Erase the blank test passes after the erase;
// without it the blank test asks (answered No here) and nothing is written.
TEST(AutoErase, ErasesBeforeTheBlankTestOfTheProgramCommand) {
    for (const bool autoErase : {true, false}) {
        PicRig rig("16F877");
        auto& c = *rig.context;
        Program(rig, "examples/serial_16f877.asm");
        const std::string hex =
            Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/examples/serial_16f877.asm", "inhx8m");
        rig.frontend.answers.push_back(session::Answer::No);
        c.window.chkErase.checked = autoErase;
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, autoErase ? "Operation OK" : "Operation cancelled");
        EXPECT_EQ(rig.messageTexts(),
                  autoErase ? std::vector<std::string>{} : std::vector<std::string>{"PIC not erased, continue?"});
        EXPECT_EQ(CompareWithAssembler(rig.folder, rig.saveChip("chip.hex"), hex), "");
        EXPECT_TRUE(rig.boardOff());
    }
}

// Between the board and the lines: the supply as the chip has it at every status read and at
// every switching-on of a programming voltage.
class SupplyWatch : public hardware::Port {
public:
    explicit SupplyWatch(sim::SimulatedPort& board) : board_(board) {}
    bool open() override { return board_.open(); }
    bool close() override { return board_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool before = vppOn();
        const bool ok = board_.write(address, value);
        if (!before && vppOn()) atVppOn.push_back(board_.supplyVolts());
        return ok;
    }
    bool read(std::uint16_t address, std::uint8_t& value) override {
        atRead.push_back(board_.supplyVolts());
        return board_.read(address, value);
    }
    std::vector<double> atVppOn, atRead;

private:
    bool vppOn() const { return board_.vpp1On() || board_.vpp2On() || board_.vpp3On(); }
    sim::SimulatedPort& board_;
};

TEST(ProductionSupply, BlankTestRunsAtVddMinAndReturnsToFiveVolts) {
    for (const bool blank : {true, false}) {
        PicRig rig("16F84A");
        rig.production();
        auto& c = *rig.context;
        if (!blank) Program(rig, "examples/count_16f84a.asm");
        SupplyWatch watch(*rig.board);
        c.lines.setPort(watch);
        EXPECT_EQ(operations::cmdBlank_Click(c), blank ? BlankResult::Blank : BlankResult::NotBlank);
        ASSERT_FALSE(watch.atRead.empty());
        for (const double v : watch.atRead) ASSERT_NEAR(v, c.VddMin, 0.04) << "blank " << blank;
        EXPECT_EQ(c.lines.VddStep(), hardware::ResetStep);
        EXPECT_EQ(rig.board->counter(), hardware::ResetStep);
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(ProductionSupply, EraseMovesTheSupplyToFiveVoltsBeforeTheProgrammingVoltage) {
    for (const bool production : {false, true}) {
        PicRig rig("16F84A");
        if (production) rig.production();
        auto& c = *rig.context;
        Program(rig, "examples/count_16f84a.asm");
        ASSERT_EQ(c.lines.SetVddLevel(4.5f), hardware::VddLevelResult::Applied);
        SupplyWatch watch(*rig.board);
        c.lines.setPort(watch);
        operations::cmdFill_MouseUp(c, 0);
        ASSERT_FALSE(watch.atVppOn.empty());
        EXPECT_NEAR(watch.atVppOn.front(), production ? 5.0 : 4.5, 0.04) << "production " << production;
        EXPECT_TRUE(rig.boardOff());
        c.lines.setPort(*rig.board);
        EXPECT_EQ(operations::cmdBlank_Click(c), BlankResult::Blank);
    }
}

} // namespace
} // namespace vexor::test
