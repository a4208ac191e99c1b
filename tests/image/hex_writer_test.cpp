// SPDX-License-Identifier: GPL-3.0-or-later
// The HEX writer's record rule, record text and sections.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

struct Line {
    unsigned Count;
    unsigned Address;
    unsigned Type;
    std::string Data;
};

std::vector<Line> Lines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        const std::string line = text.substr(at, end - at);
        EXPECT_EQ(line[0], ':');
        lines.push_back({static_cast<unsigned>(std::stoul(line.substr(1, 2), nullptr, 16)),
                         static_cast<unsigned>(std::stoul(line.substr(3, 4), nullptr, 16)),
                         static_cast<unsigned>(std::stoul(line.substr(7, 2), nullptr, 16)),
                         line.substr(9, line.size() - 11)});
        EXPECT_EQ(line.size(), 11 + 2 * lines.back().Count) << line;
        at = end + 2;
    }
    return lines;
}

std::string Format(const MemoryImage& image, const Device& device, std::uint16_t first, std::int32_t limit,
                   bool ids = false) {
    return FormatHexFile(image, device.Selected(), HexRange{first, limit}, ids).Text;
}

struct RangeCase {
    std::uint16_t First;
    std::int32_t Limit;
    std::vector<std::pair<unsigned, unsigned>> Records; // byte address, byte count
};

TEST(HexWriter, RecordRule) {
    const std::vector<RangeCase> cases = {
        {0, 10, {{0x00, 16}, {0x10, 4}}},  // words 0..7 and 8..9; word 10 is not written
        {0, 15, {{0x00, 16}, {0x10, 16}}}, // 7 left: a full record that ends at the limit
        {0, 7, {{0x00, 16}}},
        {0, 6, {{0x00, 12}}},
        {0, 1, {{0x00, 2}}},
        {0, 0, {}}, // nothing to write: no zero-length record either
        {4032, 4048, {{0x1F80, 16}, {0x1F90, 16}}},
    };
    auto image = NewImage();
    const Device device = MakeDevice("16F73", 0xFFF, catalogue::CoreFlash1); // no data EEPROM
    for (const RangeCase& c : cases) {
        const auto lines = Lines(Format(*image, device, c.First, c.Limit));
        ASSERT_EQ(lines.size(), c.Records.size() + 1) << c.First << ".." << c.Limit;
        for (std::size_t i = 0; i < c.Records.size(); ++i) {
            EXPECT_EQ(lines[i].Address, c.Records[i].first);
            EXPECT_EQ(lines[i].Count, c.Records[i].second);
            EXPECT_EQ(lines[i].Type, 0u);
        }
        EXPECT_EQ(lines.back().Type, 1u);
    }
}

TEST(HexWriter, WholeImageOf1024WordPart) {
    auto image = NewImage();
    image->ProgramWords.fill(0x3FFF);
    image->ProgramWords[8] = 0x2805;
    const Device device = MakeDevice("16C62B", 0x3FF, catalogue::CoreOtp14a);
    const std::string text = Format(*image, device, 0, 0x3FF, false);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 129u);
    EXPECT_EQ(lines[127].Address, 0x7F0u);
    EXPECT_EQ(lines[127].Count, 16u);
    // Blank words are FF3F; eight of them and the header add up to a multiple of 256.
    std::string blankRecord = ":10000000";
    for (int i = 0; i < 8; ++i) blankRecord += "FF3F";
    EXPECT_TRUE(text.starts_with(blankRecord + "00\r\n:100010000528FF3F"));
    EXPECT_TRUE(text.ends_with("\r\n:00000001FF\r\n"));
}

TEST(HexWriter, ChecksumsMatchTheirRecords) {
    auto image = NewImage();
    for (std::size_t i = 0; i < 64; ++i) image->ProgramWords[i] = static_cast<std::int32_t>(i * 0x0123 + 7);
    image->DataBytes.fill(0x5A);
    const Device device = Pic16F84A(); // with its data-EEPROM section
    std::istringstream lines(Format(*image, device, 0, 64));
    std::string line;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        unsigned sum = 0;
        for (std::size_t i = 1; i + 1 < line.size() - 1; i += 2)
            sum += static_cast<unsigned>(std::stoul(line.substr(i, 2), nullptr, 16));
        EXPECT_EQ(sum % 256, 0u) << line;
    }
    // A record worked out by hand: 0x0007 and 0x012A at byte address 0.
    EXPECT_TRUE(Format(*image, device, 0, 2).starts_with(":0400000007002A01CA\r\n:104200005A00"));
}

