// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says about the device commands: the status line is empty while a command runs
// and tells its result at the end; a failure adds its cause; a Read that meets no chip gives the
// buffer back as it was; the file label follows what the buffer holds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/device_ids.h"
#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/device_identity.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/result_status.h"
#include "operations/session.h"
#include "session/buffer_views.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

// The status line as the window shows it while a command runs (at its first event pass) and
// after the command.
struct StatusWatch {
    explicit StatusWatch(PicRig& rig) : rig_(rig) {
        rig.frontend.onEvents = [this] {
            if (!during) during = rig_.context->window.Statusbar.caption;
        };
    }
    ~StatusWatch() { rig_.frontend.onEvents = nullptr; }
    std::optional<std::string> during;

private:
    PicRig& rig_;
};

void SomeProgram(session::Context& c, std::int32_t mask) {
    for (std::size_t a = 0; a < 64; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>((a * 0x135) & mask);
}

struct Step {
    const char* name;
    std::function<void(session::Context&)> run;
    std::string after;
};

// One run through every command on a chip, each started with an old result on the line.
void RunSteps(PicRig& rig, const std::vector<Step>& steps) {
    auto& c = *rig.context;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        c.window.Statusbar.caption = "Operation OK";
        StatusWatch watch(rig);
        step.run(c);
        ASSERT_TRUE(watch.during.has_value()) << "no event pass";
        EXPECT_EQ(*watch.during, "");
        EXPECT_EQ(c.window.Statusbar.caption, step.after);
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(CommandResults, EveryCommandClearsTheLineAndEndsWithItsResult) {
    const auto erase = [](session::Context& c) { operations::cmdFill_MouseUp(c, 0); };
    const auto blank = [](session::Context& c) { operations::cmdBlank_Click(c); };
    const auto write = [](session::Context& c) { operations::cmdWrite_Click(c); };
    const auto compare = [](session::Context& c) { operations::cmdCompare_Click(c); };
    const auto read = [](session::Context& c) { operations::cmdRead_MouseUp(c, 0); };
    const auto change = [](session::Context& c) {
        c.MemoryImage.ProgramWords[5] ^= 1;
        operations::cmdCompare_Click(c);
    };
    {
        PicRig rig("16F84A");
        SomeProgram(*rig.context, 0x3FFF);
        RunSteps(rig, {{"erase", erase, operations::ErasedStatus},
                       {"blank", blank, operations::BlankStatus},
                       {"write", write, "Operation OK"},
                       {"compare", compare, operations::VerifyOkStatus},
                       {"read", read, "Read OK: 1024 words"},
                       {"blank again", blank, operations::NotBlankStatus},
                       {"compare a changed word", change, operations::VerifyFailedStatus}});
    }
    {
        PicRig rig("24C16");
        SomeProgram(*rig.context, 0xFF);
        RunSteps(rig, {{"write", write, "Operation OK"},
                       {"compare", compare, operations::VerifyOkStatus},
                       {"read", read, "Read OK: 2048 bytes"},
                       {"blank", blank, operations::NotBlankStatus},
                       {"erase", erase, operations::ErasedStatus},
                       {"blank again", blank, operations::BlankStatus}});
    }
}

TEST(CommandResults, VerifyDifferenceNamesBothValues) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    SomeProgram(c, 0x3FFF);
    operations::cmdWrite_Click(c);
    const std::int32_t written = c.MemoryImage.ProgramWords[7];
    c.MemoryImage.ProgramWords[7] = 0x1234;
    operations::cmdCompare_Click(c);
    ASSERT_EQ(rig.frontend.messages.size(), 1u);
    EXPECT_EQ(rig.frontend.messages[0].text, "PIC not equal at 7h");
    EXPECT_EQ(rig.frontend.messages[0].cause,
              "The device holds " + operations::HexAddress(static_cast<std::uint32_t>(written)) + ", the buffer 1234h");
}

// An empty socket reads ones everywhere. The Read keeps what the buffer held, the file label
// included, and tells why; the command line sees a read that did not happen.
TEST(CommandResults, ReadOfAnEmptySocketLeavesTheBuffer) {
    for (const char* device : {"16F877", "12C508A", "18F252", "24C16"}) {
        SCOPED_TRACE(device);
        PicRig rig(device, {}, sim::EmptySocketName);
        auto& c = *rig.context;
        SomeProgram(c, 0xFF);
        c.MemoryImage.IdWords = {1, 2, 3, 4};
        c.MemoryImage.ConfigWord = 0x3F31;
        c.MemoryImage.DataBytes[0] = 0x42;
        session::ShowBufferSource(c, "count.hex");
        const auto before = std::make_unique<image::MemoryImage>(c.MemoryImage);

        EXPECT_FALSE(operations::cmdRead_MouseUp(c, 0));

        EXPECT_EQ(c.MemoryImage.ProgramWords, before->ProgramWords);
        EXPECT_EQ(c.MemoryImage.IdWords, before->IdWords);
        EXPECT_EQ(c.MemoryImage.ConfigWord, before->ConfigWord);
        EXPECT_EQ(c.MemoryImage.DataBytes, before->DataBytes);
        EXPECT_EQ(c.window.lblArq.caption, "count.hex");
        EXPECT_TRUE(rig.boardOff());
        if (c.DeviceRecord.CoreType == catalogue::CoreEeprom) {
            // No acknowledge: no chip answered.
            EXPECT_EQ(c.window.Statusbar.caption, operations::NoChipAnswersStatus);
            EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{operations::NoChipMessage});
            continue;
        }
        EXPECT_EQ(c.window.Statusbar.caption, operations::NoChipStatus);
        // A part with a device ID finds the socket empty first; the user goes on (Yes) and the
        // read itself meets nothing.
        const bool identified = catalogue::FindDeviceId(device).has_value();
        ASSERT_EQ(rig.frontend.messages.size(), identified ? 2u : 1u);
        if (identified) {
            EXPECT_EQ(rig.frontend.messages[0].text, std::string(operations::NoChipMessage) + ". Go on anyway?");
        }
        const auto& told = rig.frontend.messages.back();
        EXPECT_EQ(told.text, operations::NothingReadMessage);
        EXPECT_EQ(told.cause, std::string("Check that a ") + device + " sits in the socket");
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(CommandResults, ReadOfAChipNamesItOnTheFileLabel) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    SomeProgram(c, 0x3FFF);
    operations::cmdWrite_Click(c);
    session::ShowBufferSource(c, "count.hex");
    c.MemoryImage.ProgramWords.fill(0);
    EXPECT_TRUE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_EQ(c.MemoryImage.ProgramWords[1], 0x135);
    EXPECT_EQ(c.window.lblArq.caption, "(read from 16F84A)");
    // A quick read takes only the configuration area: the label stays.
    session::ShowBufferSource(c, "count.hex");
    EXPECT_TRUE(operations::cmdRead_MouseUp(c, 1));
    EXPECT_EQ(c.window.Statusbar.caption, operations::QuickReadOkStatus);
    EXPECT_EQ(c.window.lblArq.caption, "count.hex");
}

// An edited buffer is replaced by a Read only when the user agrees.
TEST(CommandResults, ReadAsksBeforeDiscardingEdits) {
    for (const auto answer : {session::Answer::No, session::Answer::Yes}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        c.MemoryImage.ProgramWords[0] = 0x1111;
        session::ShowBufferSource(c, "count.hex");
        session::MarkBufferEdited(c);
        EXPECT_EQ(c.window.lblArq.caption, "count.hex *");
        rig.frontend.answers = {answer};
        const bool read = operations::cmdRead_MouseUp(c, 0);
        ASSERT_FALSE(rig.frontend.messages.empty());
        EXPECT_EQ(rig.frontend.messages[0].text, session::DiscardEditsQuestion);
        EXPECT_EQ(rig.frontend.messages[0].buttons, session::Buttons::YesNo);
        if (answer == session::Answer::No) {
            EXPECT_FALSE(read);
            EXPECT_EQ(c.MemoryImage.ProgramWords[0], 0x1111);
            EXPECT_EQ(c.window.lblArq.caption, "count.hex *");
            EXPECT_EQ(rig.afterOperations, 0); // the chip was not touched
        } else {
            // The blank chip answered with its ID: what it holds replaces the buffer.
            EXPECT_TRUE(read);
            EXPECT_EQ(c.MemoryImage.ProgramWords[0], 0x3FFF);
            EXPECT_EQ(c.window.Statusbar.caption, operations::ReadOkStatus(1024, false));
            EXPECT_EQ(rig.afterOperations, 1);
        }
    }
}

TEST(CommandResults, WriteIntoAnEmptySocketTellsTheCause) {
    PicRig rig("16F84A", {}, sim::EmptySocketName);
    auto& c = *rig.context;
    SomeProgram(c, 0x3FFF);
    operations::cmdWrite_Click(c); // the user goes on past "No chip answers"
    ASSERT_EQ(rig.frontend.messages.size(), 2u);
    EXPECT_EQ(rig.frontend.messages[0].text, std::string(operations::NoChipMessage) + ". Go on anyway?");
    EXPECT_EQ(rig.frontend.messages[1].text, "Writing error in mem 0h");
    EXPECT_NE(rig.frontend.messages[1].cause.find("16F84A sits in the socket"), std::string::npos);
    EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
}

} // namespace
} // namespace vexor::test
