// SPDX-License-Identifier: GPL-3.0-or-later
// Blank values by family and the Clear Buffer command.

#include <gtest/gtest.h>

#include "image/blank_values.h"
#include "image/clear_buffer.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

TEST(BlankValues, SelectionAndReaderRulesDiffer) {
    struct Row {
        Device Target;
        std::int32_t Selection;
        std::int32_t SelectionId;
        std::int32_t Reader;
        std::uint32_t Limit;
    };
    const std::vector<Row> rows = {
        {Pic16F84A(), 0x3FFF, 0x3FFF, 0x3FFF, 0x3FF},
        {Pic12C508A(), 0xFFF, 0xF, 0xFFF, 0x1FF},
        {MakeDevice("12CE519", 0x3FF, catalogue::CoreOtp12), 0xFFF, 0xF, 0xFFF, 0x3FF},
        {MakeDevice("16C505 ", 0x3FF, catalogue::CoreOtp12), 0xFFF, 0xF, 0xFFF, 0x3FF},
        {MakeDevice("16C505A", 0x3FF, catalogue::CoreOtp12), 0xFFF, 0xF, 0x3FFF, 0x3FF}, // reader: whole name only
        {MakeDevice("16C54", 0x1FF, catalogue::CoreOtp12), 0xFFF, 0xF, 0x3FFF, 0x1FF},   // 12-bit, but not by name
        // The erasable 12-bit core by its core type; the reader blanks its ID words too.
        {MakeDevice("12F508", 0x1FF, catalogue::CoreBaseline), 0xFFF, 0xF, 0xFFF, 0x203},
        {MakeDevice("16F57", 0x7FF, catalogue::CoreBaseline), 0xFFF, 0xF, 0xFFF, 0x803},
        {Eeprom24C16(), 0xFF, 0xFF, 0xFF, 0x7FF},
        {Pic18F452(), 0xFFFF, 0xFFFF, 0xFFFF, 0x3FFF}, // the erased PIC18 word
        {Pic14000(), 0x3FFF, 0x3FFF, 0x3FFF, 4030},
        {MakeDevice("24C1024", 0x1FFFF, catalogue::CoreEeprom), 0xFF, 0xFF, 0xFF, 65536},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SelectionBlankWord(row.Target.Record), row.Selection) << row.Target.Name;
        EXPECT_EQ(SelectionBlankId(row.Target.Record), row.SelectionId) << row.Target.Name;
        EXPECT_EQ(ReaderBlankWord(row.Target.Name, row.Target.Record), row.Reader) << row.Target.Name;
        EXPECT_EQ(ReaderBlankingLimit(row.Target.Name, row.Target.Record), row.Limit) << row.Target.Name;
    }
}

TEST(ClearBuffer, BlanksEntriesUpTo32760AndAllDataBytes) {
    struct Row {
        Device Target;
        std::int32_t Blank;
        bool DataView;
    };
    for (const Row& row :
         {Row{Eeprom24C512(), 0xFF, false}, Row{Pic12C508A(), 0xFFF, false}, Row{Pic16F84A(), 0x3FFF, true}}) {
        auto image = NewImage();
        image->ProgramWords.fill(0x1234);
        image->DataBytes.fill(0x12);
        image->IdWords = {1, 2, 3, 4};
        image->ConfigWord = 0x3FF1;
        image->CycleTable[0] = 9;
        image->ImageFile = "a.hex";
        const ClearBufferResult result = ClearBuffer(*image, row.Target.Record);
        EXPECT_EQ(result.RefreshDataView, row.DataView);
        EXPECT_EQ(image->ProgramWords[0], row.Blank);
        EXPECT_EQ(image->ProgramWords[32760], row.Blank);
        EXPECT_EQ(image->ProgramWords[32761], 0x1234);
        EXPECT_EQ(image->ProgramWords[65536], 0x1234);
        EXPECT_EQ(image->DataBytes[0], 0xFF);
        EXPECT_EQ(image->DataBytes[256], 0xFF);
        EXPECT_EQ(image->IdWords[3], 4);
        EXPECT_EQ(image->ConfigWord, 0x3FF1);
        EXPECT_EQ(image->CycleTable[0], 9);
        EXPECT_EQ(image->ImageFile, "a.hex");
    }
}

} // namespace
} // namespace vexor::image::test
