// SPDX-License-Identifier: GPL-3.0-or-later
// The Intel HEX record rules of the program-file reader, on images whose every entry starts as a
// marker value so that "left alone" can be told from "blanked" and "stored".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

constexpr std::int32_t Mark = 0x5A5A;

enum class Where { Program, Id, Config, Config2, Data, Pic18, Pic18Id, Pic18Data };

struct Expect {
    Where At;
    std::size_t Index;
    std::int32_t Value;
};

struct ReaderCase {
    const char* Name;
    Device (*MakeTarget)();
    std::string Text;
    std::vector<Expect> Expected;
    bool ConfigMissing = false;
    bool KeepImage = false;
    std::optional<FileOverflow> Beyond = std::nullopt;
};

LoadOptions KeepOptions(bool keep) {
    LoadOptions options;
    options.KeepImage = keep;
    return options;
}

std::unique_ptr<MemoryImage> MarkedImage() {
    auto image = NewImage();
    image->ProgramWords.fill(Mark);
    image->DataBytes.fill(static_cast<std::int16_t>(Mark));
    image->IdWords.fill(Mark);
    image->Pic18.Config.fill(0x5A);
    image->Pic18.Ids.fill(0x5A);
    image->Pic18.Data.fill(0x5A);
    return image;
}

std::int32_t ValueAt(const MemoryImage& image, const Expect& e) {
    switch (e.At) {
    case Where::Program:
        return image.ProgramWords.at(e.Index);
    case Where::Id:
        return image.IdWords.at(e.Index);
    case Where::Config:
        return image.ConfigWord;
    case Where::Config2:
        return image.ConfigWord2;
    case Where::Data:
        return image.DataBytes.at(e.Index);
    case Where::Pic18:
        return image.Pic18.Config.at(e.Index);
    case Where::Pic18Id:
        return image.Pic18.Ids.at(e.Index);
    case Where::Pic18Data:
        return image.Pic18.Data.at(e.Index);
    }
    return -1;
}

const std::string Config14 = HexRecord(0x400E, 0, {0xF1, 0x3F});
Device Pic18F242() {
    return MakeDevice("18F242", 0x1FFF, catalogue::CorePic18);
}
Device Pic16F873A() {
    return MakeDevice("16F873A", 0xFFF, catalogue::CoreFlash87xA, 0x7F);
}
Device MakeDevice16C54() {
    return MakeDevice("16C54", 0x1FF, catalogue::CoreOtp12);
}

const std::string Pic18Config = HexRecord(0, 4, {0x00, 0x30}) + HexRecord(0, 0, {0x21, 0x06}) + HexRecord(0, 4, {0, 0});

// Word 0FFEh lies beyond every 12-bit part's program memory (0FFFh is its configuration word).
const FileOverflow WordFFEBeyond{FileOverflow::Area::Program, 0xFFE};