TEST(HexWriter, DataEepromSectionOnTheNamedPartsAndEveryOtherPartWithADataEeprom) {
    struct Row {
        Device Target;
        bool Section;
    };
    auto image = NewImage();
    image->DataBytes.fill(0xFF);
    image->DataBytes[0] = 0xAB;
    image->DataBytes[255] = 0x01;
    const Row rows[] = {
        {MakeDevice("16F628", 0x7FF, catalogue::CoreFlash1, 0x7F), true},
        {MakeDevice("16F84", 0x3FF, catalogue::CoreFlash1), true}, // named: even without a data size
        {MakeDevice("16C84", 0x3FF, catalogue::CoreFlash1, 0x3F), true},
        {Pic16F877(), true},
        {Pic16F628A(), true}, // not named, but it has a data EEPROM
        {Pic12F675(), true},
        {MakeDevice("16F648A", 0xFFF, catalogue::CoreFlash1, 0xFF), true},
        {MakeDevice("16F73", 0xFFF, catalogue::CoreFlash1), false}, // no data EEPROM
        {Pic12C508A(), false},
        {MakeDevice("18F242", 0x1FFF, catalogue::CorePic18, 0xFF), false},       // PIC18 data lives elsewhere
        {MakeDevice("16F876A", 0x1FFF, catalogue::CoreUnsupported, 0xFF), true}, // named
        {MakeDevice("16X999", 0x3FF, catalogue::CoreUnsupported, 0x3F), false},
    };
    for (const Row& row : rows) {
        const auto lines = Lines(Format(*image, row.Target, 0, 8));
        if (!row.Section) {
            for (const Line& line : lines) EXPECT_FALSE(line.Type == 0 && line.Address >= 0x4200) << row.Target.Name;
            continue;
        }
        ASSERT_EQ(lines.size(), 34u) << row.Target.Name;
        for (unsigned r = 0; r < 32; ++r) {
            EXPECT_EQ(lines[1 + r].Address, 0x4200 + 16 * r);
            EXPECT_EQ(lines[1 + r].Count, 16u);
        }
        EXPECT_EQ(lines[1].Data, "AB00FF00FF00FF00FF00FF00FF00FF00");
        EXPECT_EQ(lines[32].Data, "FF00FF00FF00FF00FF00FF00FF000100");
    }
}

TEST(HexWriter, IdAndConfigurationRecordsOnRequest) {
    auto image = NewImage();
    image->IdWords = {1, 2, 3, 4};
    image->ConfigWord = 0x3FF1;
    const Device device = MakeDevice("16C62B", 0x3FF, catalogue::CoreOtp14a);
    const std::string expected = HexRecord(0x4000, 0, {1, 0}) + HexRecord(0x4002, 0, {2, 0}) +
                                 HexRecord(0x4004, 0, {3, 0}) + HexRecord(0x4006, 0, {4, 0}) + ":02400E00F13F80\r\n" +
                                 EndOfFile;
    EXPECT_TRUE(Format(*image, device, 0, 8, true).ends_with(expected));
    EXPECT_EQ(Lines(Format(*image, device, 0, 8, false)).size(), 2u);
    EXPECT_EQ(Lines(Format(*image, device, 8, 16, true)).size(), 2u); // not a whole-image save

    struct Row {
        Device Target;
        std::uint16_t First;
        bool Offered;
    };
    for (const Row& row : {Row{device, 0, true}, Row{device, 4032, false}, Row{Pic12C508A(), 0, true},
                           Row{Pic16F877(), 0, true}, Row{Eeprom24C16(), 0, false}, Row{Pic18F452(), 0, false}})
        EXPECT_EQ(SaveOffersIdRecords(row.Target.Selected(), HexRange{row.First, 100}), row.Offered) << row.Target.Name;
}

