// The fuse panel's handlers on an applied device: buttons change the word and txtFuses, the
// oscillator list writes its bits, ShowConfigWord sets the buttons, ID boxes store their value.
#include <gtest/gtest.h>

#include "app/fuse_panel.h"
#include "selection_catalogue.h"
#include "session/fuse_panel_view.h"

namespace vexor::app::test {
namespace {

TEST(FusePanel, ButtonsChangeTheWordAndShowIt) {
    SelectionRun s("16X28"); // /PWRTE at bit 3, BODEN at 6, CP0 at 13
    auto& c = s.c();
    option_Click(c, "PWRTE", true);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3FF7);
    EXPECT_EQ(s.w().txtFuses.caption, " Fuse=3FF7");
    option_Click(c, "CP0", true);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x1FF7);
    option_Click(c, "BODEN", false);
    EXPECT_EQ(s.w().txtFuses.caption, " Fuse=1FB7");
    // An option the device lacks changes nothing.
    option_Click(c, "MPEEN", false);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x1FB7);

    SelectionRun b("16X76"); // BORV1 at bit 7, BORV0 at 6
    brownOut_Click(b.c(), catalogue::BrownOutLevel::V42);
    EXPECT_EQ(b.c().MemoryImage.ConfigWord & 0xC0, 0x40);
    EXPECT_EQ(b.w().txtFuses.caption, " Fuse=3F7F");
}

TEST(FusePanel, OscillatorChoiceWritesItsBitsAndShowConfigWordSelectsTheEntryAndButtons) {
    SelectionRun s("16X28"); // OscCalMode 10: bits 0, 1 and 4
    auto& c = s.c();
    auto& w = s.w();
    w.cmbOSC.selected = 5;
    cmbOSC_Click(c);
    EXPECT_EQ(c.MemoryImage.ConfigWord, 0x3FFD); // bits 0 and 4 set, bit 1 clear
    EXPECT_EQ(w.cmbOSC.text, "INTRC CLKOUT");
    EXPECT_EQ(w.txtFuses.caption, " Fuse=3FFD");

    c.MemoryImage.ConfigWord = 0x1FE2; // HS (bits 0-1 = 2, bit 4 clear); /PWRTE and CP0 clear
    c.MemoryImage.IdWords = {0, 0xA, 0x3FFF, 0x123};
    session::ShowConfigWord(c);
    EXPECT_EQ(w.cmbOSC.selected, 2);
    EXPECT_EQ(w.cmbOSC.text, "HS");
    EXPECT_TRUE(w.PWRTE.on.checked);
    EXPECT_FALSE(w.PWRTE.off.checked);
    EXPECT_TRUE(w.CP0.on.checked);
    EXPECT_EQ(w.txtFuses.caption, " Fuse=1FE2");
    EXPECT_EQ(w.txtID0.text, "0");
    EXPECT_EQ(w.txtID1.text, "A");
    EXPECT_EQ(w.txtID3.text, "123");

    SelectionRun b("16X76");
    b.c().MemoryImage.ConfigWord = 0x3FBF; // BORV1 1, BORV0 0
    session::ShowConfigWord(b.c());
    EXPECT_TRUE(b.w().op27.checked);
    EXPECT_FALSE(b.w().op25.checked);
    EXPECT_EQ(b.w().cmbWRT.text, "OFF");
}

TEST(FusePanel, LeavingAnIdBoxStoresItsHexValueCapped) {
    SelectionRun s("16X28");
    auto& w = s.w();
    struct Case {
        const char* typed;
        const char* shown;
        std::int32_t stored;
    };
    const Case cases[] = {{"12G4", "12", 0x12}, {"4000", "3FFF", 0x3FFF}, {"", "0", 0}, {"ab", "AB", 0xAB}};
    for (const Case& k : cases) {
        w.txtID2.text = k.typed;
        txtID_LostFocus(s.c(), 2);
        EXPECT_EQ(w.txtID2.text, k.shown) << k.typed;
        EXPECT_EQ(s.c().MemoryImage.IdWords[2], k.stored) << k.typed;
    }
}

} // namespace
} // namespace vexor::app::test
