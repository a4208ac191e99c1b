// SPDX-License-Identifier: GPL-3.0-or-later
// Device selection on a small catalogue: the option frames stacked in their order, what each
// family shows and hides, blanking, re-applying, and the names and catalogues that are missing.
#include <gtest/gtest.h>

#include "operations/program_command.h"
#include "selection_catalogue.h"
#include "session/settings_file.h"

namespace vexor::app::test {
namespace {

// -1: hidden; otherwise the frame's top in twips.
struct FrameTops {
    const char* device;
    int wdte, pwrte, mclre, cp0, cp1, boden, bodenV, mpeen, debug, wrt, cpd, lvp;
    bool oscAndId;
};

TEST(ApplyDevice, StacksTheFramesTheDeviceHasInTheirOrder) {
    const FrameTops cases[] = {
        // OscCalMode 10 (like a 16F628A): below the oscillator and ID frames.
        {"16X28", 1200, 1520, 1840, 2160, -1, 2480, -1, -1, -1, -1, 2800, 3120, true},
        // OscCalMode 1, debug and two-bit write protection (like a 16F877A): steps 330 and 340.
        {"16F879", 1200, 1520, -1, 1840, -1, 2160, -1, -1, 2480, 2810, 3150, 3470, true},
        // OscCalMode 0: from the top of the column.
        {"16X76", 0, 320, -1, 640, 960, 1280, 1600, -1, 1920, 2250, 2590, 2910, false},
        // No configuration names at all.
        {"18F99", -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, false},
    };
    for (const FrameTops& k : cases) {
        SelectionRun s("16X28");
        s.select(k.device);
        auto& w = s.w();
        const std::pair<const session::Frame*, int> frames[] = {
            {&w.WDTE.frame, k.wdte},   {&w.PWRTE.frame, k.pwrte}, {&w.MCLRE.frame, k.mclre},  {&w.CP0.frame, k.cp0},
            {&w.CP1.frame, k.cp1},     {&w.BODEN.frame, k.boden}, {&w.frameBodenV, k.bodenV}, {&w.MPEEN.frame, k.mpeen},
            {&w.DEBUG.frame, k.debug}, {&w.frameWRT, k.wrt},      {&w.CPD.frame, k.cpd},      {&w.LVP.frame, k.lvp},
        };
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            const auto [frame, top] = frames[i];
            EXPECT_EQ(frame->visible, top >= 0) << k.device << " frame " << i;
            if (top >= 0) {
                EXPECT_EQ(frame->top, top) << k.device << " frame " << i;
            }
        }
        EXPECT_EQ(w.frameOSC1.visible, k.oscAndId) << k.device;
        // A PIC18 part shows its ID words above its configuration lists.
        EXPECT_EQ(w.frameID.visible, k.oscAndId || std::string(k.device) == "18F99") << k.device;
    }
}

TEST(ApplyDevice, AFlashPartGetsItsListsOscillatorIdBoxesSocketAndSupplyLimits) {
    SelectionRun s("16F879");
    s.select("16X28");
    auto& c = s.c();
    auto& w = s.w();
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(w.panelDevice.caption, "16X28 ");
    EXPECT_EQ(c.settings.DeviceName, "16X28");
    EXPECT_FALSE(w.MList3.visible);
    // Oscillator list of OscCalMode 10; the blank word 3FFF shows its last entry.
    ASSERT_EQ(w.cmbOSC.items.size(), 8u);
    EXPECT_EQ(w.cmbOSC.selected, 7);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3FFF);
    EXPECT_EQ(w.txtFuses.caption, " Fuse=3FFF");
    EXPECT_TRUE(w.txtFuses.visible);
    for (const session::TextBox* id : {&w.txtID0, &w.txtID1, &w.txtID2, &w.txtID3}) EXPECT_EQ(id->text, "3FFF");
    // Plain WDTE set: ON; inverted /PWRTE set: OFF; CP0 set: OFF.
    EXPECT_TRUE(w.WDTE.on.checked);
    EXPECT_TRUE(w.PWRTE.off.checked);
    EXPECT_TRUE(w.CP0.off.checked);
    // 2 K words and 128 data bytes.
    ASSERT_EQ(w.MList1.items.size(), 256u);
    EXPECT_EQ(w.MList1.items.back().substr(0, 6), "07F8: ");
    EXPECT_TRUE(w.MList2.visible);
    EXPECT_TRUE(w.opEEdata.visible);
    EXPECT_EQ(w.MList2.items.size(), 16u);
    EXPECT_EQ(w.Image1, session::Socket::Pin18);
    // Erasable: auto erase instead of turbo, and the erase command.
    EXPECT_TRUE(w.chkErase.visible);
    EXPECT_FALSE(w.chkTurbo.visible);
    EXPECT_TRUE(w.cmdFill.visible);
    EXPECT_FALSE(w.cmdHex16to8.visible);
    EXPECT_FALSE(w.frame18.visible);
    // Supply limits from the line, shown as they stand.
    EXPECT_EQ(w.ledMin.caption, "3.0");
    EXPECT_EQ(w.ledMax.caption, "5.5");
    EXPECT_FLOAT_EQ(c.VddMin, 3.0f);
    // The settings file: port, mode, device; no folder line.
    EXPECT_EQ(s.folder.read("vexor2.ini"), "LPT1378\r\nPROT\r\n16X28\r\n");
}