// A PIC18 save carries the ID locations, the configuration bytes once known and the data
// EEPROM under their extended linear addresses, and never the 14-bit records at 4000h.
TEST(HexWriter, Pic18AreasUnderTheirOwnAddresses) {
    auto image = NewImage();
    image->Pic18.Ids = {1, 2, 3, 4, 5, 6, 7, 8};
    image->Pic18.Data[0] = 0x42;
    image->Pic18.Data[0xFF] = 0x24;
    image->Pic18.Data[0x100] = 0x99; // beyond the part's 256 bytes
    const Device pic18 = MakeDevice("18F242", 0x1FFF, catalogue::CorePic18, 0xFF);
    const auto records = [&] {
        std::vector<std::pair<unsigned, std::string>> out; // full address, data
        unsigned upper = 0;
        for (const Line& line : Lines(Format(*image, pic18, 0, 1, true))) {
            if (line.Type == 4) upper = static_cast<unsigned>(std::stoul(line.Data, nullptr, 16));
            if (line.Type == 0) out.emplace_back(upper << 16 | line.Address, line.Data);
        }
        return out;
    };
    auto saved = records();
    ASSERT_EQ(saved.size(), 1u + 1u + 16u); // word 0, the IDs, 256 data bytes in 16-byte records
    EXPECT_EQ(saved[1], std::make_pair(0x200000u, std::string("0102030405060708")));
    EXPECT_EQ(saved[2].first, 0xF00000u);
    EXPECT_EQ(saved[2].second.substr(0, 4), "42FF");
    EXPECT_EQ(saved.back().first, 0xF000F0u);
    EXPECT_EQ(saved.back().second.substr(28), "FF24");

    image->Pic18.ConfigKnown = true;
    image->Pic18.Config[1] = 0x22;
    saved = records();
    ASSERT_EQ(saved.size(), 1u + 1u + 1u + 16u);
    EXPECT_EQ(saved[2], std::make_pair(0x300000u, std::string("FF22FFFFFFFFFFFFFFFFFFFFFFFF")));
}

// The 12-bit parts get their ID and configuration records where the reader takes them back: the
// ID words after program memory (for the parts whose IDs the reader copies from there) and the
// configuration word in a record of its own at word 0xFFF.
TEST(HexWriter, TwelveBitIdAndConfigurationRecordsGoWhereTheReaderTakesThem) {
    struct Row {
        Device Target;
        unsigned IdByteAddress;
        unsigned ConfigByteAddress;
    };
    auto image = NewImage();
    image->IdWords = {0x1, 0x5, 0x0, 0x8};
    image->ConfigWord = 0xFEA;
    const Row rows[] = {
        {Pic12C508A(), 0x400, 0x1FFE},
        {MakeDevice("12CE519", 0x3FF, catalogue::CoreOtp12), 0x800, 0x1FFE},
        {Pic16C505(), 0x800, 0x1FFE},
        {MakeDevice("12C509A", 0x3FF, catalogue::CoreOtp12), 0x800, 0x1FFE},
        {MakeDevice("12CE518", 0x1FF, catalogue::CoreOtp12), 0x400, 0x1FFE},
    };
    for (const Row& row : rows) {
        const std::string text = Format(*image, row.Target, 0, 8, true);
        const auto lines = Lines(text);
        ASSERT_EQ(lines.size(), 1 + 5 + 1u) << row.Target.Name;
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[1 + i].Address, row.IdByteAddress + 2 * i) << row.Target.Name;
            EXPECT_EQ(lines[1 + i].Count, 2u);
        }
        EXPECT_EQ(lines[5].Address, row.ConfigByteAddress) << row.Target.Name;
        EXPECT_EQ(lines[5].Data, "EA0F");

        auto back = NewImage();
        const LoadResult loaded = LoadProgramBytes(*back, row.Target.Selected(), "back.hex", text);
        EXPECT_FALSE(loaded.ConfigMissing) << row.Target.Name;
        EXPECT_EQ(back->ConfigWord, 0xFEA) << row.Target.Name;
        EXPECT_EQ(back->IdWords, image->IdWords) << row.Target.Name;
    }
}

TEST(HexWriter, WordsWiderThan16BitsAreWrittenAsTheirLow16Bits) {
    auto image = NewImage();
    image->ProgramWords[0] = 0x3FFF;
    image->ProgramWords[2] = 0x12345;
    image->ProgramWords[3] = -1;
    const Device device = Pic16F84A();
    const HexText text = FormatHexFile(*image, device.Selected(), HexRange{0, 4}, false);
    EXPECT_EQ(Lines(text.Text)[0].Data, "FF3F00004523FFFF");
    EXPECT_EQ(text.TruncatedWords, 2u);
    EXPECT_EQ(text.FirstTruncatedAddress, 2);
}

