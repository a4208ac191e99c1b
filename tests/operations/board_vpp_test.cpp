// SPDX-License-Identifier: GPL-3.0-or-later
// The programmer's 13 V against a part's document: the question a window asks once per part
// before the first Program, Erase or Write Fuses of a part whose document allows less on VPP, the
// note a quiet run gives instead, and what a Program in prototype mode says of a document that
// asks a verify at VDD min and max.

#include <gtest/gtest.h>

#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/write_fuses_command.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

using session::Answer;

int Questions(const PicRig& rig) {
    return static_cast<int>(rig.messageTexts().size() - OtherThanBoardVpp(rig.messageTexts()).size());
}

TEST(BoardVpp, AWindowAsksOncePerPartBeforeItsFirstProgramEraseOrFuseWrite) {
    PicRig rig("16F887");
    auto& c = *rig.context;
    rig.frontend.answers = {Answer::No};
    EXPECT_FALSE(operations::cmdFill_MouseUp(c, 0));
    ASSERT_EQ(rig.frontend.messages.size(), 1u);
    const auto& asked = rig.frontend.messages.front();
    EXPECT_EQ(asked.text, "VPP 10-12 V by DS41287C; this board gives 13 V.\n"
                          "Programming mode may not be entered reliably. Go on?");
    EXPECT_EQ(asked.title, "Vexor 2 Alert");
    EXPECT_EQ(asked.buttons, session::Buttons::YesNo);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation cancelled");
    EXPECT_EQ(rig.afterOperations, 0) << "the part was never powered";

    rig.frontend.answers = {Answer::Yes};
    operations::cmdWriteFuse_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Fuse OK");
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_EQ(Questions(rig), 2) << "asked again after the No, then not again for this part";
    EXPECT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty());

    rig.select("16F917"); // another such part: asked for it too
    rig.frontend.answers = {Answer::No};
    operations::cmdWrite_Click(c);
    EXPECT_EQ(Questions(rig), 3);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation cancelled");
}

TEST(BoardVpp, PartsWhoseDocumentAllowsThirteenVoltsAreNotAsked) {
    for (const char* device : {"16F877A", "12F683", "18F452", "16C74"}) {
        SCOPED_TRACE(device);
        PicRig rig(device);
        operations::cmdWrite_Click(*rig.context);
        EXPECT_EQ(Questions(rig), 0);
    }
}

TEST(BoardVpp, AQuietRunGivesTheNoteAndGoesOn) {
    PicRig rig("18F4520");
    auto& c = *rig.context;
    c.QuietMode = true;
    std::vector<std::string> notes;
    c.note = [&notes](const std::string& text) { notes.push_back(text); };
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_EQ(notes, std::vector<std::string>{"VPP VDD + 4.0 to 12.5 V by DS39622K; this board gives 13 V"});
    EXPECT_TRUE(rig.frontend.messages.empty());
}

// DS30228K (OTP parts), DS30262E (16F8X) and DS30034D (16F62X) ask every programmed part to be
// verified at VDD min and max: a prototype-mode Program says so beside "Operation OK"; one in
// production mode, which does it, and one of a part whose document does not ask it, say nothing.
// The next device operation takes the note away.
TEST(VerifyLimits, APrototypeProgramTellsWhatTheDocumentAsks) {
    const struct {
        const char* device;
        bool production;
        const char* note;
    } cases[] = {
        {"16C74", false, "DS30228K asks a verify at VDD min and max (production mode)"},
        {"16F84A", false, "DS30262E asks a verify at VDD min and max (production mode)"},
        {"16F628", false, "DS30034D asks a verify at VDD min and max (production mode)"},
        {"16C74", true, ""},
        {"16F628A", false, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.device) + (k.production ? " production" : " prototype"));
        PicRig rig(k.device);
        auto& c = *rig.context;
        if (k.production) rig.production();
        c.MemoryImage.ProgramWords[0] = 0x2805; // goto 5
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(c.window.StatusNote.caption, k.note);
        EXPECT_EQ(c.window.StatusNote.visible, *k.note != '\0');
        operations::cmdCompare_Click(c);
        EXPECT_FALSE(c.window.StatusNote.visible);
        EXPECT_EQ(c.window.StatusNote.caption, "");
    }
}

} // namespace
} // namespace vexor::test