TEST(ApplyDevice, ASerialEepromHidesTheFusesAndKeepsTheOscillatorList) {
    SelectionRun s("16X28");
    auto& w = s.w();
    w.mnuSQTP.checked = true;
    const auto oscillators = w.cmbOSC.items;
    s.c().MemoryImage.ProgramWords[0x9000] = 0x12;
    s.select("24X512");
    EXPECT_EQ(w.Image1, session::Socket::Eeprom);
    EXPECT_FALSE(w.txtFuses.visible);
    EXPECT_FALSE(w.cmdWriteFuse.visible);
    EXPECT_FALSE(w.chkTestBlank.visible);
    EXPECT_FALSE(w.mnuSQTP.checked);
    EXPECT_FALSE(w.mnuSQTP.enabled);
    EXPECT_TRUE(w.cmdHex16to8.visible);
    EXPECT_TRUE(w.cmdFill.visible);
    EXPECT_FALSE(w.MList2.visible);
    EXPECT_EQ(w.cmbOSC.items, oscillators);
    // Nothing that belongs to a PIC: no turbo, no cycle counts, no calibration panel.
    EXPECT_FALSE(w.chkTurbo.visible);
    EXPECT_FALSE(w.cmdStat.visible);
    EXPECT_FALSE(w.txtCal.visible);
    EXPECT_FALSE(w.Command1.visible);
    EXPECT_FALSE(w.ledSQTP.visible);
    EXPECT_FALSE(w.Label4.visible);
    // The whole 64 KB is blanked to FF and listed.
    EXPECT_EQ(s.c().MemoryImage.ProgramWords[0x9000], 0xFF);
    EXPECT_EQ(s.c().MemoryImage.ProgramWords[0xFFFF], 0xFF);
    ASSERT_EQ(w.MList1.items.size(), 8192u);
    EXPECT_EQ(w.MList1.items.back(), "FFF8: 00FF 00FF 00FF 00FF 00FF 00FF 00FF 00FF ");
    // A PIC again enables serialization, without its check mark.
    s.select("16X28");
    EXPECT_TRUE(w.mnuSQTP.enabled);
    EXPECT_FALSE(w.mnuSQTP.checked);
    EXPECT_TRUE(w.ledSQTP.visible);
}

TEST(ApplyDevice, APic18PartShowsItsFrameAndNoOptionFrames) {
    SelectionRun s("16X28");
    s.select("18F99");
    auto& w = s.w();
    EXPECT_TRUE(w.frame18.visible);
    EXPECT_TRUE(w.cmdFill.visible);
    // Its own data EEPROM in the data list, written when the tick says so, and its ID words
    // above the configuration lists.
    EXPECT_TRUE(w.MList2.visible);
    ASSERT_EQ(w.MList2.items.size(), 32u);
    EXPECT_EQ(w.MList2.items.back(), "F8: FF FF FF FF FF FF FF FF ");
    EXPECT_TRUE(w.opEEdata.visible);
    EXPECT_TRUE(w.frameID.visible);
    EXPECT_EQ(w.frameID.top, 0);
    EXPECT_EQ(w.frame18.top, 600);
    EXPECT_EQ(w.txtID0.text, "FFFF");
    // Turbo Mode and the cycle counts are the pulse-programmed parts'; the program read of its
    // own is the PIC18 parts'.
    EXPECT_FALSE(w.chkTurbo.visible);
    EXPECT_FALSE(w.cmdStat.visible);
    EXPECT_TRUE(w.Command1.visible);
    EXPECT_EQ(w.Image1, session::Socket::Pin40);
    EXPECT_EQ(w.MList1.items.size(), 2048u);
    EXPECT_FALSE(w.frameOSC1.visible);

    // Selecting a part again starts it from its erased IDs, data and configuration: nothing of
    // the part before is kept.
    auto& pic18 = s.c().MemoryImage.Pic18;
    pic18.Ids[0] = 0x12;
    pic18.Data[7] = 0x34;
    pic18.Config[1] = 0x22;
    pic18.ConfigKnown = true;
    s.select("18F99");
    EXPECT_EQ(pic18.Ids[0], 0xFF);
    EXPECT_EQ(pic18.Data[7], 0xFF);
    EXPECT_EQ(pic18.Config[1], 0xFF);
    EXPECT_FALSE(pic18.ConfigKnown);
}

