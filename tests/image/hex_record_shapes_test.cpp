// SPDX-License-Identifier: GPL-3.0-or-later
// Record shapes against an independent reader: gpasm's file of a sample program is rewritten
// by srec_cat (and by hand where srec_cat has no switch for it) into records of other lengths,
// odd start addresses, segment and linear bases, start-address records, another record order
// and other line ends. The image loaded from each variant must hold, in every memory of the
// part, exactly the bytes srec_cat reads from that variant, and the blank value everywhere the
// variant gives nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "image/program_file_reader.h"
#include "image_test_support.h"

namespace vexor::image::test {
namespace {

struct Record {
    unsigned Type = 0;
    std::uint32_t Address = 0; // the record's own 16-bit address field
    std::vector<std::uint8_t> Data;
};

// srec_cat's and gpasm's output, which is well formed: one record per line.
std::vector<Record> Records(const std::string& text) {
    std::vector<Record> records;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.size() < 11 || line[0] != ':') continue;
        Record r;
        const unsigned count = static_cast<unsigned>(std::stoul(line.substr(1, 2), nullptr, 16));
        r.Address = static_cast<std::uint32_t>(std::stoul(line.substr(3, 4), nullptr, 16));
        r.Type = static_cast<unsigned>(std::stoul(line.substr(7, 2), nullptr, 16));
        for (unsigned i = 0; i < count; ++i)
            r.Data.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(9 + 2 * i, 2), nullptr, 16)));
        records.push_back(std::move(r));
    }
    return records;
}

std::string Line(unsigned type, std::uint32_t address, const std::vector<std::uint8_t>& data) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = ":";
    unsigned sum = 0;
    const auto put = [&](unsigned b) {
        out += digits[(b >> 4) & 0xF];
        out += digits[b & 0xF];
        sum += b;
    };
    put(static_cast<unsigned>(data.size()));
    put((address >> 8) & 0xFF);
    put(address & 0xFF);
    put(type);
    for (const auto b : data) put(b);
    put((0x100 - sum % 256) % 256);
    return out + "\n";
}

// A data record with its absolute address.
struct Placed {
    std::uint32_t Address;
    std::vector<std::uint8_t> Data;
};

// The data records of well-formed text, with the bases of type 02 and 04 applied.
std::vector<Placed> DataRecords(const std::string& text) {
    std::vector<Placed> placed;
    std::uint32_t base = 0;
    for (const Record& r : Records(text)) {
        if (r.Type == 0x02) base = (static_cast<std::uint32_t>(r.Data[0]) << 8 | r.Data[1]) << 4;
        if (r.Type == 0x04) base = (static_cast<std::uint32_t>(r.Data[0]) << 8 | r.Data[1]) << 16;
        if (r.Type == 0x00) placed.push_back({base + r.Address, r.Data});
    }
    return placed;
}

// Every data record under a base of its own: a segment base (02) below 1 MB, so that each
// record's offset is small and its base is not zero, a linear base (04) above.
std::string SegmentAndLinearBases(const std::string& text) {
    std::string out;
    for (const Placed& p : DataRecords(text)) {
        if (p.Address < 0x100000) {
            const std::uint32_t base = p.Address & ~0xFFu;
            out += Line(0x02, 0, {static_cast<std::uint8_t>(base >> 12), static_cast<std::uint8_t>(base >> 4)});
            out += Line(0x00, p.Address - base, p.Data);
        } else {
            out +=
                Line(0x04, 0, {static_cast<std::uint8_t>(p.Address >> 24), static_cast<std::uint8_t>(p.Address >> 16)});
            out += Line(0x00, p.Address & 0xFFFF, p.Data);
        }
    }
    return out + ":00000001FF\n";
}

// The data records last first, each under its linear base.
std::string Reversed(const std::string& text) {
    std::vector<Placed> placed = DataRecords(text);
    std::reverse(placed.begin(), placed.end());
    std::string out;
    for (const Placed& p : placed) {
        out += Line(0x04, 0, {static_cast<std::uint8_t>(p.Address >> 24), static_cast<std::uint8_t>(p.Address >> 16)});
        out += Line(0x00, p.Address & 0xFFFF, p.Data);
    }
    return out + ":00000001FF\n";
}