TEST(HexWriter, LargeImagesUseExtendedLinearAddressesAndReadBack) {
    auto image = NewImage();
    for (std::size_t i = 0; i < image->ProgramWords.size(); ++i)
        image->ProgramWords[i] = static_cast<std::int32_t>((i * 7 + 3) & 0xFFFF);
    const Device device = MakeDevice("18F8722", 0xFFFF, catalogue::CorePic18); // 64 K words
    const std::string text = Format(*image, device, 0, 0xFFFF);
    const auto lines = Lines(text);
    std::vector<std::size_t> extended;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Type == 4) extended.push_back(i);
    ASSERT_GE(extended.size(), 1u);
    EXPECT_EQ(lines[extended[0]].Data, "0001");
    EXPECT_EQ(lines[extended[0] - 1].Address, 0xFFF0u);
    EXPECT_EQ(lines[extended[0] + 1].Address, 0x0000u);

    auto back = NewImage();
    const auto result = LoadProgramBytes(*back, device.Selected(), "big.hex", text);
    EXPECT_EQ(result.Status, LoadStatus::Loaded);
    for (std::size_t i = 0; i < 0xFFFF; ++i) ASSERT_EQ(back->ProgramWords[i], image->ProgramWords[i]) << i;
}

// A serial EEPROM's image is saved one byte per EEPROM byte, 16 to a record, the part's last
// byte included; an entry wider than a byte is written as its low byte and told.
TEST(HexWriter, SerialEepromImagesAreSavedAsBytes) {
    auto image = NewImage();
    for (std::size_t i = 0; i < image->ProgramWords.size(); ++i)
        image->ProgramWords[i] = static_cast<std::int32_t>(i & 0xFF);
    image->ProgramWords[0x12] = 0x1AB;
    const Device device = Eeprom24C16();
    const HexText text = FormatHexFile(*image, device.Selected(), HexRange{0, 0x7FF}, false);
    const auto lines = Lines(text.Text);
    ASSERT_EQ(lines.size(), 0x800u / 16 + 1);
    EXPECT_EQ(lines[0].Count, 16u);
    EXPECT_EQ(lines[0].Data, "000102030405060708090A0B0C0D0E0F");
    EXPECT_EQ(lines[1].Address, 0x10u);
    EXPECT_EQ(lines[1].Data.substr(4, 2), "AB");
    EXPECT_EQ(lines[0x7F].Address, 0x7F0u);
    EXPECT_EQ(lines[0x7F].Data, "F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF");
    EXPECT_EQ(text.TruncatedWords, 1u);
    EXPECT_EQ(text.FirstTruncatedAddress, 0x12);
    EXPECT_TRUE(text.TruncatedToBytes);
}

TEST(HexWriter, RecordsAfterAHighSegmentGoBackToSegmentZero) {
    auto image = NewImage();
    image->DataBytes.fill(0x11);
    // A large device whose name also asks for the data-EEPROM section.
    const Device device = MakeDevice("16F8X-BIG", 0x8100, catalogue::CoreFlash1, 0xFF);
    const auto lines = Lines(Format(*image, device, 0x7FF8, 0x8008));
    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 1 + 32 + 1u);
    EXPECT_EQ(lines[0].Address, 0xFFF0u);
    EXPECT_EQ(lines[1].Type, 4u);
    EXPECT_EQ(lines[1].Data, "0001");
    EXPECT_EQ(lines[3].Type, 4u);
    EXPECT_EQ(lines[3].Data, "0000");
    EXPECT_EQ(lines[4].Address, 0x4200u);
}

TEST(HexWriter, SaveReplacesTheFileOrReportsWhyNot) {
    TempDir dir;
    auto image = NewImage();
    image->ProgramWords[0] = 0x1234;
    const Device device = MakeDevice("16F73", 0xFFF, catalogue::CoreFlash1); // no data EEPROM
    const std::string path = dir.Write("out.hex", "old contents that are longer than the new file will be\r\n");
    const SaveResult saved = SaveHexFile(*image, device.Selected(), path, HexRange{0, 1}, false);
    EXPECT_EQ(saved.Status, SaveStatus::Saved);
    EXPECT_EQ(ReadFile(path), ":020000003412B8\r\n" + EndOfFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1); // no temporary left

    const SaveResult failed = SaveHexFile(*image, device.Selected(), dir.File("no/such/folder.hex"), {0, 1}, false);
    EXPECT_EQ(failed.Status, SaveStatus::CannotWrite);
    EXPECT_FALSE(failed.Error.empty());
}

} // namespace
} // namespace vexor::image::test
