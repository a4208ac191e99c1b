// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare button and the verify passes against programmed simulated chips: the message
// and the quiet-mode log line of each kind of difference, and the production levels.

#include <gtest/gtest.h>

#include <functional>

#include "operations/compare_command.h"
#include "operations/device_identity.h"
#include "operations/program_command.h"
#include "operations/write_fuses_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "sim/fault_spec.h"
#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

sim::FaultSpec Faults(const std::vector<const char*>& texts) {
    sim::FaultSpec faultSet;
    for (const char* text : texts) {
        std::string error;
        EXPECT_TRUE(sim::parseFault(text, faultSet, error)) << error;
    }
    return faultSet;
}

// Programs a few words, the IDs and the configuration word in prototype mode.
void ProgramSample(PicRig& rig, bool turbo = false) {
    auto& c = *rig.context;
    for (std::size_t a = 0; a < 8; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2800 + a);
    c.MemoryImage.IdWords = {1, 2, 3, 4};
    c.MemoryImage.ConfigWord = 0x3FF1;
    c.window.chkTurbo.checked = turbo;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << rig.messageTexts().front();
    c.window.chkTurbo.checked = false;
}

struct DifferenceCase {
    const char* name;
    std::function<void(image::MemoryImage&)> change;
    std::string message;
    session::ErrorLine line;
    std::string causeEnd{}; // how the line of cause ends: the buffer's value
};

class CompareDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(CompareDifference, ShowsItsMessageOrLogsItsLine) {
    const auto& d = GetParam();
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "with messages");
        PicRig rig("16F84A");
        auto& c = *rig.context;
        ProgramSample(rig);
        d.change(c.MemoryImage);
        c.QuietMode = quiet;
        if (quiet) {
            try {
                operations::cmdCompare_Click(c);
                ADD_FAILURE() << "the program did not end";
            } catch (const session::ProgramEnd& end) {
                EXPECT_EQ(end.status(), session::ErrorLineStatus(d.line));
            }
            EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)),
                      std::string(session::ErrorLineText(d.line)) + "\r\n");
            EXPECT_TRUE(rig.frontend.messages.empty());
        } else {
            operations::cmdCompare_Click(c);
            ASSERT_EQ(rig.frontend.messages.size(), 1u);
            const auto& shown = rig.frontend.messages.front();
            EXPECT_EQ(shown.text, d.message);
            EXPECT_EQ(shown.title, "Vexor 2 error");
            EXPECT_EQ(shown.icon, session::Icon::None);
            EXPECT_TRUE(shown.cause.ends_with(d.causeEnd)) << shown.cause;
            EXPECT_EQ(shown.cause.empty(), d.causeEnd.empty()) << shown.cause;
            EXPECT_EQ(c.window.Statusbar.caption, "Verify failed");
            EXPECT_TRUE(c.VerifyFailed);
            EXPECT_FALSE(c.window.txtStatus.visible);
        }
        EXPECT_TRUE(rig.boardOff());
        EXPECT_EQ(rig.board->counter(), hardware::ResetStep) << "supply left at the 5.0 V position";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CompareDifference,
    ::testing::Values(DifferenceCase{"ProgramWord", [](image::MemoryImage& i) { i.ProgramWords[0] = 0x1111; },
                                     "PIC not equal at 0h", session::ErrorLine::CompareDataError, ", the buffer 1111h"},
                      DifferenceCase{"HighestOfTwoIds",
                                     [](image::MemoryImage& i) {
                                         i.IdWords[1] = 9;
                                         i.IdWords[3] = 9;
                                     },
                                     "PIC not equal at 2003h", session::ErrorLine::CompareIdError, ", the buffer 9h"},
                      DifferenceCase{"Fuses", [](image::MemoryImage& i) { i.ConfigWord ^= 0x8; }, "fuses not equal",
                                     session::ErrorLine::CompareFusesError,
                                     "The device holds 3FF1h, the buffer 3FF9h"}),
    [](const ::testing::TestParamInfo<DifferenceCase>& param) { return std::string(param.param.name); });

TEST(Compare, AnEqualChipShowsNothing) {
    PicRig rig("16F84A");
    ProgramSample(rig);
    rig.frontend.messages.clear();
    operations::cmdCompare_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_FALSE(rig.context->VerifyFailed);
}