// Start-address records (03 and 05) before the first record and before the end record.
std::string WithStartAddresses(const std::string& text) {
    const std::string start = Line(0x03, 0, {0x00, 0x00, 0x00, 0x04}) + Line(0x05, 0, {0x00, 0x00, 0x12, 0x34});
    std::string out = start + text;
    out.insert(out.rfind(":00000001FF"), start);
    return out;
}

std::string LineEnds(std::string text, const std::string& end) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += end;
        else if (c != '\r')
            out += c;
    }
    return out;
}

struct Source {
    const char* Name;
    const char* File; // under examples/
    Device (*MakeTarget)();
    bool Pic18;
};

struct Shape {
    const char* Name;
    const char* SrecArguments; // srec_cat's output switches; empty: the assembler's file as it is
    const char* Filter;        // srec_cat's input filter
    std::function<std::string(const std::string&)> Rewrite; // then this, when set
    bool Pic18Too = true;                                   // false: the PIC18 areas lie above what this form addresses
};

const Source Sources[] = {
    {"16F84A", "count_16f84a.asm", Pic16F84A, false},
    {"18F452", "blink_18f452.asm", Pic18F452, true},
};

const std::vector<Shape> Shapes = {
    {"gpasm", "", "", {}},
    {"records_of_1", "-Output_Block_Size 1", "", {}},
    {"records_of_3", "-Output_Block_Size 3", "", {}},
    {"records_of_5", "-Output_Block_Size 5", "", {}},
    {"records_of_7", "-Output_Block_Size 7", "", {}},
    {"records_of_9", "-Output_Block_Size 9", "", {}},
    {"records_of_11", "-Output_Block_Size 11", "", {}},
    {"records_of_15", "-Output_Block_Size 15", "", {}},
    {"records_of_16", "-Output_Block_Size 16", "", {}},
    {"records_of_32", "-Output_Block_Size 32", "", {}},
    {"odd_start_addresses", "-Output_Block_Size 16", "-offset 1", {}},
    {"odd_start_records_of_7", "-Output_Block_Size 7", "-offset 3", {}},
    {"sixteen_bit_addresses", "-Address_Length 2", "", {}, false},
    {"segment_addresses", "-Address_Length 3", "", {}, false},
    {"linear_addresses", "-Address_Length 4 -Output_Block_Size 15", "", {}},
    {"segment_and_linear_bases", "-Output_Block_Size 16", "", SegmentAndLinearBases},
    {"start_address_records", "-Output_Block_Size 16", "", WithStartAddresses},
    {"records_out_of_order", "-Output_Block_Size 5", "", Reversed},
    {"cr_lf_line_ends", "-Output_Block_Size 16", "", [](const std::string& t) { return LineEnds(t, "\r\n"); }},
    {"lf_line_ends", "-Output_Block_Size 16", "", [](const std::string& t) { return LineEnds(t, "\n"); }},
    {"cr_line_ends", "-Output_Block_Size 16", "", [](const std::string& t) { return LineEnds(t, "\r"); }},
};

std::vector<std::tuple<Source, Shape>> SourcesAndShapes() {
    std::vector<std::tuple<Source, Shape>> variants;
    for (const Source& source : Sources)
        for (const Shape& shape : Shapes)
            if (!source.Pic18 || shape.Pic18Too) variants.emplace_back(source, shape);
    return variants;
}

// Every byte address of the part's memories, with the image's byte there and its blank value.
struct Cell {
    std::uint32_t Address;
    std::int32_t Value;
    std::uint8_t Blank;
};

