// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as an Intel HEX program file. The reader's records must equal an
// independent decode of the same text (written here from the format alone), or both must refuse
// it; the image loaded for a PIC18, a 14-bit part, an enhanced mid-range part and a serial EEPROM
// must hold exactly those bytes in its memories (the blank value where the file gives none); a
// refused file must leave the image as it was. Every device family loads the file from disk too, kept and not.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_devices.h"
#include "fuzz_temp_file.h"
#include "image/intel_hex_records.h"
#include "image/program_file_reader.h"

using namespace vexor;

namespace {

using Bytes = std::map<std::uint64_t, std::uint8_t>;

struct Decoded {
    bool noRecord = true;
    bool refused = false;
    Bytes bytes; // a later record's byte replaces an earlier one's
};

int Nibble(char c) {
    if ('0' <= c && c <= '9') return c - '0';
    if ('a' <= c && c <= 'f') return c - 'a' + 10;
    if ('A' <= c && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(begin, i - begin));
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            begin = i;
        } else {
            ++i;
        }
    }
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

Decoded Decode(std::string_view text) {
    Decoded out;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto lines = SplitLines(text);
    for (auto line : lines)
        if (!Trim(line).empty() && Trim(line)[0] == ':') out.noRecord = false;
    std::uint64_t base = 0;
    bool segment = false;
    for (auto raw : lines) {
        const auto line = Trim(raw);
        if (line.empty()) continue;
        if (line[0] != ':' || line.size() % 2 == 0 || line.size() < 11) {
            out.refused = true;
            return out;
        }
        std::vector<unsigned> record;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            const int h = Nibble(line[i]);
            const int l = Nibble(line[i + 1]);
            if (h < 0 || l < 0) {
                out.refused = true;
                return out;
            }
            record.push_back(static_cast<unsigned>(h * 16 + l));
        }
        unsigned sum = 0;
        for (unsigned b : record) sum += b;
        if (record.size() != record[0] + 5u || sum % 256 != 0) {
            out.refused = true;
            return out;
        }
        const unsigned count = record[0];
        const unsigned offset = record[1] * 256 + record[2];
        const unsigned type = record[3];
        if (type == 0) {
            for (unsigned i = 0; i < count; ++i) {
                const std::uint64_t at = segment ? base + ((offset + i) % 0x10000) : base + offset + i;
                out.bytes[at] = static_cast<std::uint8_t>(record[4 + i]);
            }
        } else if (type == 1) {
            return out;
        } else if (type == 2 || type == 4) {
            if (count != 2) {
                out.refused = true;
                return out;
            }
            const std::uint64_t value = record[4] * 256 + record[5];
            segment = type == 2;
            base = segment ? value * 16 : value * 65536;
        } else if (type != 3 && type != 5) {
            out.refused = true;
            return out;
        }
    }
    return out;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

std::uint8_t At(const Bytes& bytes, std::uint64_t address, std::uint8_t blank) {
    const auto found = bytes.find(address);
    return found == bytes.end() ? blank : found->second;
}

std::int32_t WordAt(const Bytes& bytes, std::uint64_t address, std::int32_t blank) {
    return At(bytes, address, static_cast<std::uint8_t>(blank & 0xFF)) |
           At(bytes, address + 1, static_cast<std::uint8_t>(blank >> 8)) << 8;
}

bool SameImage(const image::MemoryImage& a, const image::MemoryImage& b) {
    return a.ProgramWords == b.ProgramWords && a.DataBytes == b.DataBytes && a.IdWords == b.IdWords &&
           a.ConfigWord == b.ConfigWord && a.ConfigWord2 == b.ConfigWord2 && a.Pic18.Ids == b.Pic18.Ids &&
           a.Pic18.Config == b.Pic18.Config && a.Pic18.Data == b.Pic18.Data;
}

void CheckPic18(const image::MemoryImage& image, const catalogue::DeviceRecord& r, const Bytes& bytes) {
    for (std::uint32_t w = 0; w <= r.LastProgramAddress; ++w)
        Check(image.ProgramWords[w] == WordAt(bytes, 2 * w, 0xFFFF));
    for (std::uint32_t i = 0; i < image.Pic18.Ids.size(); ++i)
        Check(image.Pic18.Ids[i] == At(bytes, 0x200000 + i, 0xFF));
    for (std::uint32_t i = 0; i < image.Pic18.Config.size(); ++i)
        Check(image.Pic18.Config[i] == At(bytes, 0x300000 + i, 0xFF));
    for (std::uint32_t d = 0; d < image.Pic18.Data.size(); ++d)
        Check(image.Pic18.Data[d] == At(bytes, 0xF00000 + d, 0xFF));
}

