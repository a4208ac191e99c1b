// SPDX-License-Identifier: GPL-3.0-or-later
// The Program command's paths against the simulated board: the device check, the questions,
// the faults of the chip models and the quiet-mode ends. Every path ends with the board
// switched off.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "image/file_paths.h"
#include "operations/program_command.h"
#include "operations/program_ends.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "sim/fault_spec.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

using session::Answer;

sim::FaultSpec Faults(const std::vector<const char*>& texts) {
    sim::FaultSpec faultSet;
    for (const char* text : texts) {
        std::string error;
        EXPECT_TRUE(sim::parseFault(text, faultSet, error)) << error;
    }
    return faultSet;
}

// A few words of code at 0..7 and a configuration word with protection off.
void SmallProgram(session::Context& c, std::int32_t blank) {
    for (std::size_t a = 0; a < 8; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2800 + a) & blank;
    c.MemoryImage.IdWords = {1, 2, 3, 4};
    c.MemoryImage.ConfigWord = blank & 0x3FF1;
}

TEST(ProgramCommand, WithoutADeviceTellsSoAndTouchesNoLine) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    c.DeviceRecord.LastProgramAddress = 0;
    const auto before = rig.clock->nowNs();
    operations::cmdWrite_Click(c);
    ASSERT_EQ(rig.frontend.messages.size(), 1u);
    EXPECT_EQ(rig.frontend.messages[0],
              (session::ShownMessage{"Select Processor first", "Vexor error", session::Icon::Exclamation}));
    EXPECT_EQ(rig.clock->nowNs(), before) << "no port access";
}

struct FailureCase {
    const char* name;
    const char* device;
    std::vector<const char*> faults;
    const char* chip; // empty: the device itself
    std::string message;
    bool firstWord = false; // the cause tells of a first word that did not read back
};

std::ostream& operator<<(std::ostream& out, const FailureCase& f) {
    return out << f.name;
}

class ProgramFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ProgramFailure, ShowsTheFailingAddressAndEndsSwitchedOff) {
    const auto& f = GetParam();
    PicRig rig(f.device, Faults(f.faults), f.chip);
    auto& c = *rig.context;
    SmallProgram(c, c.DeviceRecord.CoreType == catalogue::CoreOtp12 ? 0xFFF : 0x3FFF);
    c.MemoryImage.ProgramWords[0x1A] = 0x0000;

    operations::cmdWrite_Click(c);