const std::vector<ReaderCase> Cases = {
    {"Typical14BitFile",
     Pic16F84A,
     HexRecord(0, 0, {0x05, 0x28, 0xFF, 0x3F}) + HexRecord(0x4000, 0, {1, 0, 2, 0, 3, 0, 4, 0}) + Config14 +
         HexRecord(0x4200, 0, {0xAB, 0x00, 0x12, 0x00}) + EndOfFile,
     {{Where::Program, 0, 0x2805},
      {Where::Program, 1, 0x3FFF},
      {Where::Program, 2, 0x3FFF}, // blanked
      {Where::Program, 0x3FF, 0x3FFF},
      {Where::Program, 0x400, Mark}, // beyond the device
      {Where::Id, 0, 1},
      {Where::Id, 3, 4},
      {Where::Config, 0, 0x3FF1},
      {Where::Data, 0, 0xAB},
      {Where::Data, 1, 0x12},
      {Where::Data, 2, 0xFF}}}, // blanked with the rest of the image
    {"LowerCaseDigitsBlanksAroundRecordsAndEmptyLines",
     Pic16F84A,
     "\xEF\xBB\xBF\r\n  :04000000ab12cd343e \t\r\n\r\n\t" + Config14 + EndOfFile,
     {{Where::Program, 0, 0x12AB}, {Where::Program, 1, 0x34CD}}},
    // Whatever a record's length and the parity of its address, each byte lands at its own
    // byte address; a word the file gives one byte of keeps the blank value in the other.
    {"OddCountsAndAddressesLandByteForByte",
     Pic16F84A,
     HexRecord(1, 0, {0x11, 0x22, 0x33}) + HexRecord(8, 0, {0x44}) +
         HexRecord(0x0B, 0, {0x55, 0x66, 0x77, 0x88, 0x99}) + Config14,
     {{Where::Program, 0, 0x11FF},
      {Where::Program, 1, 0x3322},
      {Where::Program, 2, 0x3FFF},
      {Where::Program, 4, 0x3F44},
      {Where::Program, 5, 0x55FF},
      {Where::Program, 6, 0x7766},
      {Where::Program, 7, 0x9988},
      {Where::Program, 8, 0x3FFF}}},
    {"OneByteRecordsDoNotEndTheLoad", // a PIC18 compiler writes the configuration so
     Pic16F84A,
     ":0100000011EE\r\n" + HexRecord(2, 0, {0x34, 0x12}) + HexRecord(0x400E, 0, {0xF1}) + HexRecord(0x400F, 0, {0x3F}),
     {{Where::Program, 0, 0x3F11}, {Where::Program, 1, 0x1234}, {Where::Config, 0, 0x3FF1}}},
    {"ZeroLengthDataRecordHoldsNothingAndDoesNotEndTheLoad",
     Pic16F84A,
     HexRecord(0, 0, {}) + HexRecord(0, 0, {0x34, 0x12}) + Config14,
     {{Where::Program, 0, 0x1234}}},
    {"LinearBaseZeroChangesNothingAndOtherBasesHoldNoMemory",
     Pic16F84A,
     HexRecord(0, 4, {0x00, 0x00}) + HexRecord(0, 0, {0x34, 0x12}) + HexRecord(0, 4, {0x00, 0x01}) +
         HexRecord(2, 0, {0x78, 0x56}) + HexRecord(0, 4, {0x00, 0x00}) + Config14,
     {{Where::Program, 0, 0x1234}, {Where::Program, 1, 0x3FFF}}},
    {"SegmentBaseIsSixteenTimesItsValue",
     Pic16F84A,
     HexRecord(0, 2, {0x04, 0x20}) + HexRecord(2, 0, {0xAB, 0x00}) + HexRecord(0, 2, {0x04, 0x00}) +
         HexRecord(0x0E, 0, {0xF1, 0x3F}),
     {{Where::Data, 0, 0xFF}, {Where::Data, 1, 0xAB}, {Where::Program, 1, 0x3FFF}, {Where::Config, 0, 0x3FF1}}},
    {"StartAddressRecordsAreIgnoredBeforeAndAfterTheData",
     Pic16F84A,
     HexRecord(0, 3, {0x00, 0x00, 0x00, 0x04}) + HexRecord(0, 5, {0x00, 0x00, 0x00, 0x00}) +
         HexRecord(0, 0, {0x34, 0x12}) + Config14 + HexRecord(0, 5, {0x00, 0x00, 0x12, 0x34}) + EndOfFile,
     {{Where::Program, 0, 0x1234}, {Where::Program, 1, 0x3FFF}}},
    {"RecordsOutOfOrderAndALaterRecordOverwrites",
     Pic16F84A,
     HexRecord(4, 0, {0x33, 0x33}) + Config14 + HexRecord(0, 0, {0x11, 0x11, 0x22, 0x22}) + HexRecord(1, 0, {0x55}),
     {{Where::Program, 0, 0x5511}, {Where::Program, 1, 0x2222}, {Where::Program, 2, 0x3333}}},
    {"EverythingAfterTheEndRecordIsIgnored",
     Pic16F84A,
     HexRecord(0, 0, {0x34, 0x12}) + Config14 + EndOfFile + "garbage \x01\x02\r\n:zz\r\n" + HexRecord(2, 0, {0, 0}),
     {{Where::Program, 0, 0x1234}, {Where::Program, 1, 0x3FFF}}},
    {"ConfigurationSpaceRouting",
     Pic16F84A,
     HexRecord(0x4000, 0, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 0xF1, 0x3F}) + HexRecord(0x4010, 0, {0x7F, 0x3F}) +
         HexRecord(0x427E, 0, {0x77, 0x12}) + HexRecord(0x43FE, 0, {0x77, 0}) + HexRecord(0x4400, 0, {0x99, 0}) +
         HexRecord(0x4A80, 0, {0x66, 0}),
     {{Where::Id, 0, 1},
      {Where::Id, 3, 4},
      {Where::Config, 0, 0x3FF1},
      {Where::Config2, 0, 0x3F7F},
      {Where::Program, 0x2004, Mark}, // 0x2004..0x2006 have no destination
      {Where::Data, 0x3F, 0x77},      // the low byte of the word is the data byte
      {Where::Data, 255, 0x77},
      {Where::Data, 256, 0x99}, // 0x2200 is still inside DataBytes; 0x2201..0x2540 are dropped
      {Where::Program, 0x2200, Mark},
      {Where::Program, 0x2540, Mark}},
     false,
     false,
     FileOverflow{FileOverflow::Area::DataEeprom, 0xFF}}, // the 16F84A's data EEPROM ends at 3Fh
    {"ARecordRunningInto4000hGivesTheIdWordsTheirBytes",
     Pic16F877,
     HexRecord(0x3FFC, 0, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33}) + Config14,
     {{Where::Program, 0x1FFE, 0x1111}, {Where::Program, 0x1FFF, 0x2222}, {Where::Id, 0, 0x3333}}},
    {"SerialEepromHasNoConfigurationSpace", // a file in the earlier word form, beyond the part
     Eeprom24C16,
     HexRecord(0x4000, 0, {0x34, 0x00}),
     {{Where::Program, 0x2000, 0x34}, {Where::Id, 0, 0xFF}, {Where::Program, 0, 0xFF}},
     false,
     false,
     FileOverflow{FileOverflow::Area::Program, 0x2000}},
    {"TwelveBitConfigWordInItsOwnRecord",
     Pic12C508A,
     HexRecord(0x1FFE, 0, {0xEA, 0x0F}),
     {{Where::Config, 0, 0x0FEA}, {Where::Program, 0xFFF, 0x0FEA}, {Where::Program, 0, 0xFFF}}},
    {"TwelveBitConfigWordInOneByteRecordsOfItsOwn",
     Pic12C508A,
     HexRecord(0x1FFF, 0, {0x0F}) + HexRecord(0x1FFE, 0, {0xEA}),
     {{Where::Config, 0, 0x0FEA}}},
    {"TwelveBitConfigWordInsideALongerRecordIsOnlyAProgramWord",
     Pic12C508A,
     HexRecord(0x1FFC, 0, {0x11, 0x01, 0xEA, 0x0F}),
     {{Where::Config, 0, 0x3FFF}, {Where::Program, 0xFFF, 0x0FEA}},
     true,
     false,
     WordFFEBeyond},
    {"SixteenC505TakesWordFFFFromAnyRecord",
     Pic16C505,
     HexRecord(0x1FFC, 0, {0x11, 0x01, 0xEA, 0x0F}),
     {{Where::Config, 0, 0x0FEA}, {Where::Program, 0xFFE, 0x0111}, {Where::Program, 0x3FF, 0xFFF}},
     false,
     false,
     WordFFEBeyond},
    {"TwelveBitIdWordsComeFromAfterProgramMemory",
     Pic12C508A,
     HexRecord(0x4000, 0, {9, 0, 9, 0, 9, 0, 9, 0}) + HexRecord(0x0400, 0, {1, 0, 5, 0, 0, 0, 8, 0}) +
         HexRecord(0x1FFE, 0, {0xEA, 0x0F}),
     {{Where::Id, 0, 1}, {Where::Id, 1, 5}, {Where::Id, 2, 0}, {Where::Id, 3, 8}}},
    {"The14000KeepsItsCalibrationArea",
     Pic14000,
     HexRecord(0x1F80, 0, {0x01, 0x34}) + Config14,
     {{Where::Program, 4030, 0x3FFF},
      {Where::Program, 4031, Mark},
      {Where::Program, 4032, 0x3401},
      {Where::Program, 4033, Mark}}},
    {"Pic18IdConfigurationAndDataAreas",
     Pic18F452,
     HexRecord(0, 0, {0x12, 0xEF}) + HexRecord(0, 4, {0x00, 0x30}) +
         HexRecord(0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) + HexRecord(0, 4, {0x00, 0x20}) +
         HexRecord(6, 0, {0x34, 0x12, 0x78, 0x56}) + HexRecord(0, 4, {0x00, 0xF0}) + HexRecord(0xFE, 0, {0xAB, 0xCD}) +
         HexRecord(0x400, 0, {0x11, 0x22}) + HexRecord(0, 4, {0, 0}) + HexRecord(2, 0, {0x01, 0x02}),
     {{Where::Program, 0, 0xEF12},
      {Where::Program, 1, 0x0201},
      {Where::Pic18, 0, 1},
      {Where::Pic18, 13, 14}, // 30000Eh and 30000Fh lie beyond CONFIG7H
      {Where::Pic18Id, 5, 0xFF},
      {Where::Pic18Id, 6, 0x34},
      {Where::Pic18Id, 7, 0x12}, // 200008h and on lie beyond the ID locations
      {Where::Pic18Data, 0, 0xFF},
      {Where::Pic18Data, 0xFE, 0xAB},
      {Where::Pic18Data, 0xFF, 0xCD},
      {Where::Program, 0x3FFF, 0xFFFF}}, // blanked with the erased PIC18 word
     false,
     false,
     FileOverflow{FileOverflow::Area::DataEeprom, 0x400}}, // F00400h: beyond the 18F452's 256 bytes
    {"Pic18AreasTakeOddAddressesAndCountsByteByByte",      // as the assembler writes CONFIG1H..CONFIG2H
     Pic18F452,
     HexRecord(0, 4, {0x00, 0x30}) + ":03000100220E0EBE\r\n" + HexRecord(0, 4, {0x00, 0xF0}) + ":0300000011223397\r\n" +
         HexRecord(0, 4, {0, 0}) + EndOfFile,
     {{Where::Pic18, 0, 0xFF},
      {Where::Pic18, 1, 0x22},
      {Where::Pic18, 3, 0x0E},
      {Where::Pic18, 4, 0xFF},
      {Where::Pic18Data, 2, 0x33},
      {Where::Pic18Data, 3, 0xFF}}}, // not the checksum
    {"Pic18ProgramMemoryAbove64KBIsBeyondTheSmallerParts",
     Pic18F452,
     HexRecord(0, 4, {0x00, 0x01}) + HexRecord(0, 0, {0x34, 0x12}) + Pic18Config,
     {{Where::Program, 0, 0xFFFF}},
     false,
     false,
     FileOverflow{FileOverflow::Area::Program, 0x10000}},
    {"Pic18AddressesOfNoMemoryAreDropped", // the device ID at 3FFFFEh among them
     Pic18F452,
     HexRecord(0, 4, {0x00, 0x3F}) + HexRecord(0xFFFE, 0, {0x34, 0x12}) + HexRecord(0, 4, {0x00, 0x21}) +
         HexRecord(0, 0, {0x01}) + Pic18Config,
     {{Where::Program, 0, 0xFFFF}, {Where::Pic18Id, 0, 0xFF}}},
    {"Pic18With8KWordsTakesThePic18Route", // 18F242: its configuration bytes must not land on word 0
     Pic18F242,
     HexRecord(0, 0, {0x12, 0xEF}) + Pic18Config,
     {{Where::Program, 0, 0xEF12}, {Where::Program, 1, 0xFFFF}, {Where::Pic18, 0, 0x21}, {Where::Pic18, 1, 0x06}}},
    {"Pic18WithoutConfigurationArea",
     Pic18F452,
     HexRecord(0, 0, {0x12, 0xEF}) + EndOfFile,
     {{Where::Config, 0, 0x3FFF}, {Where::Pic18, 0, 0xFF}, {Where::Pic18Id, 0, 0xFF}, {Where::Pic18Data, 0, 0xFF}},
     true},
    {"LargeEepromInTheEarlierWordFormAcrossExtendedAddresses",
     Eeprom24C512,
     HexRecord(0xFFFE, 0, {0x11, 0}) + HexRecord(0, 4, {0x00, 0x01}) + HexRecord(0xFFFE, 0, {0x22, 0}) +
         HexRecord(0, 4, {0x00, 0x02}) + HexRecord(2, 0, {0x33, 0}),
     {{Where::Program, 0x7FFF, 0x11}, {Where::Program, 0xFFFF, 0x22}, {Where::Program, 0x10000, Mark}},
     false,
     false,
     FileOverflow{FileOverflow::Area::Program, 0x10001}},
    // The erasable 12-bit core by its core type: word 0FFFh is the configuration word in any
    // record, and the ID words after program memory are blanked before the load, so a file
    // without them leaves none of the image's earlier ones.
    {"BaselineTakesTheConfigurationFromAnyRecordAndBlanksItsIds",
     Pic12F508,
     HexRecord(0x1FFC, 0, {0x34, 0x0A, 0xEA, 0x0F}) + HexRecord(0x0402, 0, {0x05, 0x00}) + EndOfFile,
     {{Where::Config, 0, 0xFEA},
      {Where::Program, 0xFFE, 0xA34},
      {Where::Program, 0x1FF, 0xFFF},
      {Where::Id, 0, 0xFFF},
      {Where::Id, 1, 0x005},
      {Where::Id, 3, 0xFFF}},
     false,
     false,
     WordFFEBeyond},
    {"TwelveBitEpromNamesTakeTheConfigurationOnlyFromItsOwnRecord",
     Pic12C508A,
     HexRecord(0x1FFC, 0, {0x34, 0x0A, 0xEA, 0x0F}) + EndOfFile,
     {{Where::Config, 0, 0x3FFF}, {Where::Id, 0, 0xFFF}},
     true,
     false,
     WordFFEBeyond},
    {"TwelveBitFilesKeepTheirIdsAndConfigurationAboveProgramMemoryWithoutOverflow",
     MakeDevice16C54,
     HexRecord(0x400, 0, {1, 0, 2, 0, 3, 0, 4, 0}) + HexRecord(0x1FFE, 0, {0xF9, 0x0F}) + HexRecord(0, 0, {0x01, 0x0C}),
     {{Where::Program, 0, 0xC01}, {Where::Program, 0x200, 1}},
     true},
    {"ALoadReplacesTheWholeImage",
     Pic16F84A,
     Config14,
     {{Where::Data, 0, 0xFF}, {Where::Data, 256, 0xFF}, {Where::Id, 0, 0x3FFF}, {Where::Program, 0, 0x3FFF}}},
    {"ProgramMemoryBeyondTheSmallerPartIsTold", // a 16F876A file for a 16F873A
     Pic16F873A,
     HexRecord(0x1FFE, 0, {0x01, 0x00}) + HexRecord(0x2000, 0, {0xFF, 0x3F}) + HexRecord(0x3F00, 0, {0x8A, 0x01}) +
         Config14,
     {{Where::Program, 0xFFF, 0x0001}, {Where::Program, 0x1F80, 0x018A}},
     false,
     false,
     FileOverflow{FileOverflow::Area::Program, 0x1F80}}, // the blank word at 1000h does not count
    {"KeepImageBlanksNothingAndDoesNotCheck",
     Pic12C508A,
     HexRecord(0x0010, 0, {0x01, 0x0C}) + HexRecord(0x0013, 0, {0x0A}),
     {{Where::Program, 0, Mark},
      {Where::Program, 8, 0x0C01},
      {Where::Program, 9, 0x0A5A}, // one byte given: the other keeps what the image held
      {Where::Config, 0, 0xFFF},
      {Where::Data, 0, Mark}},
     false,
     true},
};