// The 16F88X's second configuration word (2008h) is compared with the first: a buffer that
// differs there alone is a fuse difference; one that agrees shows nothing.
TEST(Compare, TheSecondConfigurationWordOfA16F886IsCompared) {
    PicRig rig("16F886");
    auto& c = *rig.context;
    c.MemoryImage.ConfigWord2 = 0x3EFF;
    ProgramSample(rig);
    EXPECT_EQ(dynamic_cast<sim::IcspChip&>(rig.chip()).cell(0x2008), 0x3EFF);
    rig.frontend.messages.clear();
    operations::cmdCompare_Click(c);
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_FALSE(c.VerifyFailed);

    c.MemoryImage.ConfigWord2 = 0x3FFF;
    operations::cmdCompare_Click(c);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"fuses not equal"});
    EXPECT_EQ(rig.frontend.messages.back().cause, "2008h: The device holds 3EFFh, the buffer 3FFFh");
    EXPECT_TRUE(c.VerifyFailed);
    EXPECT_TRUE(rig.boardOff());
}

TEST(Compare, ProductionReportsACellThatFailsOnlyAtVddMinAndGoesOn) {
    PicRig rig("16F84A", Faults({"weak-cell:3:below:4.2"})); // VDD min 4.0, max 5.5
    ProgramSample(rig);
    rig.frontend.messages.clear();
    rig.production();
    operations::cmdCompare_Click(*rig.context);
    // The minimum's message only: the compare at the maximum and both fuse compares still ran.
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"PIC not equal at 3h"});
    EXPECT_TRUE(rig.boardOff());
}

TEST(Compare, AnOtpPartWrittenInTurboModeFailsTheProductionCompareAtVddMin) {
    PicRig rig("16C558"); // VDD min 3.0
    ProgramSample(rig, /*turbo=*/true);
    rig.frontend.messages.clear();
    operations::cmdCompare_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty()) << "fine at 5 V";
    rig.production();
    operations::cmdCompare_Click(*rig.context);
    ASSERT_FALSE(rig.frontend.messages.empty());
    EXPECT_EQ(rig.frontend.messages.front().text, "PIC not equal at 0h");
}

TEST(Compare, AProductionProgramStopsAtTheFirstLevelThatFails) {
    // Word 3 reads wrong below 4.2 V. The blank test runs at VDD min 4.5 V and passes; once
    // the writing has started (at 5 V) VDD min is lowered to 4.0 V, as if typed in meanwhile.
    PicRig rig("16F84A", Faults({"weak-cell:3:below:4.2"}));
    auto& c = *rig.context;
    rig.production();
    for (std::size_t a = 0; a < 8; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2800 + a);
    c.MemoryImage.ConfigWord = 0x3FF1;
    c.window.chkTestBlank.checked = true;
    c.VddMin = 4.5f;
    rig.frontend.onEvents = [&] {
        if (c.window.txtStatus.caption == "Writing data...") c.VddMin = 4.0f;
    };
    operations::cmdWrite_Click(c);
    // The compare at VDD min reports word 3 and the maximum pass does not run; the failure end
    // names the word that failed.
    EXPECT_EQ(rig.messageTexts(), (std::vector<std::string>{"PIC not equal at 3h", "Writing error in mem 3h"}));
    EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
    EXPECT_TRUE(rig.boardOff());
}

TEST(WriteFusesOnly, WritesTheWordAndSwitchesOff) {
    for (const char* chip : {"16F84A", "empty"}) {
        SCOPED_TRACE(chip);
        PicRig rig("16F84A", {}, chip);
        auto& c = *rig.context;
        c.MemoryImage.ConfigWord = 0x3FF1;
        operations::cmdWriteFuse_Click(c);
        const bool present = std::string(chip) != "empty";
        EXPECT_EQ(c.window.Statusbar.caption, present ? "Fuse OK" : "Fuse error");
        // An empty socket is told first; answered Yes, the write goes on and fails.
        const std::vector<std::string> told{std::string(operations::NoChipMessage) + ". Go on anyway?",
                                            "Error writing fuses"};
        EXPECT_EQ(rig.messageTexts(), present ? std::vector<std::string>{} : told);
        EXPECT_TRUE(rig.boardOff());
        if (present) {
            EXPECT_EQ(rig.chip().exportMemory().at(0x400E), 0xF1);
        }
    }
}

} // namespace
} // namespace vexor::test
