// SPDX-License-Identifier: GPL-3.0-or-later
// The word editor: stepping, entry in both modes, and what it refuses to store.
#include <gtest/gtest.h>

#include <memory>

#include "image/memory_editor.h"

namespace vexor::image {
namespace {

struct EditorTest : ::testing::Test {
    std::unique_ptr<MemoryImage> image = std::make_unique<MemoryImage>();
    void SetUp() override {
        image->ProgramWords.fill(0x3FFF);
        image->DataBytes.fill(0xFF);
    }
};

TEST_F(EditorTest, OpensOnTheAddressWithPaddedHexAndTheRightCaption) {
    MemoryEditor program(*image, true, 0x12, 0x3FF, 0x3FFF);
    EXPECT_EQ(program.caption(), "Edit Program Memory");
    EXPECT_EQ(program.addressText, "0012");
    EXPECT_EQ(program.dataText, "3FFF");
    MemoryEditor data(*image, false, 0x5, 0x7F, 0xFF);
    EXPECT_EQ(data.caption(), "Edit Data Memory");
    EXPECT_EQ(data.addressText, "05");
    EXPECT_EQ(data.dataText, "FF");
}

TEST_F(EditorTest, PlusStopsAtTheLastAddressAndMinusAtZeroInBothModes) {
    image->ProgramWords[0x3FF] = 0x1234;
    image->DataBytes[0x7F] = 0x42;
    struct Case {
        bool program;
        std::uint32_t last;
        const char* lastText;
        const char* lastValue;
    };
    for (const Case& k : {Case{true, 0x3FF, "03FF", "1234"}, Case{false, 0x7F, "7F", "42"}}) {
        MemoryEditor e(*image, k.program, k.last - 1, k.last, k.program ? 0x3FFFu : 0xFFu);
        e.plus();
        e.plus();
        EXPECT_EQ(e.EditAddress(), static_cast<std::int32_t>(k.last));
        EXPECT_EQ(e.addressText, k.lastText);
        EXPECT_EQ(e.dataText, k.lastValue);
        MemoryEditor low(*image, k.program, 1, k.last, k.program ? 0x3FFFu : 0xFFu);
        low.minus();
        low.minus();
        EXPECT_EQ(low.EditAddress(), 0);
    }
    // Data mode stops at the device's last data address, not at the end of the image.
    MemoryEditor data(*image, false, 0xFF, 0xFF, 0xFF);
    data.plus();
    EXPECT_EQ(data.EditAddress(), 0xFF);
}

TEST_F(EditorTest, SteppingStoresNothing) {
    MemoryEditor e(*image, true, 4, 0x3FF, 0x3FFF);
    e.dataText = "1111";
    e.plus();
    e.minus();
    EXPECT_EQ(image->ProgramWords[4], 0x3FFF);
    EXPECT_EQ(image->ProgramWords[5], 0x3FFF);
}

TEST_F(EditorTest, DecimalEntryStoresTheValueAndHexaShowsItPadded) {
    MemoryEditor program(*image, true, 0, 0x3FF, 0x3FFF);
    program.showDecimal();
    EXPECT_EQ(program.addressText, "0");
    EXPECT_EQ(program.dataText, "16383");
    program.addressText = "20";
    program.dataText = "100";
    ASSERT_EQ(program.enter(), MemoryEditor::Enter::Stored);
    EXPECT_EQ(image->ProgramWords[20], 0x64);
    EXPECT_EQ(program.addressText, "20");
    program.showHexa();
    EXPECT_EQ(program.addressText, "0014");
    EXPECT_EQ(program.dataText, "0064");

    MemoryEditor data(*image, false, 0, 0x7F, 0xFF);
    data.showDecimal();
    data.dataText = "100";
    ASSERT_EQ(data.enter(), MemoryEditor::Enter::Stored);
    data.showHexa();
    EXPECT_EQ(data.dataText, "64");
}

// The widest value of the cell is stored as typed: a PIC18 word FFFF, a 14-bit word 3FFF.
TEST_F(EditorTest, HexEntryUpToTheCellWidthIsStored) {
    for (const std::uint32_t largest : {0xFFFFu, 0x3FFFu}) {
        image->ProgramWords[0x3FF] = 0;
        MemoryEditor e(*image, true, 0, 0x3FF, largest);
        EXPECT_FALSE(e.changedImage());
        e.addressText = "3ff";
        e.dataText = largest == 0xFFFF ? " FFFF " : "3fff";
        ASSERT_EQ(e.enter(), MemoryEditor::Enter::Stored);
        EXPECT_EQ(image->ProgramWords[0x3FF], static_cast<std::int32_t>(largest));
        EXPECT_EQ(e.EditAddress(), 0x3FF);
        EXPECT_EQ(e.dataText, largest == 0xFFFF ? "FFFF" : "3FFF");
        EXPECT_TRUE(e.changedImage());
    }
}

TEST_F(EditorTest, DecimalEntryRoundsHalfToEven) {
    struct Case {
        const char* text;
        std::int32_t stored;
    };
    for (const Case& k : {Case{"12.5", 12}, Case{"13.5", 14}, Case{"7.6", 8}, Case{"7.49", 7}, Case{"12.51", 13}}) {
        MemoryEditor e(*image, true, 0, 0x3FF, 0x3FFF);
        e.showDecimal();
        e.dataText = k.text;
        ASSERT_EQ(e.enter(), MemoryEditor::Enter::Stored) << k.text;
        EXPECT_EQ(image->ProgramWords[0], k.stored) << k.text;
    }
}

TEST_F(EditorTest, EntryBeyondTheMemoryOrTooWideIsRefusedAndStoresNothing) {
    struct Case {
        bool program;
        bool decimal;
        const char* address;
        const char* value;
        MemoryEditor::Enter result;
    };
    const Case cases[] = {
        {true, false, "400", "1", MemoryEditor::Enter::AddressRefused}, // one past 3FF
        {true, false, "FFFFFFFFFFFFFFFFFF", "1", MemoryEditor::Enter::AddressRefused},
        {true, true, "-1", "1", MemoryEditor::Enter::AddressRefused},
        {true, true, "1024", "1", MemoryEditor::Enter::AddressRefused},
        {false, false, "80", "1", MemoryEditor::Enter::AddressRefused},  // one past 7F
        {false, false, "101", "1", MemoryEditor::Enter::AddressRefused}, // past DataBytes too
        {false, false, "10", "8000", MemoryEditor::Enter::ValueRefused}, // wider than an entry
        {true, false, "10", "80000000", MemoryEditor::Enter::ValueRefused},
        {true, true, "10", "-5", MemoryEditor::Enter::ValueRefused},
        {false, false, "10", "1FF", MemoryEditor::Enter::ValueRefused}, // wider than a data byte
        {false, true, "10", "256", MemoryEditor::Enter::ValueRefused},
        {true, false, "10", "4000", MemoryEditor::Enter::ValueRefused}, // wider than the 14-bit core
        {true, false, "10", "zz", MemoryEditor::Enter::NotANumber},
        {true, false, "10", "12zz", MemoryEditor::Enter::NotANumber},
        {true, false, "10", "", MemoryEditor::Enter::NotANumber},
        {false, false, "x1", "1", MemoryEditor::Enter::NotANumber},
        {true, true, "10", "1A", MemoryEditor::Enter::NotANumber}, // hexadecimal in decimal mode
        {true, true, "10", "1.2.3", MemoryEditor::Enter::NotANumber},
        {true, true, "10", "-", MemoryEditor::Enter::NotANumber},
    };
    for (const Case& k : cases) {
        const auto before = std::make_unique<MemoryImage>(*image);
        MemoryEditor e(*image, k.program, 3, k.program ? 0x3FF : 0x7F, k.program ? 0x3FFFu : 0xFFu);
        if (k.decimal) e.showDecimal();
        e.addressText = k.address;
        e.dataText = k.value;
        EXPECT_EQ(e.enter(), k.result) << k.address << " " << k.value;
        EXPECT_EQ(e.EditAddress(), 3);
        EXPECT_FALSE(e.refusalText(k.result).empty());
        EXPECT_EQ(image->ProgramWords, before->ProgramWords) << k.address;
        EXPECT_EQ(image->DataBytes, before->DataBytes) << k.address;
        EXPECT_FALSE(e.changedImage());
    }
}

TEST_F(EditorTest, OpeningAddressAndLastAddressStayInsideTheImage) {
    MemoryEditor program(*image, true, 70000, 70000, 0x3FFF);
    EXPECT_EQ(program.LastAddress(), 65536u);
    EXPECT_EQ(program.EditAddress(), 65536);
    MemoryEditor data(*image, false, -4, 0xFFFF, 0xFF);
    EXPECT_EQ(data.LastAddress(), 256u);
    EXPECT_EQ(data.EditAddress(), 0);
}

} // namespace
} // namespace vexor::image