TEST(ApplyDevice, BlankValuesWordAndPanelsFollowTheFamily) {
    struct Case {
        const char* device;
        std::int32_t blank, id, config;
        std::int16_t mask;
        const char* cal; // txtCal caption, or nullptr when the panel is hidden
        session::Socket socket;
    };
    const Case cases[] = {
        {"16X28", 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, nullptr, session::Socket::Pin18},
        {"12X08", 0xFFF, 0xF, 0xFFF, 0xFFF, nullptr, session::Socket::Pin8},
        // Family 21 keeps the factory bits 12-13 out of the word, and shows the calibration panel.
        {"16X75", 0x3FFF, 0x3FFF, 0x1FF, 0x3FFF, " R=", session::Socket::Pin14},
        {"16F879", 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, " R=", session::Socket::Pin40}, // by its name
        {"14000", 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF, nullptr, session::Socket::Pic14000},
    };
    for (const Case& k : cases) {
        SelectionRun s("24X512");
        auto& c = s.c();
        c.MemoryImage.ProgramWords.fill(0x55);
        c.MemoryImage.DataBytes.fill(0x55);
        c.MemoryImage.IdWords.fill(0x55);
        s.w().txtCal.visible = true; // as the part before left it
        s.w().txtCal.caption = " R=3F";
        s.select(k.device);
        const std::uint32_t last = c.DeviceRecord.LastProgramAddress;
        EXPECT_EQ(c.MemoryImage.ProgramWords[0], k.blank) << k.device;
        EXPECT_EQ(c.MemoryImage.ProgramWords[last], k.blank) << k.device;
        EXPECT_EQ(c.MemoryImage.ProgramWords[last + 1], 0x55) << k.device;
        EXPECT_EQ(c.MemoryImage.IdWords[3], k.id) << k.device;
        EXPECT_EQ(c.MemoryImage.DataBytes[256], 0xFF) << k.device;
        EXPECT_EQ(c.ConfigMask, k.mask) << k.device;
        EXPECT_EQ(c.MemoryImage.ConfigWord, k.config) << k.device;
        EXPECT_EQ(s.w().txtCal.visible, k.cal != nullptr) << k.device;
        if (k.cal) {
            EXPECT_EQ(s.w().txtCal.caption, k.cal) << k.device;
        }
        EXPECT_EQ(s.w().Image1, k.socket) << k.device;
        EXPECT_EQ(s.w().mnuLoadCal.enabled, std::string(k.device) == "14000") << k.device;
        // The pulse-programmed parts have Turbo Mode and their cycle counts.
        const bool pulses = std::string(k.device) == "12X08" || std::string(k.device) == "14000";
        EXPECT_EQ(s.w().chkTurbo.visible, pulses) << k.device;
        EXPECT_EQ(s.w().cmdStat.visible, pulses) << k.device;
    }
}

TEST(ApplyDevice, WriteProtectionListsKeepTheirEntries) {
    SelectionRun s("16X76");
    auto& w = s.w();
    // One WRT bit: exactly "ON" and "OFF", however often the device is applied; the blank
    // word (bit set, ON level 0) shows OFF.
    s.select("16X76");
    s.select("16X76");
    EXPECT_EQ(w.cmbWRT.items, (std::vector<std::string>{"ON", "OFF"}));
    EXPECT_EQ(w.cmbWRT.text, "OFF");
    // Two bits: the device's list, its last entry selected.
    s.select("16F879");
    ASSERT_EQ(w.cmbWRT.items.size(), 4u);
    EXPECT_EQ(w.cmbWRT.selected, 3);
    EXPECT_EQ(w.cmbWRT.text, "OFF");
}