std::vector<Cell> ImageBytes(const MemoryImage& image, const Device& device) {
    std::vector<Cell> cells;
    const auto word = [&](std::uint32_t byteAddress, std::int32_t value, std::int32_t blank) {
        cells.push_back({byteAddress, value & 0xFF, static_cast<std::uint8_t>(blank & 0xFF)});
        cells.push_back({byteAddress + 1, (value >> 8) & 0xFF, static_cast<std::uint8_t>(blank >> 8)});
    };
    const auto& r = device.Record;
    if (r.CoreType == catalogue::CorePic18) {
        for (std::uint32_t w = 0; w <= r.LastProgramAddress; ++w) word(2 * w, image.ProgramWords[w], 0xFFFF);
        for (std::uint32_t i = 0; i < image.Pic18.Ids.size(); ++i)
            cells.push_back({0x200000 + i, image.Pic18.Ids[i], 0xFF});
        for (std::uint32_t i = 0; i < image.Pic18.Config.size(); ++i)
            cells.push_back({0x300000 + i, image.Pic18.Config[i], 0xFF});
        for (std::uint32_t d = 0; d <= r.LastDataAddress; ++d)
            cells.push_back({0xF00000 + d, image.Pic18.Data[d], 0xFF});
    } else {
        for (std::uint32_t w = 0; w <= r.LastProgramAddress; ++w) word(2 * w, image.ProgramWords[w], 0x3FFF);
        for (std::uint32_t i = 0; i < 4; ++i) word(0x4000 + 2 * i, image.IdWords[i], 0x3FFF);
        word(0x400E, image.ConfigWord, 0x3FFF);
        word(0x4010, image.ConfigWord2, 0x3FFF);
        for (std::uint32_t d = 0; d <= r.LastDataAddress; ++d)
            cells.push_back({0x4200 + 2 * d, image.DataBytes[d], 0xFF}); // the high byte holds no data
    }
    return cells;
}

class RecordShapes : public testing::TestWithParam<std::tuple<Source, Shape>> {};

TEST_P(RecordShapes, TheImageHoldsTheBytesSrecordReads) {
    const auto& [source, shape] = GetParam();
    TempDir dir;
    const std::string log = dir.File("log");
    const std::string assembled = dir.File("assembled.hex");
    ASSERT_EQ(RunCommand("gpasm -q -a inhx32 -o " + Quote(assembled) + " " +
                             Quote(std::string(VEXOR_SOURCE_DIR) + "/examples/" + source.File),
                         log),
              0)
        << ReadFile(log);

    std::string variant = assembled;
    if (*shape.SrecArguments != '\0') {
        variant = dir.File("shaped.hex");
        ASSERT_EQ(RunCommand("srec_cat " + Quote(assembled) + " -intel " + shape.Filter + " -o " + Quote(variant) +
                                 " -intel " + shape.SrecArguments,
                             log),
                  0)
            << ReadFile(log);
    }
    // srecord reads the file before its line ends are changed (it takes lines ended by LF).
    const std::string dump = dir.File("variant.vmem");
    ASSERT_EQ(RunCommand("srec_cat " + Quote(variant) + " -intel -o " + Quote(dump) + " -vmem 8", log), 0)
        << ReadFile(log);
    const ByteMap expected = ReadDump(dump);
    ASSERT_GT(expected.size(), 40u);
    std::string text = ReadFile(variant);
    if (shape.Rewrite) text = shape.Rewrite(text);

    const Device device = source.MakeTarget();
    auto image = NewImage();
    const LoadResult loaded = LoadProgramBytes(*image, device.Selected(), "variant.hex", text);
    ASSERT_EQ(loaded.Status, LoadStatus::Loaded) << loaded.Problem;

    std::size_t compared = 0;
    for (const Cell& cell : ImageBytes(*image, device)) {
        const auto found = expected.find(cell.Address);
        if (found != expected.end()) {
            ++compared;
            ASSERT_EQ(cell.Value, found->second) << "byte " << std::hex << cell.Address;
        } else {
            ASSERT_EQ(cell.Value, cell.Blank) << "byte " << std::hex << cell.Address << " not in the file";
        }
    }
    EXPECT_GT(compared, 40u);
}

INSTANTIATE_TEST_SUITE_P(Variants, RecordShapes, testing::ValuesIn(SourcesAndShapes()),
                         [](const testing::TestParamInfo<RecordShapes::ParamType>& p) {
                             return std::string(std::get<0>(p.param).Name) + "_" + std::get<1>(p.param).Name;
                         });

} // namespace
} // namespace vexor::image::test
