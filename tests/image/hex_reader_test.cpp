// The Intel HEX record rules of the program-file reader, on images whose every entry starts as a
// marker value so that "left alone" can be told from "blanked" and "stored".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

constexpr std::int32_t Mark = 0x5A5A;

enum class Where { Program, Id, Config, Data, Pic18, Pic18Id, Pic18Data };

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

const std::string Pic18Config = HexRecord(0, 4, {0x00, 0x30}) + HexRecord(0, 0, {0x21, 0x06}) + HexRecord(0, 4, {0, 0});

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
      {Where::Data, 2, Mark}}}, // the reader never blanks DataBytes
    {"LowerCaseDigitsAndTextBetweenRecords",
     Pic16F84A,
     "junk before\r\n:04000000ab12cd34dd\r\ncomment\r\n" + Config14 + EndOfFile,
     {{Where::Program, 0, 0x12AB}, {Where::Program, 1, 0x34CD}}},
    {"ByteCountThreeTakesTheChecksumAsSecondHighByte",
     Pic16F84A,
     ":0300000011223344\r\n" + Config14 + EndOfFile,
     {{Where::Program, 0, 0x2211}, {Where::Program, 1, 0x4433}, {Where::Config, 0, 0x3FF1}}},
    {"ByteCountFiveStoresTwoWords",
     Pic16F84A,
     ":05000000112233445566\r\n" + Config14,
     {{Where::Program, 0, 0x2211}, {Where::Program, 1, 0x4433}, {Where::Program, 2, 0x3FFF}}},
    {"ByteCountOneEndsTheLoad",
     Pic16F84A,
     ":0100000011EE\r\n" + HexRecord(2, 0, {0x34, 0x12}) + Config14,
     {{Where::Program, 1, 0x3FFF}, {Where::Config, 0, 0x3FFF}},
     true},
    {"OddAddressesRoundToEvenWords",
     Pic16F84A,
     HexRecord(1, 0, {0x11, 0x11}) + HexRecord(3, 0, {0x33, 0x33}) + HexRecord(5, 0, {0x55, 0x55}) + Config14,
     {{Where::Program, 0, 0x1111}, {Where::Program, 1, 0x3FFF}, {Where::Program, 2, 0x5555}}},
    {"UnreadableDigitsGiveTheLeadingValue",
     Pic16F84A,
     ":02000000 G1 2\r\n" + Config14,
     {{Where::Program, 0, 0x0100}}}, // low byte " G" -> 0, high byte "1 " -> 1
    {"Type04IsSkippedOnThe14BitRoute",
     Pic16F84A,
     HexRecord(0, 4, {0x00, 0x01}) + HexRecord(0, 0, {0x34, 0x12}) + Config14,
     {{Where::Program, 0, 0x1234}}},
    {"OtherRecordTypesAreData", Pic16F84A, HexRecord(0, 0x02, {0x34, 0x12}) + Config14, {{Where::Program, 0, 0x1234}}},
    {"ConfigurationSpaceRouting",
     Pic16F84A,
     HexRecord(0x4000, 0, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 0xF1, 0x3F}) + HexRecord(0x43FE, 0, {0x77, 0}) +
         HexRecord(0x4400, 0, {0x99, 0}) + HexRecord(0x4A80, 0, {0x66, 0}),
     {{Where::Id, 0, 1},
      {Where::Id, 3, 4},
      {Where::Config, 0, 0x3FF1},
      {Where::Program, 0x2004, Mark}, // 0x2004..0x2006 have no destination
      {Where::Data, 255, 0x77},
      {Where::Data, 256, 0x99}, // 0x2200 is still inside DataBytes; 0x2201..0x2540 are dropped
      {Where::Program, 0x2200, Mark},
      {Where::Program, 0x2540, Mark}}},
    {"RecordStartingBelow2000StaysInProgramWords",
     Pic16F877,
     HexRecord(0x3FFC, 0, {0x11, 0x11, 0x22, 0x22, 0x33, 0x33}) + Config14,
     {{Where::Program, 0x1FFE, 0x1111}, {Where::Program, 0x2000, 0x3333}, {Where::Id, 0, Mark}}},
    {"SerialEepromHasNoConfigurationSpace",
     Eeprom24C16,
     HexRecord(0x4000, 0, {0x34, 0x00}),
     {{Where::Program, 0x2000, 0x34}, {Where::Id, 0, Mark}, {Where::Program, 0, 0xFF}}},
    {"TwelveBitConfigWordInItsOwnRecord",
     Pic12C508A,
     HexRecord(0x1FFE, 0, {0xEA, 0x0F}),
     {{Where::Config, 0, 0x0FEA}, {Where::Program, 0xFFF, 0x0FEA}, {Where::Program, 0, 0xFFF}}},
    {"TwelveBitConfigWordInsideALongerRecordIsOnlyAProgramWord",
     Pic12C508A,
     HexRecord(0x1FFC, 0, {0x11, 0x01, 0xEA, 0x0F}),
     {{Where::Config, 0, 0x3FFF}, {Where::Program, 0xFFF, 0x0FEA}},
     true},
    {"SixteenC505TakesWordFFFFromAnyRecord",
     Pic16C505,
     HexRecord(0x1FFC, 0, {0x11, 0x01, 0xEA, 0x0F}),
     {{Where::Config, 0, 0x0FEA}, {Where::Program, 0xFFE, 0x0111}, {Where::Program, 0x3FF, 0xFFF}}},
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
         HexRecord(6, 0, {0x34, 0x12, 0x78, 0x56}) + HexRecord(0, 4, {0x00, 0xF0}) + HexRecord(0x3FE, 0, {0xAB, 0xCD}) +
         HexRecord(0x400, 0, {0x11, 0x22}) + HexRecord(0, 4, {0, 0}) + HexRecord(2, 0, {0x01, 0x02}),
     {{Where::Program, 0, 0xEF12},
      {Where::Program, 1, 0x0201},
      {Where::Pic18, 0, 1},
      {Where::Pic18, 13, 14}, // 30000Eh and 30000Fh lie beyond CONFIG7H
      {Where::Pic18Id, 5, 0xFF},
      {Where::Pic18Id, 6, 0x34},
      {Where::Pic18Id, 7, 0x12}, // 200008h and on lie beyond the ID locations
      {Where::Pic18Data, 0, 0xFF},
      {Where::Pic18Data, 0x3FE, 0xAB},
      {Where::Pic18Data, 0x3FF, 0xCD},                // F00400h lies beyond the largest data EEPROM
      {Where::Program, 0x3FFF, 0xFFFF}}},             // blanked with the erased PIC18 word
    {"Pic18AreasTakeOddAddressesAndCountsByteByByte", // as the assembler writes CONFIG1H..CONFIG2H
     Pic18F452,
     HexRecord(0, 4, {0x00, 0x30}) + ":03000100220E0EBE\r\n" + HexRecord(0, 4, {0x00, 0xF0}) + ":0300000011223397\r\n" +
         HexRecord(0, 4, {0, 0}) + EndOfFile,
     {{Where::Pic18, 0, 0xFF},
      {Where::Pic18, 1, 0x22},
      {Where::Pic18, 3, 0x0E},
      {Where::Pic18, 4, 0xFF},
      {Where::Pic18Data, 2, 0x33},
      {Where::Pic18Data, 3, 0xFF}}}, // not the checksum
    {"Pic18DropsOtherUpperAddresses",
     Pic18F452,
     HexRecord(0, 4, {0x00, 0x01}) + HexRecord(0, 0, {0x34, 0x12}) + Pic18Config,
     {{Where::Program, 0, 0xFFFF}, {Where::Program, 0x8000, Mark}}},
    {"Pic18With8KWordsTakesThePic18Route", // 18F242: its configuration bytes must not land on word 0
     Pic18F242,
     HexRecord(0, 0, {0x12, 0xEF}) + Pic18Config,
     {{Where::Program, 0, 0xEF12}, {Where::Program, 1, 0xFFFF}, {Where::Pic18, 0, 0x21}, {Where::Pic18, 1, 0x06}}},
    {"Pic18WithoutConfigurationArea",
     Pic18F452,
     HexRecord(0, 0, {0x12, 0xEF}) + EndOfFile,
     {{Where::Config, 0, 0x3FFF}, {Where::Pic18, 0, 0xFF}, {Where::Pic18Id, 0, 0xFF}, {Where::Pic18Data, 0, 0xFF}},
     true},
    {"LargeDeviceTakesExtendedAddressesBack",
     Eeprom24C512,
     HexRecord(0xFFFE, 0, {0x11, 0}) + HexRecord(0, 4, {0x00, 0x01}) + HexRecord(0xFFFE, 0, {0x22, 0}) +
         HexRecord(0, 4, {0x00, 0x02}) + HexRecord(2, 0, {0x33, 0}),
     {{Where::Program, 0x7FFF, 0x11}, {Where::Program, 0xFFFF, 0x22}, {Where::Program, 0x10000, Mark}}},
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
      {Where::Id, 3, 0xFFF}}},
    {"TwelveBitEpromNamesTakeTheConfigurationOnlyFromItsOwnRecord",
     Pic12C508A,
     HexRecord(0x1FFC, 0, {0x34, 0x0A, 0xEA, 0x0F}) + EndOfFile,
     {{Where::Config, 0, 0x3FFF}, {Where::Id, 0, Mark}},
     true},
    {"DataEepromBytesAreNotBlankedByTheReader",
     Pic16F84A,
     Config14,
     {{Where::Data, 0, Mark}, {Where::Id, 0, Mark}, {Where::Program, 0, 0x3FFF}}},
    {"KeepImageBlanksNothingAndDoesNotCheck",
     Pic12C508A,
     HexRecord(0x0010, 0, {0x01, 0x0C}),
     {{Where::Program, 0, Mark}, {Where::Program, 8, 0x0C01}, {Where::Config, 0, 0xFFF}},
     false,
     true},
};