void CheckMidRange(const image::MemoryImage& image, const catalogue::DeviceRecord& r, const Bytes& bytes) {
    for (std::uint32_t w = 0; w <= r.LastProgramAddress; ++w)
        Check(image.ProgramWords[w] == WordAt(bytes, 2 * w, 0x3FFF));
    for (std::uint32_t i = 0; i < image.IdWords.size(); ++i)
        Check(image.IdWords[i] == WordAt(bytes, 0x4000 + 2 * i, 0x3FFF));
    Check(image.ConfigWord == WordAt(bytes, 0x400E, 0x3FFF));
    Check(image.ConfigWord2 == WordAt(bytes, 0x4010, 0x3FFF));
    for (std::uint32_t d = 0; d < image.DataBytes.size(); ++d)
        Check(image.DataBytes[d] == At(bytes, 0x4200 + 2 * d, 0xFF));
}

// The enhanced mid-range: program memory below 10000h, the user IDs at 10000h, both
// configuration words (14 bits kept) at 1000Eh and 10010h, data byte d at 1E000h + 2d.
void CheckEnhanced(const image::MemoryImage& image, const catalogue::DeviceRecord& r, const Bytes& bytes) {
    for (std::uint32_t w = 0; w <= r.LastProgramAddress; ++w)
        Check(image.ProgramWords[w] == WordAt(bytes, 2 * w, 0x3FFF));
    for (std::uint32_t i = 0; i < image.IdWords.size(); ++i)
        Check(image.IdWords[i] == WordAt(bytes, 0x10000 + 2 * i, 0x3FFF));
    Check(image.ConfigWord == (WordAt(bytes, 0x1000E, 0x3FFF) & 0x3FFF));
    Check(image.ConfigWord2 == (WordAt(bytes, 0x10010, 0x3FFF) & 0x3FFF));
    for (std::uint32_t d = 0; d < image.DataBytes.size(); ++d)
        Check(image.DataBytes[d] == (d < 256 ? At(bytes, 0x1E000 + 2 * d, 0xFF) : 0xFF));
}

// A serial EEPROM file with a byte other than 00 at an odd address is a byte image whatever
// else it holds.
void CheckEeprom(const image::MemoryImage& image, const catalogue::DeviceRecord& r, const Bytes& bytes) {
    for (const auto& [address, value] : bytes)
        if (address % 2 != 0 && value != 0) {
            for (std::uint32_t a = 0; a <= r.LastProgramAddress; ++a)
                Check(image.ProgramWords[a] == At(bytes, a, 0xFF));
            return;
        }
}

struct Checked {
    fuzz::FuzzDevice device;
    void (*check)(const image::MemoryImage&, const catalogue::DeviceRecord&, const Bytes&);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Decoded decoded = Decode(text);
    const image::HexRecords records = image::ParseIntelHex(text);
    Check(records.NoRecord == decoded.noRecord);
    if (!decoded.noRecord) Check(records.Fault.empty() == !decoded.refused);
    if (records.Accepted()) {
        Bytes read;
        for (const auto& run : records.Runs)
            for (std::uint32_t i = 0; i < run.Size; ++i) read[run.Address + i] = records.Bytes[run.Offset + i];
        Check(read == decoded.bytes);
    }

    static const std::array<Checked, 4> checked = {{
        {{"18F452", fuzz::FuzzRecord(0x3FFF, catalogue::CorePic18, 0xFF)}, CheckPic18},
        {{"16F1939", fuzz::FuzzRecord(0x3FFF, catalogue::CoreEnhanced, 0xFF)}, CheckEnhanced},
        {{"16F877A", fuzz::FuzzRecord(0x1FFF, catalogue::CoreFlash87xA, 0xFF)}, CheckMidRange},
        {{"24C16", fuzz::FuzzRecord(0x7FF, catalogue::CoreEeprom, 0)}, CheckEeprom},
    }};
    auto image = std::make_unique<image::MemoryImage>();
    auto before = std::make_unique<image::MemoryImage>();
    for (const Checked& c : checked) {
        image->ProgramWords.fill(0x5A5A);
        image->DataBytes.fill(0x5A);
        image->IdWords.fill(0x5A5A);
        image->ConfigWord = 0x5A5A;
        *before = *image;
        const image::SelectedDevice selected{c.device.Name, c.device.Record};
        const auto result = image::LoadProgramBytes(*image, selected, "fuzz.hex", text);
        if (!records.Accepted()) {
            Check(result.Status != image::LoadStatus::Loaded);
            Check(SameImage(*image, *before));
        } else {
            Check(result.Status == image::LoadStatus::Loaded);
            c.check(*image, c.device.Record, decoded.bytes);
        }
    }

    const fuzz::FuzzTempFile file(data, size);
    for (const auto& device : fuzz::FuzzDevices()) {
        const image::SelectedDevice selected{device.Name, device.Record};
        for (bool keep : {false, true}) {
            image::LoadOptions options;
            options.KeepImage = keep;
            options.Progress = [](int percent) {
                if (percent < 0 || percent > 100) std::abort();
            };
            const auto result = image::LoadProgramFile(*image, selected, file.Path(".hex"), options);
            Check(result.Status != image::LoadStatus::NotFound);
            Check((result.Status == image::LoadStatus::Loaded) == records.Accepted());
        }
    }
    return 0;
}