class ReaderRules : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderRules, StoresWhatTheRuleSays) {
    const ReaderCase& c = GetParam();
    const Device device = c.MakeTarget();
    auto image = MarkedImage();
    const LoadResult result = LoadProgramBytes(*image, device.Selected(), "prog.hex", c.Text, KeepOptions(c.KeepImage));
    EXPECT_EQ(result.Status, LoadStatus::Loaded) << result.Problem;
    EXPECT_EQ(result.ConfigMissing, c.ConfigMissing);
    EXPECT_EQ(result.Beyond, c.Beyond);
    for (const Expect& e : c.Expected)
        EXPECT_EQ(ValueAt(*image, e), e.Value)
            << "where " << static_cast<int>(e.At) << " index " << std::hex << e.Index;
}

INSTANTIATE_TEST_SUITE_P(Records, ReaderRules, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<ReaderCase>& p) { return p.param.Name; });

TEST(ReaderFile, ConfigurationMissingIsReportedUnlessKeptOrSerialEeprom) {
    const std::string noConfig = HexRecord(0, 0, {0x01, 0x0C}) + EndOfFile;
    struct Row {
        Device Target;
        bool Keep;
        bool Missing;
        std::int32_t Config;
    };
    for (const Row& row : {Row{Pic12C508A(), false, true, 0x3FFF}, Row{Pic12C508A(), true, false, 0xFFF},
                           Row{Pic16F84A(), false, true, 0x3FFF}, Row{Eeprom24C16(), false, false, 0xFF},
                           Row{Pic18F452(), false, true, 0x3FFF}, Row{Pic18F242(), false, true, 0x3FFF},
                           Row{MakeDevice("12C509", 0x3FF, catalogue::CoreOtp12, 0, 21), false, true, 0x1FF}}) {
        auto image = NewImage();
        const auto result = LoadProgramBytes(*image, row.Target.Selected(), "a.hex", noConfig, KeepOptions(row.Keep));
        EXPECT_EQ(result.ConfigMissing, row.Missing) << row.Target.Name << " keep " << row.Keep;
        EXPECT_EQ(image->ConfigWord, row.Config) << row.Target.Name << " keep " << row.Keep;
    }
}