class ReaderRules : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderRules, StoresWhatTheRuleSays) {
    const ReaderCase& c = GetParam();
    const Device device = c.MakeTarget();
    auto image = MarkedImage();
    const LoadResult result = LoadProgramBytes(*image, device.Selected(), "prog.hex", c.Text, KeepOptions(c.KeepImage));
    EXPECT_EQ(result.Status, LoadStatus::Loaded);
    EXPECT_EQ(result.ConfigMissing, c.ConfigMissing);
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

TEST(ReaderFile, TruncatedRecordKeepsOnlyWholeWords) {
    auto image = NewImage();
    const Device device = Pic16F84A();
    const auto result = LoadProgramBytes(*image, device.Selected(), "a.hex", ":0600000011223344556");
    EXPECT_TRUE(result.EndRecordMissing);
    EXPECT_EQ(image->ProgramWords[0], 0x2211);
    EXPECT_EQ(image->ProgramWords[1], 0x4433);
    EXPECT_EQ(image->ProgramWords[2], 0x3FFF);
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

// Whatever the bytes, the reader stays inside its arrays (the sanitizers watch) and the words it
// does store land where the address says.
TEST(ReaderFile, HostileRecordsStayInBounds) {
    const std::vector<std::string> texts = {
        ":FFFFFF00" + std::string(600, 'F'),
        ":FFFFFF00" + std::string(100, 'F'), // count larger than the text
        ":FF000000" + std::string(510, '1') + ":FFFFFF04FFFF" + ":FF000000" + std::string(510, '2'),
        ":02FFFE00AAAA\r:02FFFF00BBBB\r", // CR only
        std::string(":10\0\0\0\0\0\0\0", 10) + ":",
        ":",
        "::::",
        ":0",
        ":02",
        ":020000",
        ":0200000",
        ":02000004",
        ":0200000400",
        std::string(100000, ':'),
    };
    for (auto make : {Pic16F84A, Pic12C508A, Pic16C505, Pic18F452, Eeprom24C16, Eeprom24C512, Pic14000}) {
        const Device device = make();
        for (const auto& text : texts) {
            auto image = NewImage();
            LoadProgramBytes(*image, device.Selected(), "x.hex", text);
        }
    }
    auto image = NewImage();
    const Device eeprom = Eeprom24C16();
    LoadProgramBytes(*image, eeprom.Selected(), "x.hex", ":FFFFFF00" + std::string(600, '1'));
    EXPECT_EQ(image->ProgramWords[32768], 0x1111); // address FFFF is word 32768 (ties to even)
    EXPECT_EQ(image->ProgramWords[32768 + 127], 0x1111);
    EXPECT_EQ(image->ProgramWords[32768 + 128], 0);
}

TEST(ReaderFile, ProgressForLargeDevicesOnly) {
    std::string text;
    for (std::uint32_t word = 0; word < 0x8000; word += 8) {
        const auto byteAddress = static_cast<std::uint16_t>(word * 2);
        text += HexRecord(byteAddress, 0, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0});
    }
    text += EndOfFile;
    std::vector<int> seen;
    const LoadOptions options{.KeepImage = false, .Progress = [&](int percent) { seen.push_back(percent); }};
    auto image = NewImage();
    const Device big = Eeprom24C512();
    LoadProgramBytes(*image, big.Selected(), "a.hex", text, options);
    ASSERT_EQ(seen.size(), 0x8000u / 128);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), (0x8000 - 128) * 100 / 0xFFFF);

    seen.clear();
    const Device small = Eeprom24C16();
    LoadProgramBytes(*image, small.Selected(), "a.hex", text, options);
    EXPECT_TRUE(seen.empty());
}

