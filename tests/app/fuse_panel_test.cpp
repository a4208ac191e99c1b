// SPDX-License-Identifier: GPL-3.0-or-later
// The fuse panel's handlers on an applied device: buttons change the word and txtFuses, the
// oscillator list writes its bits, ShowConfigWord sets the buttons, ID boxes store their value.
#include <gtest/gtest.h>

#include <functional>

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

// An ID box takes a hexadecimal number within the part's ID width; anything else is told with
// the word editor's message and the box shows the stored word again.
TEST(FusePanel, AnIdBoxTakesHexadecimalWithinTheIdWidthOnly) {
    struct Case {
        const char* device;
        const char* typed;
        const char* shown;
        std::uint32_t stored;
        const char* told; // the start of the message, or nullptr
    };
    const Case cases[] = {
        {"16X28", "ab", "AB", 0xAB, nullptr},
        {"16X28", "03FFF", "3FFF", 0x3FFF, nullptr},
        {"16X28", "12G4", "3FFF", 0x3FFF, "Not a hexadecimal number"},
        {"16X28", "zz", "3FFF", 0x3FFF, "Not a hexadecimal number"},
        {"16X28", "", "3FFF", 0x3FFF, "Not a hexadecimal number"},
        {"16X28", "4000", "3FFF", 0x3FFF, "Value out of range: the largest value is 3FFFh"},
        {"16X28", "12345", "3FFF", 0x3FFF, "Value out of range"},
        {"12X08", "FFF", "FFF", 0xFFF, nullptr},
        {"12X08", "1000", "F", 0xF, "Value out of range: the largest value is FFFh"},
        {"18F99", "BEEF", "BEEF", 0xBEEF, nullptr},
    };
    for (const Case& k : cases) {
        SelectionRun s(k.device);
        auto& w = s.w();
        const auto& image = s.c().MemoryImage;
        s.messages().clear();
        w.txtID2.text = k.typed;
        txtID_LostFocus(s.c(), 2);
        EXPECT_EQ(w.txtID2.text, k.shown) << k.device << " " << k.typed;
        const std::uint32_t stored = std::string(k.device) == "18F99"
                                         ? static_cast<std::uint32_t>(image.Pic18.Ids[4] | image.Pic18.Ids[5] << 8)
                                         : static_cast<std::uint32_t>(image.IdWords[2]);
        EXPECT_EQ(stored, k.stored) << k.device << " " << k.typed;
        if (k.told) {
            ASSERT_EQ(s.messages().size(), 1u) << k.typed;
            EXPECT_EQ(s.messages()[0].text.rfind(k.told, 0), 0u) << s.messages()[0].text;
        } else {
            EXPECT_TRUE(s.messages().empty()) << k.typed;
        }
    }
}

// Every change made on the panel marks the buffer changed (the file label's " *", and the
// question before a command replaces it); a choice that changes nothing does not.
TEST(FusePanel, EveryChangeOnThePanelMarksTheBuffer) {
    struct Edit {
        const char* device;
        const char* what;
        std::function<void(SelectionRun&)> make;
    };
    const Edit edits[] = {
        {"16X28", "option", [](SelectionRun& s) { option_Click(s.c(), "CP0", true); }},
        {"16X76", "brown-out", [](SelectionRun& s) { brownOut_Click(s.c(), catalogue::BrownOutLevel::V45); }},
        {"16X28", "oscillator",
         [](SelectionRun& s) {
             s.w().cmbOSC.selected = 0;
             cmbOSC_Click(s.c());
         }},
        {"16X28", "ID word",
         [](SelectionRun& s) {
             s.w().txtID0.text = "12";
             txtID_LostFocus(s.c(), 0);
         }},
        {"18F99", "PIC18 ID word",
         [](SelectionRun& s) {
             s.w().txtID3.text = "1";
             txtID_LostFocus(s.c(), 3);
         }},
    };
    for (const Edit& e : edits) {
        SelectionRun s(e.device);
        ASSERT_FALSE(s.w().buffer.edited) << e.what;
        e.make(s);
        EXPECT_TRUE(s.w().buffer.edited) << e.what;
        EXPECT_EQ(s.w().lblArq.caption, "(edited) *") << e.what;
    }
    // The same value again is no change.
    SelectionRun same("16X28");
    option_Click(same.c(), "CP0", false); // the blank word has CP0 off already
    same.w().txtID1.text = "3FFF";
    txtID_LostFocus(same.c(), 1);
    EXPECT_FALSE(same.w().buffer.edited);
}

} // namespace
} // namespace vexor::app::test