    ASSERT_FALSE(rig.frontend.messages.empty());
    const std::string cause = f.firstWord ? std::string("The first word did not read back: check that a ") + f.device +
                                                " sits in the socket, the right way round"
                                          : "The word read back there differs from the one written";
    EXPECT_EQ(rig.frontend.messages.back(), (session::ShownMessage{f.message, "Vexor 2 error", session::Icon::Critical,
                                                                   session::Buttons::Ok, cause}));
    EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
    EXPECT_FALSE(c.window.Barra.visible);
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(rig.afterOperations, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramFailure,
    ::testing::Values(FailureCase{"EmptySocket", "16F84A", {}, "empty", "Writing error in mem 0h", true},
                      FailureCase{"StuckBit", "16F84A", {"stuck-bit:1A:3:1"}, "", "Writing error in mem 1Ah"},
                      FailureCase{"HardOtpWord", "16C558", {"hard-word:5"}, "", "Writing error in mem 5h"},
                      FailureCase{"HardFlashWord", "16F877", {"hard-word:1A"}, "", "Writing error in mem 1Ah"},
                      FailureCase{"Hard12BitWord", "12C508A", {"hard-word:3"}, "", "Writing error in mem 3h"},
                      FailureCase{"WrongSocket", "16C74", {"wrong-socket:VPP1"}, "", "Writing error in mem 0h", true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

TEST(ProgramCommand, AWordNeedingMoreThan25PulsesStoresItsCycleCount) {
    PicRig rig("16C558", Faults({"hard-word:5"}));
    auto& c = *rig.context;
    SmallProgram(c, 0x3FFF);
    operations::cmdWrite_Click(c);
    EXPECT_GE(c.MemoryImage.CycleTable[4], 1) << "earlier words took";
    EXPECT_LE(c.MemoryImage.CycleTable[4], 5);
    EXPECT_EQ(c.MemoryImage.CycleTable[5], 26);
}

TEST(ProgramCommand, NoToEitherQuestionWritesNothingAndDoesNotReportSuccess) {
    for (const bool protectQuestion : {true, false}) {
        SCOPED_TRACE(protectQuestion ? "code-protection question" : "not-erased question");
        PicRig rig("16C558", protectQuestion ? sim::FaultSpec{} : Faults({"code-protected"}));
        auto& c = *rig.context;
        SmallProgram(c, 0x3FFF);
        c.window.chkSound.checked = true;
        c.window.chkTestBlank.checked = true;
        c.window.CP0.on.checked = protectQuestion;
        const auto before = rig.chip().exportMemory();
        rig.frontend.answers = {Answer::No};

        operations::cmdWrite_Click(c);

        ASSERT_EQ(rig.frontend.messages.size(), 1u);
        if (protectQuestion) {
            EXPECT_EQ(rig.frontend.messages[0],
                      (session::ShownMessage{operations::CodeProtectQuestion, "Vexor 2 Alert", session::Icon::Critical,
                                             session::Buttons::YesNo}));
        } else {
            EXPECT_EQ(rig.frontend.messages[0],
                      (session::ShownMessage{"PIC not erased, continue?", "Vexor 2 error", session::Icon::Exclamation,
                                             session::Buttons::YesNo}));
        }
        EXPECT_EQ(c.window.Statusbar.caption, operations::CancelledStatus);
        EXPECT_TRUE(rig.frontend.sounds.empty());
        EXPECT_EQ(rig.chip().exportMemory(), before);
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(ProgramCommand, YesToTheCodeProtectionQuestionProgramsAndPlaysTheSound) {
    PicRig rig("16C558");
    auto& c = *rig.context;
    SmallProgram(c, 0x3FFF);
    c.window.CP0.on.checked = true;
    c.window.chkSound.checked = true;
    c.SoundFile = "ok.wav";
    rig.frontend.answers = {Answer::Yes};
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_EQ(rig.frontend.sounds, std::vector<std::string>{"ok.wav"});
    EXPECT_TRUE(rig.boardOff());
}

struct QuietCase {
    const char* name;
    const char* device;
    std::vector<const char*> faults;
    bool blankTest;
    bool production;
    session::ErrorLine line;
};

class QuietFailure : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietFailure, WritesItsLogLineAndEndsWithItsStatus) {
    const auto& q = GetParam();
    PicRig rig(q.device, Faults(q.faults));
    auto& c = *rig.context;
    c.QuietMode = true;
    c.window.chkTestBlank.checked = q.blankTest;
    if (q.production) rig.production();
    SmallProgram(c, 0x3FFF);
    c.MemoryImage.ProgramWords[0x1A] = 0;
    try {
        operations::cmdWrite_Click(c);
        FAIL() << "the program did not end";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), session::ErrorLineStatus(q.line));
    }
    EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)), std::string(session::ErrorLineText(q.line)) + "\r\n");
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_EQ(rig.afterOperations, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QuietFailure,
    ::testing::Values(
        QuietCase{"NotErased", "16F84A", {"code-protected"}, true, false, session::ErrorLine::EraseError},
        QuietCase{"WriteError", "16F84A", {"stuck-bit:1A:3:1"}, false, false, session::ErrorLine::WriteDataError}),
    [](const ::testing::TestParamInfo<QuietCase>& param) { return std::string(param.param.name); });

TEST(ProgramCommand, AProductionLevelTheSupplyCannotReachIsRefusedBeforeAnythingIsPowered) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    rig.production();
    SmallProgram(c, 0x3FFF);
    c.VddMin = 12.0f;                     // step 306: beyond the counter's 0..255
    c.window.chkTestBlank.checked = true; // the blank test runs at VDD min
    const auto before = rig.chip().exportMemory();
    bool powered = false;
    rig.frontend.onEvents = [&] { powered = powered || rig.board->vddOn(); };
    operations::cmdWrite_Click(c);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"Supply level 12.00 V is outside the programmer's range"});
    EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
    EXPECT_FALSE(powered);
    EXPECT_EQ(rig.chip().exportMemory(), before);
    EXPECT_TRUE(rig.boardOff());
}

TEST(ProgramCommand, EnterStartsTheCommandAndIsConsumed) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    c.DeviceRecord.LastProgramAddress = 0;
    int key = 'a';
    EXPECT_FALSE(operations::Form_KeyPress(c, key));
    EXPECT_EQ(key, 'a');
    EXPECT_TRUE(rig.frontend.messages.empty());
    key = 13;
    EXPECT_TRUE(operations::Form_KeyPress(c, key));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"Select Processor first"});
}

TEST(ProgramCommand, AFileChangedOnDiskIsLoadedAgainBeforeWriting) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    const std::string path = rig.folder.file("prog.hex");
    {
        std::ofstream out(path, std::ios::binary);
        // Word 0 = 0x2805, configuration 0x3FF1.
        out << ":020000000528D1\r\n:02400E00F13F80\r\n:00000001FF\r\n";
    }
    rig.load(path);
    c.MemoryImage.ImageFileTime = "an older date";
    c.MemoryImage.ProgramWords[0] = 0x0123; // what the file no longer says
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_EQ(c.MemoryImage.ProgramWords[0], 0x2805);
    EXPECT_EQ(c.MemoryImage.ImageFileTime, image::FileTimeText(path).value());
    EXPECT_EQ(rig.chip().exportMemory().at(1), 0x28);
}

} // namespace
} // namespace vexor::test
