// SPDX-License-Identifier: GPL-3.0-or-later
// The fuse panel of a key-entry part (the shipped catalogue's 16F1827): both configuration words
// shown, LVP taken from and written to the second one, the data list and the socket.
#include <gtest/gtest.h>

#include "app/fuse_panel.h"
#include "selection_catalogue.h"
#include "session/fuse_panel_view.h"

namespace vexor::app::test {
namespace {

struct ShippedRun {
    explicit ShippedRun(const std::string& device) {
        WriteSettingsDevice(folder, device);
        run = std::make_unique<AppRun>(folder);
        run->app->Form_Load();
        run->app->Form_Activate();
    }
    session::Context& c() { return run->context(); }
    session::WindowModel& w() { return run->window(); }
    void select(const std::string& device) {
        panelDevice_Click(c());
        auto& list = w().MList3;
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (TrimBlanks(list.items[i]) == device) list.selected = static_cast<int>(i);
        MList3_Click(c());
    }

    TempFolder folder; // holds the shipped catalogue
    std::unique_ptr<AppRun> run;
};

TEST(KeyEntryPanel, ShowsLvpFromTheSecondConfigurationWordAndWritesItThere) {
    ShippedRun s("16F1827");
    auto& c = s.c();
    auto& w = s.w();
    ASSERT_EQ(c.DeviceRecord.CoreType, catalogue::CoreEnhanced);
    EXPECT_EQ(w.txtFuses.caption, " Fuse=3FFF 8008h=3FFF");
    EXPECT_TRUE(w.LVP.frame.visible);
    EXPECT_TRUE(w.LVP.on.checked);
    EXPECT_TRUE(w.DEBUG.frame.visible); // DEBUG, bit 12 of word 2
    EXPECT_TRUE(w.CP0.frame.visible);   // CP, bit 7 of word 1
    EXPECT_TRUE(w.CPD.frame.visible);   // CPD, bit 8 of word 1
    EXPECT_TRUE(w.MList2.visible);      // 256 bytes of data EEPROM
    EXPECT_EQ(w.Image1, session::Socket::Pin18);
    EXPECT_EQ(w.cmbOSC.items.size(), 8u);

    option_Click(c, "LVP", false);
    EXPECT_EQ(c.MemoryImage.ConfigWord2, 0x1FFF);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3FFF) << "word 1 has no LVP";
    EXPECT_EQ(w.txtFuses.caption, " Fuse=3FFF 8008h=1FFF");
    option_Click(c, "CP0", true);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3F7F);

    // A word read or loaded shows where its bits are.
    c.MemoryImage.ConfigWord2 = 0x2FFF; // LVP on, DEBUG on
    session::ShowConfigWord(c);
    EXPECT_TRUE(w.LVP.on.checked);
    EXPECT_TRUE(w.DEBUG.on.checked);
    c.MemoryImage.ConfigWord2 = 0x1FFF;
    session::ShowConfigWord(c);
    EXPECT_TRUE(w.LVP.off.checked);

    // Another part afterwards keeps nothing of the second word's names.
    s.select("16F877A");
    EXPECT_EQ(c.FuseNameTable2[13], "");
    EXPECT_EQ(w.txtFuses.caption.find("8008h"), std::string::npos);
}

TEST(KeyEntryPanel, FortyPinPartsGetTheFortyPinSocket) {
    ShippedRun s("16LF1939");
    EXPECT_EQ(s.w().Image1, session::Socket::Pin40);
    EXPECT_TRUE(s.w().LVP.frame.visible);
}

} // namespace
} // namespace vexor::app::test
