// SPDX-License-Identifier: GPL-3.0-or-later
// The file label tells what the buffer holds, an edit marks it, and the commands that would
// replace an edited buffer ask first.
#include <gtest/gtest.h>

#include "app/buffer_commands.h"
#include "app/program_file_commands.h"
#include "image/memory_editor.h"
#include "selection_catalogue.h"
#include "session/buffer_views.h"

namespace vexor::app::test {
namespace {

// A run on the test catalogue whose word editor stores `typed` at the clicked word.
struct EditRun : SelectionRun {
    EditRun() : SelectionRun("16X28") {}

    // Clicks the first word of the program list and types text with Enter.
    void edit(const std::string& typed) {
        run->frontend.editScript = [typed](image::MemoryEditor& e) {
            e.dataText = typed;
            (void)e.enter();
        };
        w().MList1.selected = 0;
        MList1_MouseDown(c(), 1, 0, 700, 10);
    }
    std::size_t questions() const {
        std::size_t n = 0;
        for (const auto& m : run->frontend.messages) n += m.text == session::DiscardEditsQuestion ? 1 : 0;
        return n;
    }
};

TEST(BufferState, AnEditMarksTheLabelAndARefusedOneDoesNot) {
    EditRun r;
    session::ShowBufferSource(r.c(), "count.hex");
    r.edit("3FFF"); // the value that is there already
    EXPECT_EQ(r.w().lblArq.caption, "count.hex");
    r.edit("zz");
    EXPECT_EQ(r.w().lblArq.caption, "count.hex");
    r.edit("1234");
    EXPECT_EQ(r.c().MemoryImage.ProgramWords[0], 0x1234);
    EXPECT_EQ(r.w().lblArq.caption, "count.hex *");
    // Nothing loaded: the mark stands alone.
    session::ShowBufferSource(r.c(), {});
    r.edit("0001");
    EXPECT_EQ(r.w().lblArq.caption, "(edited) *");
}

// A device change, Open and Clear Buffer each replace the buffer; a device change and Open ask
// first when it holds edits, and a No keeps device, image and label.
TEST(BufferState, DeviceChangeAndOpenAskBeforeDiscardingEdits) {
    EditRun r;
    session::ShowBufferSource(r.c(), "count.hex");
    r.edit("1234");
    ASSERT_EQ(r.w().lblArq.caption, "count.hex *");

    r.run->frontend.answers = {session::Answer::No};
    r.select("16X76");
    EXPECT_EQ(r.questions(), 1u);
    EXPECT_EQ(r.c().settings.DeviceName, "16X28");
    EXPECT_FALSE(r.w().MList3.visible);
    EXPECT_EQ(r.c().MemoryImage.ProgramWords[0], 0x1234);
    EXPECT_EQ(r.w().lblArq.caption, "count.hex *");

    r.run->frontend.answers = {session::Answer::No};
    r.w().Statusbar.caption = "Operation OK";
    mnuOpen_Click(r.c());
    EXPECT_EQ(r.questions(), 2u);
    EXPECT_TRUE(r.run->frontend.dialogs.empty()); // no Open dialog after the No
    EXPECT_EQ(r.w().Statusbar.caption, "");       // cleared before anything else
    EXPECT_EQ(r.c().MemoryImage.ProgramWords[0], 0x1234);

    r.run->frontend.answers = {session::Answer::Yes};
    r.w().Statusbar.caption = "Verify OK";
    r.select("16X76");
    EXPECT_EQ(r.w().Statusbar.caption, "");
    EXPECT_EQ(r.questions(), 3u);
    EXPECT_EQ(r.c().settings.DeviceName, "16X76");
    EXPECT_EQ(r.c().MemoryImage.ProgramWords[0], 0x3FFF);
    EXPECT_EQ(r.w().lblArq.caption, "");

    // Without edits nothing is asked.
    r.select("16X28");
    mnuOpen_Click(r.c());
    EXPECT_EQ(r.questions(), 3u);
}

TEST(BufferState, OpenAndSaveNameTheFileAndClearBufferEmptiesTheLabel) {
    EditRun r;
    const std::string hex = r.folder.file("count.hex");
    r.folder.write("count.hex", ":020000000A28CC\r\n:00000001FF\r\n");
    r.run->frontend.fileAnswers = {hex};
    mnuOpen_Click(r.c());
    EXPECT_EQ(r.w().lblArq.caption, "count.hex");
    r.edit("1234");
    r.run->frontend.fileAnswers = {r.folder.file("saved")};
    r.run->frontend.answers = {session::Answer::No}; // no ID records
    mnuSave_Click(r.c());
    EXPECT_EQ(r.w().lblArq.caption, "saved.HEX");
    cmdBuff_Click(r.c());
    EXPECT_EQ(r.w().lblArq.caption, "");
}

} // namespace
} // namespace vexor::app::test