// Serial EEPROMs: a file of one byte per address (any record with an odd start or length, or a
// byte other than 00 where a word's high byte would be) loads byte for byte, across an extended
// linear address; a file the program saved (words with high byte 00) loads as it was saved.
TEST(ReaderFile, SerialEepromFilesOfBothLayoutsLoadByteExact) {
    const LoadOptions options{.KeepImage = false, .Progress = {}};
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::size_t, std::int32_t>> bytes; // entry, value
    };
    const Case cases[] = {
        {"bytes with high bytes set",
         HexRecord(0x0000, 0, {0x12, 0x34, 0x56, 0x78}) + HexRecord(0x07FC, 0, {0xAB, 0xCD, 0xEF, 0x01}) + EndOfFile,
         {{0, 0x12}, {1, 0x34}, {3, 0x78}, {4, 0xFF}, {0x7FC, 0xAB}, {0x7FF, 0x01}}},
        {"bytes at an odd address",
         HexRecord(0x0011, 0, {0x00, 0x22, 0x00}) + EndOfFile,
         {{0x10, 0xFF}, {0x11, 0x00}, {0x12, 0x22}, {0x13, 0x00}, {0x14, 0xFF}}},
        {"bytes past 64 KB, the image's end kept",
         HexRecord(0xFFFF, 0, {0x55}) + HexRecord(0x0000, 4, {0x00, 0x01}) + HexRecord(0x0000, 0, {0x99, 0x98, 0x97}) +
             EndOfFile,
         {{0xFFFF, 0x55}, {0x10000, 0x99}, {0, 0xFF}}},
        {"the program's words",
         HexRecord(0x0000, 0, {0x12, 0x00, 0x34, 0x00}) + HexRecord(0x0010, 0, {0xFE, 0x00}) + EndOfFile,
         {{0, 0x12}, {1, 0x34}, {2, 0xFF}, {8, 0xFE}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto image = NewImage();
        const Device device = k.bytes.front().first > 0x7FF ? Eeprom24C512() : Eeprom24C16();
        ASSERT_EQ(LoadProgramBytes(*image, device.Selected(), "e.hex", k.text, options).Status, LoadStatus::Loaded);
        for (const auto& [entry, value] : k.bytes) EXPECT_EQ(image->ProgramWords[entry], value) << entry;
    }
}

TEST(ReaderFile, SavedSerialEepromImageLoadsBackAsSaved) {
    const Device device = Eeprom24C16();
    auto saved = NewImage();
    for (std::size_t a = 0; a <= 0x7FF; ++a) saved->ProgramWords[a] = static_cast<std::int32_t>((a * 37 + 11) & 0xFF);
    saved->ProgramWords[1] = 0; // a word of high byte 00 beside a byte of 00
    const HexText file = FormatHexFile(*saved, device.Selected(), {.FirstWord = 0, .Limit = 0x7FF}, false);
    auto loaded = NewImage();
    const LoadOptions options{.KeepImage = false, .Progress = {}};
    ASSERT_EQ(LoadProgramBytes(*loaded, device.Selected(), "e.hex", file.Text, options).Status, LoadStatus::Loaded);
    for (std::size_t a = 0; a < 0x7FF; ++a) ASSERT_EQ(loaded->ProgramWords[a], saved->ProgramWords[a]) << a;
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