TEST(ReaderFile, EndRecordMissingEndsQuietlyWithTheDataRead) {
    auto image = NewImage();
    const Device device = Pic16F84A();
    const auto result = LoadProgramBytes(*image, device.Selected(), "a.hex", HexRecord(0, 0, {0x34, 0x12}) + Config14);
    EXPECT_EQ(result.Status, LoadStatus::Loaded);
    EXPECT_TRUE(result.EndRecordMissing);
    EXPECT_EQ(image->ProgramWords[0], 0x1234);

    const auto ended = LoadProgramBytes(*image, device.Selected(), "a.hex", Config14 + EndOfFile);
    EXPECT_FALSE(ended.EndRecordMissing);
}

// A malformed record refuses the whole file, with its line and what is wrong, and nothing of the
// file reaches the image: not the records before the bad one, not the blanking.
TEST(ReaderFile, AMalformedRecordRefusesTheFileAndChangesNothing) {
    const std::string good = HexRecord(0, 0, {0x34, 0x12}) + Config14; // lines 1 and 2
    struct Refusal {
        const char* Name;
        std::string Text;
        std::string Fault;
    };
    const Refusal refusals[] = {
        {"checksum", good + ":02001000680000\r\n", "Line 3: checksum 86h expected, 00h found"},
        {"digit", good + ":02001000ZZ0086\r\n", "Line 3: 'Z' is not a hexadecimal digit"},
        {"blank inside", good + ":02 001000680086\r\n", "Line 3: character 20h is not a hexadecimal digit"},
        {"cut record", good + ":1000100001020304", "Line 3: byte count 10h needs 42 digits after ':', 16 found"},
        {"long record", good + ":020010006800860000\r\n", "Line 3: byte count 02h needs 14 digits after ':', 18 found"},
        {"odd digits", good + ":0200100068008\r\n", "Line 3: byte count 02h needs 14 digits after ':', 13 found"},
        {"colon only", good + ":\r\n", "Line 3: record cut short after ':'"},
        {"unknown type", good + HexRecord(0x10, 6, {0x68, 0x00}), "Line 3: record type 06h unknown"},
        {"address record length", good + HexRecord(0, 4, {0x01}),
         "Line 3: address record of type 04h holds 1 byte, 2 expected"},
        {"text between records", good + "; the configuration\r\n" + EndOfFile, "Line 3: does not start with ':'"},
        {"text before the records", "Intel HEX\r\n" + good, "Line 1: does not start with ':'"},
        {"LF line ends", ":0100000001FE\n\n:02001000680000\n", "Line 3: checksum 86h expected, 00h found"},
        {"CR line ends", ":0100000001FE\r\r:02001000680000\r", "Line 3: checksum 86h expected, 00h found"},
        {"mixed line ends", ":0100000001FE\n\r\n\r:02001000680000", "Line 4: checksum 86h expected, 00h found"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.Name);
        for (Device (*make)() : {Pic16F84A, Pic18F452, Eeprom24C16}) {
            const Device device = make();
            auto image = MarkedImage();
            image->ConfigWord = Mark;
            const auto before = std::make_unique<MemoryImage>(*image);
            const LoadResult result = LoadProgramBytes(*image, device.Selected(), "bad.hex", r.Text);
            EXPECT_EQ(result.Status, LoadStatus::BadRecord) << device.Name;
            EXPECT_EQ(result.Problem, r.Fault) << device.Name;
            EXPECT_FALSE(result.ConfigMissing);
            EXPECT_TRUE(image->ProgramWords == before->ProgramWords && image->DataBytes == before->DataBytes &&
                        image->IdWords == before->IdWords && image->ConfigWord == before->ConfigWord &&
                        image->Pic18.Config == before->Pic18.Config && image->Pic18.Data == before->Pic18.Data)
                << device.Name << ": the image changed";
        }
    }
}

