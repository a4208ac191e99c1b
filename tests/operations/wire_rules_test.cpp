// SPDX-License-Identifier: GPL-3.0-or-later
// The operations against simulated chips that hold them to their programming documents: the
// entry order, the supply range of program and erase cycles, the commands each part has, the
// waits after a cycle, the ID words, and the end of a serial-EEPROM read. Each test fails when
// the operation breaks its rule, because the chip model then misbehaves as the silicon would.

#include <gtest/gtest.h>

#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "sim/eeprom24_chip.h"
#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

sim::IcspChip& Model(PicRig& rig) {
    return dynamic_cast<sim::IcspChip&>(rig.chip());
}

// Eight words at 0, IDs 1-4, and the configuration word given (with protection off).
void SmallImage(session::Context& c, std::int32_t config) {
    const bool core12 = c.DeviceRecord.CoreType == catalogue::CoreOtp12;
    const std::int32_t blank = core12 ? 0xFFF : 0x3FFF;
    for (std::size_t a = 0; a < 8; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x0A00 + a) & blank;
    c.MemoryImage.IdWords = {1, 2, 3, 4};
    // The configuration word of a part with factory bits in it holds only the user's bits.
    c.MemoryImage.ConfigWord = config & (c.DeviceRecord.ConfigFamily == 21 ? 0x1FF : blank);
}

TEST(WireRules, EveryOperationSendsOnlyThePartsOwnCommandsAndNoneTooSoon) {
    // A command the part does not have is ignored by it; one inside a self-timed cycle or
    // inside the discharge time after End Programming is lost.
    for (const char* device : {"16F84A", "16F877", "16F873A", "16F877A", "16F628A", "12F675", "16F88",  "16F819",
                               "16F77",  "16C74",  "12F683",  "16F684",  "16F688",  "16F913", "16F914", "16F916",
                               "16F917", "16F882", "16F883",  "16F884",  "16F886",  "16F887"}) {
        SCOPED_TRACE(device);
        PicRig rig(device);
        auto& c = *rig.context;
        SmallImage(c, 0x3FFF);
        const bool erasable = operations::IsErasable(c.DeviceRecord.CoreType);
        c.window.chkTestBlank.checked = true;
        c.window.chkErase.checked = erasable;
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        operations::cmdCompare_Click(c);
        operations::cmdRead_MouseUp(c, 0);
        if (erasable) {
            operations::cmdFill_MouseUp(c, 0);
            EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
        }
        EXPECT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
        EXPECT_EQ(Model(rig).ignoredCommands(), 0u);
        EXPECT_EQ(Model(rig).lostCommands(), 0u);
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(WireRules, PartsThatMustSeeVppFirstAnswerEveryOperationWhenSetForTheInternalOscillatorWithMclrOff) {
    // Entered supply first, such a part runs its own program and never answers; every later
    // operation on it would then fail.
    struct Case {
        const char* device;
        std::int32_t config; // internal oscillator, MCLR off, protection off
    };
    for (const Case& k :
         {Case{"16F628A", 0x3FD0}, Case{"16F627", 0x3FD0}, Case{"12F675", 0x01D4}, Case{"16F88", 0x3FD0},
          Case{"16F818", 0x3FD0}, Case{"12F683", 0x3FD4}, Case{"16F684", 0x3FD5}, Case{"16F688", 0x3FD4},
          Case{"16F914", 0x3FD4}, Case{"16F916", 0x3FD5}, Case{"16F882", 0x2FD4}, Case{"16F887", 0x2FD5}}) {
        SCOPED_TRACE(k.device);
        PicRig rig(k.device);
        auto& c = *rig.context;
        SmallImage(c, k.config);
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        operations::cmdCompare_Click(c);
        EXPECT_FALSE(c.VerifyFailed);
        c.MemoryImage.ProgramWords.fill(0);
        operations::cmdRead_MouseUp(c, 0);
        EXPECT_EQ(c.MemoryImage.ProgramWords[7], 0x0A07);
        operations::cmdFill_MouseUp(c, 0);
        EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
        EXPECT_FALSE(Model(rig).running());
        EXPECT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
    }
}

TEST(WireRules, ProductionModeProgramsAtTheNominalSupplyWithAndWithoutTheBlankTest) {
    // Cells programmed below a part's program range read wrong at the top of the supply
    // range, where the production verify reads them.
    for (const char* device :
         {"16F84A", "16F877", "12F675", "16F88", "16C74", "12C508A", "12F683", "16F917", "16F886"}) {
        for (const bool blankTest : {false, true}) {
            SCOPED_TRACE(std::string(device) + (blankTest ? " with blank test" : ""));
            PicRig rig(device);
            auto& c = *rig.context;
            rig.production();
            SmallImage(c, 0x3FFF);
            c.window.chkTestBlank.checked = blankTest;
            operations::cmdWrite_Click(c);
            EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
            EXPECT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
            EXPECT_TRUE(rig.boardOff());
        }
    }
}

TEST(WireRules, The87xAPartsTakeTheirIdWordsExactlyAndAWrongIdFailsTheProgram) {
    for (const char* device : {"16F873A", "16F874A", "16F876A", "16F877A"}) {
        SCOPED_TRACE(device);
        {
            PicRig rig(device);
            auto& c = *rig.context;
            SmallImage(c, 0x3FFF);
            operations::cmdWrite_Click(c);
            EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
            for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(Model(rig).cell(0x2000 + k), k + 1) << "ID " << k;
        }
        {
            // Bit 0 of ID word 0 cannot be programmed: the ID never reads back right.
            sim::FaultSpec faults;
            std::string error;
            ASSERT_TRUE(sim::parseFault("stuck-bit:2000:0:1", faults, error)) << error;
            PicRig rig(device, faults);
            auto& c = *rig.context;
            SmallImage(c, 0x3FFF);
            c.MemoryImage.IdWords[0] = 0x2;
            operations::cmdWrite_Click(c);
            EXPECT_NE(c.window.Statusbar.caption, "Operation OK");
            EXPECT_TRUE(rig.boardOff());
        }
    }
}

TEST(WireRules, SerialEepromReadsEndWithNoAcknowledgeBeforeTheStop) {
    // An EEPROM whose last byte was acknowledged goes on sending the next one; while that
    // holds SDA low the stop is no stop and the read is never ended.
    for (const char* device : {"24C16", "24LC515"}) {
        SCOPED_TRACE(device);
        PicRig rig(device);
        auto& c = *rig.context;
        rig.chip().importMemory({{0, 0x00}, {1, 0x00}, {0x100, 0x00}});
        ASSERT_TRUE(operations::cmdRead_MouseUp(c, 0));
        EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
        rig.frontend.messages.clear();
        operations::cmdCompare_Click(c);
        EXPECT_FALSE(c.VerifyFailed);
        EXPECT_EQ(dynamic_cast<sim::Eeprom24Chip&>(rig.chip()).abandonedReads(), 0u);
        EXPECT_TRUE(rig.boardOff());
    }
}

} // namespace
} // namespace vexor::test