TEST(ApplyDevice, ClosingTheListWithThePanelReappliesTheCurrentDevice) {
    SelectionRun s("16X28");
    auto& c = s.c();
    auto& w = s.w();
    c.MemoryImage.ProgramWords[5] = 0x1234;
    c.MemoryImage.IdWords[0] = 0x12;
    c.MemoryImage.DataBytes[3] = 0x12;
    c.MemoryImage.ConfigWord = 0x3F00;
    std::filesystem::remove(s.folder.file("vexor2.ini"));

    panelDevice_Click(c);
    ASSERT_TRUE(w.MList3.visible);
    ASSERT_GE(w.MList3.selected, 0);
    EXPECT_EQ(w.MList3.items[static_cast<std::size_t>(w.MList3.selected)], "16X28 ");
    panelDevice_Click(c);
    EXPECT_FALSE(w.MList3.visible);
    EXPECT_EQ(c.MemoryImage.ProgramWords[5], 0x3FFF);
    EXPECT_EQ(c.MemoryImage.IdWords[0], 0x3FFF);
    EXPECT_EQ(c.MemoryImage.DataBytes[3], 0xFF);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3FFF);
    EXPECT_EQ(s.folder.read("vexor2.ini"), "LPT1378\r\nPROT\r\n16X28\r\n");
}

TEST(ApplyDevice, TheFirstDeviceOfTheCatalogueIsMarkedLikeAnyOther) {
    SelectionRun s("16X28");
    ASSERT_EQ(s.w().MList3.items.front(), "16X28 ");
    s.w().MList3.selected = -1;
    panelDevice_Click(s.c());
    EXPECT_EQ(s.w().MList3.selected, 0);
}

TEST(ApplyDevice, AFutureProductIsToldAndMadeUnusable) {
    SelectionRun s("16X28");
    s.select("16X99");
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0], (session::ShownMessage{"Future product, not implemented yet", "Vexor 2",
                                                      session::Icon::Information, session::Buttons::Ok}));
    EXPECT_EQ(s.c().DeviceRecord.LastProgramAddress, 0u);
    EXPECT_EQ(s.w().Image1, session::Socket::Generic);
    EXPECT_EQ(s.w().MList1.items.size(), 64u);
    operations::cmdWrite_Click(s.c());
    EXPECT_EQ(s.messages().back().text, "Select Processor first");
}

TEST(DeviceStart, ANameTheCatalogueLacksIsToldOnceAndLeavesNoUsableDevice) {
    SelectionRun s("16X28");
    s.select("16F879"); // a usable record first, so that emptying it shows
    s.folder.write("vexor2.ini", "LPT1378\r\nPROT\r\n16Z00\r\n");
    SelectionRun again("16Z00");
    ASSERT_EQ(again.messages().size(), 1u);
    EXPECT_NE(again.messages()[0].text.find("\"16Z00\""), std::string::npos);
    EXPECT_EQ(again.c().DeviceRecord.LastProgramAddress, 0u);
    EXPECT_EQ(again.c().DeviceRecord.CoreType, 0);
    EXPECT_EQ(again.w().panelDevice.caption, "16Z00");
    // The list still offers every device.
    EXPECT_EQ(again.w().MList3.items.size(), 9u);
    operations::cmdWrite_Click(again.c());
    EXPECT_EQ(again.messages().back().text, "Select Processor first");
}

TEST(DeviceStart, AMissingCatalogueIsToldOnceAndEveryOperationAsksForAProcessor) {
    SelectionRun s("16X28", /*withCatalogue=*/false);
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_NE(s.messages()[0].text.find("device.ini"), std::string::npos);
    EXPECT_EQ(s.messages()[0].icon, session::Icon::Critical);
    EXPECT_TRUE(s.w().MList3.items.empty());
    EXPECT_FALSE(s.w().MList3.visible);
    EXPECT_EQ(s.c().DeviceRecord.LastProgramAddress, 0u);
    operations::cmdWrite_Click(s.c());
    EXPECT_EQ(s.messages().back().text, "Select Processor first");
    // Opening and closing the empty list tells it again, as a command the user gave.
    panelDevice_Click(s.c());
    panelDevice_Click(s.c());
    EXPECT_EQ(s.messages().back().text, s.messages()[0].text);
}

TEST(DeviceStart, DataEepromIsBlankAndTheLinesKnowTheDevice) {
    SelectionRun s("16F879");
    EXPECT_EQ(s.c().MemoryImage.DataBytes[0], 0xFF);
    EXPECT_EQ(s.w().panelDevice.caption, "16F879");
    EXPECT_EQ(s.w().Image1, session::Socket::Pin40);
    EXPECT_EQ(s.w().MList2.items.size(), 32u);
    EXPECT_FALSE(s.w().MList3.visible);
}

} // namespace
} // namespace vexor::app::test