TEST(ReaderFile, TextThatIsNotIntelHexIsReported) {
    const Device device = Pic16F84A();
    for (const std::string& text : {std::string(), std::string("MZ\x90\0\x03\0\0\0", 8), std::string("hello world\n"),
                                    std::string("Created: today\r\n")}) {
        auto image = NewImage();
        const auto result = LoadProgramBytes(*image, device.Selected(), "a.HEX", text);
        EXPECT_EQ(result.Status, LoadStatus::NotIntelHex) << testing::PrintToString(text);
        EXPECT_FALSE(result.ConfigMissing);
    }
    auto image = NewImage();
    EXPECT_EQ(LoadProgramBytes(*image, device.Selected(), "a.obj", EndOfFile).Status, LoadStatus::Loaded);
}

// Whatever the bytes, the reader stays inside its arrays (the sanitizers watch); records at the
// very top of the address space hold no memory of any part.
TEST(ReaderFile, HostileRecordsStayInBounds) {
    std::string top = HexRecord(0, 4, {0xFF, 0xFF}) + ":FFFFFF00";
    unsigned sum = 0xFF + 0xFF + 0xFF;
    for (int i = 0; i < 255; ++i) {
        top += "5A";
        sum += 0x5A;
    }
    const char* digits = "0123456789ABCDEF";
    const unsigned check = (0x100 - sum % 256) % 256;
    top += std::string{digits[check >> 4], digits[check & 0xF]} + "\r\n";
    const std::vector<std::string> texts = {
        top,
        HexRecord(0, 2, {0xFF, 0xFF}) + HexRecord(0xFFFF, 0, {1, 2, 3}), // wraps within its segment
        ":FFFFFF00" + std::string(600, 'F'),
        std::string(":10\0\0\0\0\0\0\0", 10) + ":",
        "::::",
        ":0",
        std::string(100000, ':'),
        std::string(100000, '\n'),
    };
    for (auto make : {Pic16F84A, Pic12C508A, Pic16C505, Pic18F452, Eeprom24C16, Eeprom24C512, Pic14000}) {
        const Device device = make();
        for (const auto& text : texts) {
            auto image = NewImage();
            LoadProgramBytes(*image, device.Selected(), "x.hex", text);
        }
    }
    auto image = NewImage();
    const Device eeprom = Eeprom24C512();
    const auto result = LoadProgramBytes(*image, eeprom.Selected(), "x.hex", top);
    ASSERT_EQ(result.Status, LoadStatus::Loaded);
    EXPECT_EQ(result.Beyond, (FileOverflow{FileOverflow::Area::Program, 0xFFFFFFFF}));
    EXPECT_EQ(image->ProgramWords[0], 0xFF);
}

