// SPDX-License-Identifier: GPL-3.0-or-later
// The Read command against the simulated board: the quick read of the configuration area, the
// family-21 factory bits, the 12-bit core's ID words, progress and the txtCal texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "operations/chip_words.h"
#include "operations/read_operation.h"

namespace vexor::test {
namespace {

using operations::cmdRead_MouseUp;

TEST(ReadTexts, RevisionAndCalibration) {
    struct Case {
        std::uint16_t word;
        const char* revision;
        const char* calibration;
    };
    const Case cases[] = {
        {0x07C5, " R=5", " C=C5"}, {0x1060, " R=0", " C=60"}, {0x09BF, " R=1F", " C=BF"},
        {0x340C, " R=C", " C=0C"}, {0x3400, " R=0", " C=00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(operations::RevisionText(c.word), c.revision);
        EXPECT_EQ(operations::CalibrationText(c.word), c.calibration);
    }
}

TEST(Read, NoDeviceShowsOnlyTheMessage) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    c.DeviceRecord = {};
    c.window.Barra.visible = false;
    c.window.txtStatus.caption = "before";
    const auto writes = rig.board->latch();
    cmdRead_MouseUp(c, 0);
    ASSERT_EQ(rig.messageTexts(), std::vector<std::string>{"Select Processor first"});
    EXPECT_EQ(rig.frontend.messages.front().title, "Vexor error");
    EXPECT_FALSE(c.window.Barra.visible);
    EXPECT_EQ(c.window.txtStatus.caption, "before");
    EXPECT_EQ(rig.board->latch(), writes);
    EXPECT_EQ(rig.afterOperations, 0);
}

// A full read takes everything from the chip; a quick read (Shift alone) only the ID words and
// the configuration word, leaving program and data words as they were.
TEST(Read, QuickReadTakesOnlyTheConfigurationArea) {
    for (const int shift : {0, 1, 2}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        SetWords(rig, {{0, 0x2805}, {0x3FF, 0x3412}, {0x2000, 1}, {0x2003, 4}, {0x2007, 0x3FF1}, {0x2100, 0x55}});
        auto& image = c.MemoryImage;
        image.ProgramWords[0] = 0x1111;
        image.ProgramWords[0x3FF] = 0x2222;
        image.DataBytes[0] = 0x33;
        cmdRead_MouseUp(c, shift);
        const bool quick = shift == 1;
        EXPECT_EQ(image.ProgramWords[0], quick ? 0x1111 : 0x2805) << shift;
        EXPECT_EQ(image.ProgramWords[0x3FF], quick ? 0x2222 : 0x3412) << shift;
        EXPECT_EQ(image.DataBytes[0], quick ? 0x33 : 0x55) << shift;
        EXPECT_EQ(image.IdWords[0], 1);
        EXPECT_EQ(image.IdWords[3], 4);
        EXPECT_EQ(image.ConfigWord, 0x3FF1);
        EXPECT_TRUE(rig.boardOff());
        EXPECT_FALSE(c.window.Barra.visible);
        EXPECT_FALSE(c.window.txtStatus.visible);
    }
}

// 12F675: bits 12-13 of the configuration word are factory calibration. Both reads keep them,
// so that a saved read programmed back gives the same part; " C=" comes from the image's last
// word either way.
TEST(Read, FactoryBitsOfFamily21KeptByEveryRead) {
    for (const int shift : {0, 1}) {
        PicRig rig("12F675");
        auto& c = *rig.context;
        SetWords(rig, {{0x3FF, 0x3480}, {0x2007, 0x21C4}});
        c.MemoryImage.ProgramWords[0x3FF] = 0x3455;
        cmdRead_MouseUp(c, shift);
        EXPECT_EQ(c.MemoryImage.ConfigWord, 0x21C4) << shift;
        EXPECT_EQ(c.window.txtCal.caption, shift == 1 ? " C=55" : " C=80");
    }
}

// The 12-bit core has its configuration word at the reset address and its ID words after
// program memory. A quick read takes the IDs from there and leaves the configuration word.
TEST(Read, TwelveBitPartsReadTheirIdWordsAfterProgramMemory) {
    for (const int shift : {0, 1}) {
        PicRig rig("12C508A");
        auto& c = *rig.context;
        auto& chip = Model(rig);
        const std::uint16_t cal = chip.cell(0x1FF);
        SetWords(rig, {{0, 0x0A05}, {0x200, 0x1}, {0x201, 0x2}, {0x202, 0x3}, {0x203, 0x4}, {0xFFF, 0x0FEA}});
        c.MemoryImage.ConfigWord = 0x0777;
        cmdRead_MouseUp(c, shift);
        const auto& image = c.MemoryImage;
        EXPECT_EQ((std::array<std::int32_t, 4>{1, 2, 3, 4}), image.IdWords) << shift;
        EXPECT_EQ(image.ConfigWord, shift == 1 ? 0x0777 : 0x0FEA);
        EXPECT_EQ(image.ProgramWords[0], shift == 1 ? 0x0FFF : 0x0A05);
        if (shift == 0) {
            EXPECT_EQ(c.window.txtCal.caption, operations::CalibrationText(cal));
        }
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(Read, RevisionOfTheNamedFamiliesCalibrationOfTheOthers) {
    enum class Shows { Revision, Calibration, Kept };
    struct Case {
        const char* device;
        Shows shows;
    };
    const Case cases[] = {
        {"16F628", Shows::Revision},     // "16F62" (OscCalMode 10: no calibration word)
        {"16F877", Shows::Revision},     // "16F87"
        {"16F84A", Shows::Kept},         // neither
        {"12C508A", Shows::Calibration}, // OscCalMode 2
        {"12F675", Shows::Calibration},  // ConfigFamily 21
    };
    for (const auto& tc : cases) {
        PicRig rig(tc.device);
        auto& c = *rig.context;
        c.window.txtCal.caption = "kept";
        auto& chip = Model(rig);
        const auto last = c.DeviceRecord.LastProgramAddress;
        cmdRead_MouseUp(c, 0);
        const std::string expected = tc.shows == Shows::Revision      ? operations::RevisionText(chip.cell(0x2006))
                                     : tc.shows == Shows::Calibration ? operations::CalibrationText(chip.cell(last))
                                                                      : "kept";
        EXPECT_EQ(c.window.txtCal.caption, expected) << tc.device;
    }
}

// Barra while program memory is read: never back, updated at every step-th address and at the
// last one, where it reaches 100.
class ProgressWatch : public hardware::Port {
public:
    ProgressWatch(hardware::Port& inner, const session::Progress& bar) : inner_(inner), bar_(bar) {}
    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        if (seen.empty() || seen.back() != bar_.percent) seen.push_back(bar_.percent);
        return inner_.write(address, value);
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return inner_.read(address, value); }
    std::vector<int> seen;

private:
    hardware::Port& inner_;
    const session::Progress& bar_;
};

TEST(Read, ProgressReachesOneHundredAtTheLastAddress) {
    PicRig rig("12C508A"); // last address 511, step 26: the last step-th address is 494 (97 %)
    auto& c = *rig.context;
    ProgressWatch watch(*rig.board, c.window.Barra);
    c.lines.setPort(watch);
    cmdRead_MouseUp(c, 0);
    ASSERT_GE(watch.seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(watch.seen.begin(), watch.seen.end()));
    EXPECT_EQ(watch.seen[watch.seen.size() - 2], 97);
    EXPECT_EQ(watch.seen.back(), 100);
    EXPECT_EQ(c.window.Barra.percent, 0); // the finish
}

} // namespace
} // namespace vexor::test
