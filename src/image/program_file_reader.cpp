// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/program_file_reader.h"

#include <algorithm>
#include <optional>

#include "files/input_file.h"
#include "image/binary_image_reader.h"
#include "image/blank_values.h"
#include "image/device_name_rules.h"
#include "image/intel_hex_reader.h"
#include "image/intel_hex_records.h"

namespace vexor::image {

namespace {

enum class Format { IntelHex, Bin, Tif };

Format FormatOf(std::string_view fileName) {
    if (fileName.size() < 3) return Format::IntelHex;
    std::string last(fileName.substr(fileName.size() - 3));
    for (char& c : last)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (last == "BIN") return Format::Bin;
    if (last == "TIF") return Format::Tif;
    return Format::IntelHex;
}

// Before a file is laid into it, the image is set as the selected part leaves it blank: a
// loaded file replaces it whole, so nothing of an earlier file or read survives. ConfigWord
// takes the reader's BlankWord in every load, a kept image (calibration load) too.
void PrepareImage(MemoryImage& image, const SelectedDevice& device, bool keepImage) {
    const std::int32_t blank = ReaderBlankWord(device.Name, device.Record);
    image.ConfigWord = blank;
    image.ConfigWord2 = Blank14;
    if (keepImage) return;
    const std::uint32_t limit = ReaderBlankingLimit(device.Name, device.Record);
    std::fill_n(image.ProgramWords.begin(), std::size_t{limit} + 1, blank);
    // The 12-bit parts whose ID words the reader takes from the four words after program memory.
    if (const int first = TwelveBitIdAddress(device.Name, device.Record); first >= 0)
        std::fill_n(image.ProgramWords.begin() + first, image.IdWords.size(), blank);
    image.DataBytes.fill(static_cast<std::int16_t>(BlankByte));
    image.IdWords.fill(SelectionBlankId(device.Record));
    image.Pic18.Clear();
}

void CopyTwelveBitIds(MemoryImage& image, const SelectedDevice& device) {
    const int first = TwelveBitIdAddress(device.Name, device.Record);
    if (first < 0) return;
    for (std::size_t i = 0; i < image.IdWords.size(); ++i)
        image.IdWords[i] = image.ProgramWords[static_cast<std::size_t>(first) + i];
}

bool ConfigurationMissing(const MemoryImage& image, const SelectedDevice& device) {
    if (!TakesPic18Route(device)) return image.ConfigWord == ReaderBlankWord(device.Name, device.Record);
    return !image.Pic18.ConfigKnown;
}

// Binary images hold one byte per entry: bytes past the part's last address that are not
// blank (FFh) do not fit it.
std::optional<FileOverflow> BinaryBeyond(std::string_view body, const SelectedDevice& device) {
    const std::size_t last = device.Record.LastProgramAddress;
    for (std::size_t k = last + 1; k < body.size(); ++k)
        if (static_cast<unsigned char>(body[k]) != 0xFF)
            return FileOverflow{FileOverflow::Area::Program, static_cast<std::uint32_t>(k)};
    return std::nullopt;
}

LoadResult ReadChecked(MemoryImage& image, const SelectedDevice& device, Format format, std::string_view bytes,
                       const LoadOptions& options) {
    LoadResult result;
    HexRecords records;
    if (format == Format::IntelHex) {
        // Every record is checked before anything reaches the image.
        records = ParseIntelHex(bytes);
        if (records.NoRecord) {
            result.Status = LoadStatus::NotIntelHex;
            return result;
        }
        if (!records.Fault.empty()) {
            result.Status = LoadStatus::BadRecord;
            result.Problem = records.Fault;
            return result;
        }
        result.EndRecordMissing = records.EndRecordMissing;
    }

    PrepareImage(image, device, options.KeepImage);
    if (format == Format::IntelHex) {
        const auto limit = ReaderBlankingLimit(device.Name, device.Record);
        result.Beyond = PlaceIntelHex(image, device, records, limit, options.Progress);
    } else {
        const std::size_t skip = format == Format::Tif ? TifHeaderBytes : 0;
        result.IgnoredBinaryBytes = ReadBinaryImage(image, bytes, skip);
        result.Beyond = BinaryBeyond(bytes.substr(std::min(skip, bytes.size())), device);
    }

    CopyTwelveBitIds(image, device);
    if (!options.KeepImage && device.Record.CoreType != catalogue::CoreEeprom && ConfigurationMissing(image, device)) {
        result.ConfigMissing = true;
        image.ConfigWord = Blank14;
    }
    if (device.Record.ConfigFamily == 21) image.ConfigWord &= 0x1FF;
    return result;
}

} // namespace

LoadResult LoadProgramFile(MemoryImage& image, const SelectedDevice& device, const std::string& fileName,
                           const LoadOptions& options) {
    const Format format = FormatOf(fileName);
    const files::InputFile file = files::ReadInputFile(fileName, LargestProgramFile);
    if (file.status != files::InputStatus::Read) {
        LoadResult refused;
        refused.Status = LoadStatus::NotFound;
        if (file.status != files::InputStatus::Missing) refused.Problem = files::InputProblem(fileName, file);
        return refused;
    }
    return ReadChecked(image, device, format, file.contents, options);
}

LoadResult LoadProgramBytes(MemoryImage& image, const SelectedDevice& device, std::string_view fileName,
                            std::string_view bytes, const LoadOptions& options) {
    return ReadChecked(image, device, FormatOf(fileName), bytes, options);
}

} // namespace vexor::image