TEST(ReaderFile, ProgressForLargeDevicesOnly) {
    std::string text;
    for (std::uint32_t at = 0; at < 0x10000; at += 16)
        text += HexRecord(static_cast<std::uint16_t>(at), 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    text += EndOfFile;
    std::vector<int> seen;
    const LoadOptions options{.KeepImage = false, .Progress = [&](int percent) { seen.push_back(percent); }};
    auto image = NewImage();
    const Device big = Eeprom24C512();
    LoadProgramBytes(*image, big.Selected(), "a.hex", text, options);
    ASSERT_GE(seen.size(), 50u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);

    seen.clear();
    const Device small = Eeprom24C16();
    LoadProgramBytes(*image, small.Selected(), "a.hex", text, options);
    EXPECT_TRUE(seen.empty());
}

// Serial EEPROMs: a file is a byte image, byte A at entry A, whatever its record lengths and
// addresses, across an extended linear address, and whatever its bytes (all zeros included).
// Only a file in the program's earlier word form (even addresses and lengths, every odd byte
// 00, running on beyond the part) is read as one word per entry.
TEST(ReaderFile, SerialEepromFilesAreByteImagesAndTheEarlierWordFormStillLoads) {
    const LoadOptions options{.KeepImage = false, .Progress = {}};
    std::string zeros;
    for (std::uint16_t at = 0; at < 0x800; at += 16)
        zeros += HexRecord(at, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::size_t, std::int32_t>> bytes; // entry, value
        std::optional<FileOverflow> beyond;
    };
    const Case cases[] = {
        {"bytes with high bytes set",
         HexRecord(0x0000, 0, {0x12, 0x34, 0x56, 0x78}) + HexRecord(0x07FC, 0, {0xAB, 0xCD, 0xEF, 0x01}) + EndOfFile,
         {{0, 0x12}, {1, 0x34}, {3, 0x78}, {4, 0xFF}, {0x7FC, 0xAB}, {0x7FF, 0x01}},
         {}},
        {"bytes at an odd address",
         HexRecord(0x0011, 0, {0x00, 0x22, 0x00}) + EndOfFile,
         {{0x10, 0xFF}, {0x11, 0x00}, {0x12, 0x22}, {0x13, 0x00}, {0x14, 0xFF}},
         {}},
        {"bytes whose every odd byte is 00, within the part",
         HexRecord(0x0000, 0, {0x12, 0x00, 0x34, 0x00}) + HexRecord(0x0010, 0, {0xFE, 0x00}) + EndOfFile,
         {{0, 0x12}, {1, 0x00}, {2, 0x34}, {4, 0xFF}, {0x10, 0xFE}, {0x11, 0x00}},
         {}},
        {"an EEPROM of zeros", zeros + EndOfFile, {{0, 0}, {0x3FF, 0}, {0x400, 0}, {0x7FF, 0}}, {}},
        {"bytes past 64 KB, the image's end kept",
         HexRecord(0xFFFF, 0, {0x55}) + HexRecord(0x0000, 4, {0x00, 0x01}) + HexRecord(0x0000, 0, {0x99, 0x98, 0x97}) +
             EndOfFile,
         {{0xFFFF, 0x55}, {0x10000, 0x99}, {0, 0xFF}},
         FileOverflow{FileOverflow::Area::Program, 0x10000}},
        {"the earlier word form",
         HexRecord(0x0000, 0, {0x12, 0x00, 0x34, 0x00}) + HexRecord(0x0FFC, 0, {0xAB, 0x00, 0xCD, 0x00}) + EndOfFile,
         {{0, 0x12}, {1, 0x34}, {2, 0xFF}, {0x7FE, 0xAB}, {0x7FF, 0xCD}},
         {}},
        {"a larger part's file in the earlier word form",
         HexRecord(0x0000, 0, {0x12, 0x00}) + HexRecord(0x1000, 0, {0xAB, 0x00, 0xFF, 0x00}) + EndOfFile,
         {{0, 0x12}, {1, 0xFF}},
         FileOverflow{FileOverflow::Area::Program, 0x800}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto image = NewImage();
        const bool large = k.bytes.front().first > 0x7FF || k.bytes.back().first > 0x7FF;
        const Device device = large ? Eeprom24C512() : Eeprom24C16();
        const auto result = LoadProgramBytes(*image, device.Selected(), "e.hex", k.text, options);
        ASSERT_EQ(result.Status, LoadStatus::Loaded);
        EXPECT_EQ(result.Beyond, k.beyond);
        for (const auto& [entry, value] : k.bytes) EXPECT_EQ(image->ProgramWords[entry], value) << entry;
    }
}

// A serial EEPROM is saved as a byte image of the whole part (16 bytes to a record, its last
// byte too, though the Save command's range ends before it) and loads back as saved, whatever
// its bytes.
TEST(ReaderFile, SavedSerialEepromImageLoadsBackAsSaved) {
    const Device device = Eeprom24C16();
    for (const bool zeros : {false, true}) {
        auto saved = NewImage();
        for (std::size_t a = 0; a <= 0x7FF; ++a)
            saved->ProgramWords[a] = zeros ? 0 : static_cast<std::int32_t>((a * 37 + 11) & 0xFF);
        const HexText file = FormatHexFile(*saved, device.Selected(), {.FirstWord = 0, .Limit = 0x7FF}, false);
        EXPECT_TRUE(file.Text.starts_with(zeros ? ":1000000000000000000000000000000000000000F0\r\n" : ":100000000B30"))
            << file.Text.substr(0, 50);
        EXPECT_NE(file.Text.find(":1007F000"), std::string::npos);
        EXPECT_EQ(file.Text.find(":100800"), std::string::npos);
        auto loaded = NewImage();
        const LoadOptions options{.KeepImage = false, .Progress = {}};
        const auto result = LoadProgramBytes(*loaded, device.Selected(), "e.hex", file.Text, options);
        ASSERT_EQ(result.Status, LoadStatus::Loaded);
        EXPECT_FALSE(result.Beyond);
        for (std::size_t a = 0; a <= 0x7FF; ++a) ASSERT_EQ(loaded->ProgramWords[a], saved->ProgramWords[a]) << a;
    }
}

TEST(ReaderFile, MissingFileIsNotFound) {
    TempDir dir;
    auto image = NewImage();
    const Device device = Pic16F84A();
    EXPECT_EQ(LoadProgramFile(*image, device.Selected(), dir.File("absent.hex")).Status, LoadStatus::NotFound);
    EXPECT_EQ(LoadProgramFile(*image, device.Selected(), dir.File("")).Status, LoadStatus::NotFound); // a folder
    const auto path = dir.Write("p.hex", HexRecord(0, 0, {0x34, 0x12}) + Config14 + EndOfFile);
    EXPECT_EQ(LoadProgramFile(*image, device.Selected(), path).Status, LoadStatus::Loaded);
    EXPECT_EQ(image->ProgramWords[0], 0x1234);
}

} // namespace
} // namespace vexor::image::test
