// SPDX-License-Identifier: GPL-3.0-or-later
// Real inputs: the sample programs are assembled by gpasm; the loaded image is checked against a
// dump srec_cat makes of the assembler's file, and the saved file is compared with the
// assembler's by srec_cmp over the ranges the writer covers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "image/blank_values.h"
#include "image/device_name_rules.h"
#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

enum class Layout { TwelveBit, FourteenBit, Pic18 };

struct Example {
    const char* Source;
    Device (*MakeTarget)();
    Layout Kind;
    const char* Format;            // gpasm -a
    bool SecondConfigWord = false; // saved at 2008h (16F88X)
};

// The assembler's word at a word address, or nothing when it placed no bytes there.
std::optional<std::int32_t> WordAt(const ByteMap& bytes, std::uint32_t word) {
    const auto lo = bytes.find(2 * word);
    const auto hi = bytes.find(2 * word + 1);
    EXPECT_EQ(lo == bytes.end(), hi == bytes.end()) << "half a word at " << word;
    if (lo == bytes.end() || hi == bytes.end()) return std::nullopt;
    return lo->second | hi->second << 8;
}

class GpasmRoundTrip : public testing::TestWithParam<Example> {};

TEST_P(GpasmRoundTrip, LoadHoldsWhatTheAssemblerPlacedAndSaveGivesItBack) {
    const Example& ex = GetParam();
    const Device device = ex.MakeTarget();
    TempDir dir;
    const std::string source = std::string(VEXOR_SOURCE_DIR) + "/examples/" + ex.Source;
    const std::string assembled = dir.File("assembled.hex");
    const std::string log = dir.File("log");
    ASSERT_EQ(
        RunCommand("gpasm -q -a " + std::string(ex.Format) + " -o " + Quote(assembled) + " " + Quote(source), log), 0)
        << ReadFile(log);
    const std::string dumpPath = dir.File("assembled.vmem");
    ASSERT_EQ(RunCommand("srec_cat " + Quote(assembled) + " -intel -o " + Quote(dumpPath) + " -vmem 8", log), 0)
        << ReadFile(log);
    const ByteMap placed = ReadDump(dumpPath);
    ASSERT_FALSE(placed.empty());

    auto image = NewImage();
    const LoadResult loaded = LoadProgramFile(*image, device.Selected(), assembled);
    ASSERT_EQ(loaded.Status, LoadStatus::Loaded);
    EXPECT_FALSE(loaded.ConfigMissing);
    EXPECT_FALSE(loaded.EndRecordMissing);

    const std::int32_t blank = ReaderBlankWord(device.Name, device.Record);
    const std::uint32_t last = device.Record.LastProgramAddress;
    const std::uint32_t blanked = ReaderBlankingLimit(device.Name, device.Record);
    std::size_t programWords = 0;
    for (std::uint32_t w = 0; w <= blanked; ++w) {
        const auto word = WordAt(placed, w);
        programWords += word.has_value();
        ASSERT_EQ(image->ProgramWords[w], word.value_or(blank)) << "program word " << std::hex << w;
    }
    EXPECT_GE(programWords, 16u);

    const std::uint32_t idBase = ex.Kind == Layout::TwelveBit ? last + 1 : 0x2000;
    if (ex.Kind != Layout::Pic18) {
        for (std::uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(std::optional(image->IdWords[i]), WordAt(placed, idBase + i)) << "ID word " << i;
        const std::uint32_t configAddress = ex.Kind == Layout::TwelveBit ? 0xFFF : 0x2007;
        EXPECT_EQ(std::optional(image->ConfigWord), WordAt(placed, configAddress));
        // The 16F88X's second configuration word at 2008h; erased where the file has none.
        if (ex.Kind == Layout::FourteenBit) {
            EXPECT_EQ(image->ConfigWord2, WordAt(placed, 0x2008).value_or(0x3FFF)) << "second configuration word";
        }
        for (std::uint32_t d = 0; d < 256; ++d)
            if (const auto byte = WordAt(placed, 0x2100 + d)) {
                EXPECT_EQ(image->DataBytes[d], *byte) << "data " << d;
            }
    }

    // Save, read back, and compare with the assembler's file where both have data.
    const bool ids = SaveOffersIdRecords(device.Selected(), HexRange{0, static_cast<std::int32_t>(last)});
    const std::string saved = dir.File("saved.hex");
    const SaveResult result =
        SaveHexFile(*image, device.Selected(), saved, HexRange{0, static_cast<std::int32_t>(last)}, ids);
    ASSERT_EQ(result.Status, SaveStatus::Saved) << result.Error;
    EXPECT_EQ(result.TruncatedWords, 0u);

    // The ranges the writer covers, narrowed to the bytes the assembler placed (from its dump).
    // The 12-bit parts keep their ID words after program memory and their configuration word at
    // word 0xFFF, as the assembler places them.
    const bool dataSection =
        ex.Kind != Layout::Pic18 && (device.Record.LastDataAddress > 0 || HasDataEepromSection(device.Name));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> covered = {{0, 2 * last}};
    if (ids && ex.Kind == Layout::TwelveBit)
        covered.insert(covered.end(), {{2 * idBase, 2 * idBase + 8}, {0x1FFE, 0x2000}});
    else if (ids)
        covered.insert(covered.end(), {{0x4000, 0x4008}, {0x400E, 0x4010}});
    if (ids && ex.SecondConfigWord) covered.push_back({0x4010, 0x4012});
    if (dataSection) covered.push_back({0x4200, 0x4400});
    std::ostringstream ranges;
    std::size_t comparedBytes = 0;
    for (auto it = placed.begin(); it != placed.end();) {
        const std::uint32_t from = it->first;
        std::uint32_t to = from;
        while (it != placed.end() && it->first == to) ++it, ++to;
        for (const auto& [lo, hi] : covered) {
            const std::uint32_t a = std::max(lo, from), b = std::min(hi, to);
            if (a < b) {
                ranges << ' ' << a << ' ' << b;
                comparedBytes += b - a;
            }
        }
    }
    EXPECT_GE(comparedBytes, 40u);
    const std::string crop = " -intel -crop" + ranges.str();
    ASSERT_EQ(RunCommand("srec_cmp " + Quote(saved) + crop + " " + Quote(assembled) + crop, log), 0)
        << ReadFile(log) << ReadFile(saved);

    auto back = NewImage();
    ASSERT_EQ(LoadProgramFile(*back, device.Selected(), saved).Status, LoadStatus::Loaded);
    for (std::uint32_t w = 0; w < last; ++w) ASSERT_EQ(back->ProgramWords[w], image->ProgramWords[w]) << w;
    if (ids) {
        EXPECT_EQ(back->ConfigWord, image->ConfigWord);
        EXPECT_EQ(back->IdWords, image->IdWords);
        if (ex.SecondConfigWord) {
            EXPECT_EQ(back->ConfigWord2, image->ConfigWord2);
        }
    }
    if (dataSection) {
        EXPECT_EQ(back->DataBytes, image->DataBytes);
    }
}

const Example Examples[] = {
    {"blink_12c508a.asm", Pic12C508A, Layout::TwelveBit, "inhx8m"},
    {"blink_12c508a.asm", Pic12C508A, Layout::TwelveBit, "inhx32"},
    {"blink_12f508.asm", Pic12F508, Layout::TwelveBit, "inhx8m"},
    {"blink_12f508.asm", Pic12F508, Layout::TwelveBit, "inhx32"},
    {"count_16f57.asm", Pic16F57, Layout::TwelveBit, "inhx8m"},
    {"count_16f57.asm", Pic16F57, Layout::TwelveBit, "inhx32"},
    {"count_16f84a.asm", Pic16F84A, Layout::FourteenBit, "inhx8m"},
    {"count_16f84a.asm", Pic16F84A, Layout::FourteenBit, "inhx32"},
    {"button_16f628a.asm", Pic16F628A, Layout::FourteenBit, "inhx8m"},
    {"button_16f628a.asm", Pic16F628A, Layout::FourteenBit, "inhx32"},
    {"adc_14000.asm", Pic14000, Layout::FourteenBit, "inhx8m"},
    {"adc_14000.asm", Pic14000, Layout::FourteenBit, "inhx32"},
    {"serial_16f877.asm", Pic16F877, Layout::FourteenBit, "inhx8m"},
    {"serial_16f877.asm", Pic16F877, Layout::FourteenBit, "inhx32"},
    {"blink_12f675.asm", Pic12F675, Layout::FourteenBit, "inhx8m"},
    {"blink_12f675.asm", Pic12F675, Layout::FourteenBit, "inhx32"},
    {"blink_16f886.asm", Pic16F886, Layout::FourteenBit, "inhx8m", true},
    {"blink_16f886.asm", Pic16F886, Layout::FourteenBit, "inhx32", true},
    {"blink_18f452.asm", Pic18F452, Layout::Pic18, "inhx32"}, // gpasm needs INHX32 for PIC18 parts
};

INSTANTIATE_TEST_SUITE_P(Examples, GpasmRoundTrip, testing::ValuesIn(Examples),
                         [](const testing::TestParamInfo<Example>& p) {
                             std::string name = p.param.Source;
                             name = name.substr(0, name.find('.')) + "_" + p.param.Format;
                             return name;
                         });

// srecord reads every kind of file the writer makes: extended addresses, data-EEPROM section,
// ID and configuration records.
TEST(WriterOutput, AcceptedBySrecord) {
    TempDir dir;
    auto image = NewImage();
    for (std::size_t i = 0; i < image->ProgramWords.size(); ++i)
        image->ProgramWords[i] = static_cast<std::int32_t>(i & 0xFF);
    image->DataBytes.fill(0x42);
    image->IdWords = {1, 2, 3, 4};
    image->ConfigWord = 0x3FF1;
    struct Row {
        Device Target;
        std::int32_t Limit;
    };
    for (const Row& row : {Row{Eeprom24C512(), 0xFFFF}, Row{Pic16F877(), 0x1FFF}, Row{Pic16F84A(), 0x3FF}}) {
        const std::string path = dir.File(row.Target.Name + ".hex");
        ASSERT_EQ(SaveHexFile(*image, row.Target.Selected(), path, HexRange{0, row.Limit}, true).Status,
                  SaveStatus::Saved);
        const std::string dump = dir.File(row.Target.Name + ".vmem");
        const std::string log = dir.File("log");
        ASSERT_EQ(RunCommand("srec_cat " + Quote(path) + " -intel -o " + Quote(dump) + " -vmem 8", log), 0)
            << ReadFile(log);
        const ByteMap bytes = ReadDump(dump);
        if (row.Target.Record.CoreType == catalogue::CoreEeprom) {
            // One byte per EEPROM byte, the part's last one included.
            EXPECT_EQ(bytes.size(), row.Target.Record.LastProgramAddress + 1u);
            EXPECT_EQ(bytes.at(0xFFFF), 0xFF);
            EXPECT_EQ(bytes.at(0x1234), 0x34);
        } else {
            EXPECT_EQ(WordAt(bytes, static_cast<std::uint32_t>(row.Limit - 1)), (row.Limit - 1) & 0xFF);
        }
    }
}

} // namespace
} // namespace vexor::image::test
