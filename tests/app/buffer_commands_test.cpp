// SPDX-License-Identifier: GPL-3.0-or-later
// Clear Buffer and the list clicks that open the word editor.
#include <gtest/gtest.h>

#include <functional>

#include "app/buffer_commands.h"
#include "app_fixture.h"
#include "session/buffer_views.h"

namespace vexor::app::test {
namespace {

// Runs a script on the editor the click opened, in place of the dialog.
struct EditingFrontend : session::ScriptedFrontend {
    std::function<void(image::MemoryEditor&)> edit;
    int opened = 0;
    void editMemory(image::MemoryEditor& editor) override {
        ++opened;
        if (edit) edit(editor);
    }
};

struct Buffers : ::testing::Test {
    TempFolder folder;
    EditingFrontend frontend;
    std::unique_ptr<session::Context> context = std::make_unique<session::Context>(
        folder.path(), frontend, std::make_unique<hardware::RecordingPort>(), std::make_unique<StepClock>());
    session::Context& c = *context;

    void device(std::uint32_t last, std::uint16_t lastData, std::int16_t core) {
        c.DeviceRecord.LastProgramAddress = last;
        c.DeviceRecord.LastDataAddress = lastData;
        c.DeviceRecord.CoreType = core;
        c.MemoryImage.ProgramWords.fill(0x3FFF);
        c.MemoryImage.DataBytes.fill(0xFF);
        session::RefreshProgramView(c);
        session::RefreshDataView(c);
    }
};

TEST(ColumnFromX, DividesTowardZeroFromTheAddressPrefix) {
    struct Case {
        BufferList list;
        int x, column;
    };
    const Case cases[] = {
        {BufferList::Program, 1700, 2}, {BufferList::Program, 640, 0}, {BufferList::Program, 1169, 0},
        {BufferList::Program, 1170, 1}, {BufferList::Program, 200, 0}, {BufferList::Program, 100, -1},
        {BufferList::Program, 4990, 8}, {BufferList::Data, 450, 0},    {BufferList::Data, 770, 1},
        {BufferList::Data, 769, 0},     {BufferList::Data, 2700, 7},   {BufferList::Data, 0, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(ColumnFromX(k.list, k.x), k.column) << k.x;
}

TEST_F(Buffers, AClickOpensTheEditorOnTheValueUnderTheMouseAndRedrawsTheList) {
    device(0x3FF, 0x3F, 1);
    c.window.MList1.selected = 2; // the line of address 0010
    frontend.edit = [](image::MemoryEditor& e) {
        EXPECT_TRUE(e.EditingProgram());
        EXPECT_EQ(e.EditAddress(), 0x12);
        EXPECT_EQ(e.addressText, "0012");
        e.dataText = "ABC";
        EXPECT_EQ(e.enter(), image::MemoryEditor::Enter::Stored);
    };
    MList1_MouseDown(c, 1, 0, 1700, 30);
    EXPECT_EQ(frontend.opened, 1);
    EXPECT_EQ(c.MemoryImage.ProgramWords[0x12], 0xABC);
    EXPECT_EQ(c.window.MList1.selected, -1);
    EXPECT_EQ(c.window.MList1.items[2], "0010: 3FFF 3FFF 0ABC 3FFF 3FFF 3FFF 3FFF 3FFF ");

    c.window.MList2.selected = 7; // the line of data address 38
    frontend.edit = [](image::MemoryEditor& e) {
        EXPECT_FALSE(e.EditingProgram());
        EXPECT_EQ(e.EditAddress(), 0x3A);
        EXPECT_EQ(e.LastAddress(), 0x3Fu);
        e.dataText = "7";
        e.enter();
    };
    MList2_MouseDown(c, 1, 0, 1100, 30);
    EXPECT_EQ(c.MemoryImage.DataBytes[0x3A], 7);
    EXPECT_EQ(c.window.MList2.items[7], "38: FF FF 07 FF FF FF FF FF ");
}

TEST_F(Buffers, ClicksOutsideTheEightColumnsOpenTheLinesNearestValue) {
    device(0x3FF, 0, 1);
    std::vector<std::int32_t> opened;
    frontend.edit = [&opened](image::MemoryEditor& e) { opened.push_back(e.EditAddress()); };
    c.window.MList1.selected = 127; // the last line, 03F8
    MList1_MouseDown(c, 1, 0, 20, 0);
    c.window.MList1.selected = 127;
    MList1_MouseDown(c, 1, 0, 9000, 0);
    EXPECT_EQ(opened, (std::vector<std::int32_t>{0x3F8, 0x3FF}));
}

TEST_F(Buffers, OnlyTheLeftButtonOnASelectedLineOpensTheEditor) {
    device(0x3FF, 0, 1);
    c.window.MList1.selected = 0;
    MList1_MouseDown(c, 2, 0, 1700, 0);
    MList1_MouseDown(c, 4, 0, 1700, 0);
    c.window.MList1.selected = -1;
    MList1_MouseDown(c, 1, 0, 1700, 0);
    EXPECT_EQ(frontend.opened, 0);
}

TEST_F(Buffers, WithNoDeviceTheEditorReachesTheLastListedWord) {
    device(0, 0, 0);
    ASSERT_EQ(c.window.MList1.items.size(), 64u);
    c.window.MList1.selected = 63;
    frontend.edit = [](image::MemoryEditor& e) {
        e.plus();
        e.plus();
        EXPECT_EQ(e.EditAddress(), 511);
    };
    MList1_MouseDown(c, 1, 0, 4300, 0);
    EXPECT_EQ(frontend.opened, 1);
}

TEST_F(Buffers, ClearBufferBlanksUpTo32760AndKeepsTheRest) {
    device(0xFFFF, 0, 5); // a 64 KB serial EEPROM
    auto& image = c.MemoryImage;
    image.ProgramWords.fill(0x12);
    image.DataBytes.fill(0x12);
    image.IdWords = {1, 2, 3, 4};
    image.ConfigWord = 0x3F00;
    c.window.Statusbar.caption = "Operation OK";
    const auto dataRevision = c.window.MList2.revision;
    cmdBuff_Click(c);
    EXPECT_EQ(image.ProgramWords[0], 0xFF);
    EXPECT_EQ(image.ProgramWords[32760], 0xFF);
    EXPECT_EQ(image.ProgramWords[32761], 0x12);
    EXPECT_EQ(image.ProgramWords[65535], 0x12);
    EXPECT_EQ(image.DataBytes[256], 0xFF);
    EXPECT_EQ(image.IdWords, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(image.ConfigWord, 0x3F00);
    EXPECT_EQ(c.window.Statusbar.caption, "");
    EXPECT_EQ(c.window.MList1.items[0].substr(0, 11), "0000: 00FF ");
    EXPECT_EQ(c.window.MList1.items.back().substr(0, 11), "FFF8: 0012 ");
    // No data EEPROM: the data list is not rebuilt.
    EXPECT_EQ(c.window.MList2.revision, dataRevision);

    device(0x3FF, 0x3F, 1);
    c.MemoryImage.DataBytes.fill(0x12);
    session::RefreshDataView(c);
    cmdBuff_Click(c);
    EXPECT_EQ(c.window.MList2.items[0], "00: FF FF FF FF FF FF FF FF ");
    EXPECT_EQ(c.MemoryImage.ProgramWords[0], 0x3FFF);
}

} // namespace
} // namespace vexor::app::test
