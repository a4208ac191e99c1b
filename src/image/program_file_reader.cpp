#include "image/program_file_reader.h"

#include <algorithm>
#include <optional>

#include "files/input_file.h"
#include "image/binary_image_reader.h"
#include "image/blank_values.h"
#include "image/device_name_rules.h"
#include "image/intel_hex_reader.h"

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

// Steps before the file is opened: ConfigWord and, unless kept or TIF, the program area.
void PrepareImage(MemoryImage& image, const SelectedDevice& device, Format format, bool keepImage) {
    const std::int32_t blank = ReaderBlankWord(device.Name, device.Record);
    image.ConfigWord = blank;
    image.ConfigWord2 = Blank14;
    if (format != Format::Tif && !keepImage) {
        const std::uint32_t limit = ReaderBlankingLimit(device.Name, device.Record);
        std::fill_n(image.ProgramWords.begin(), std::size_t{limit} + 1, blank);
        image.Pic18.Clear();
    }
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

LoadResult ReadPrepared(MemoryImage& image, const SelectedDevice& device, Format format, std::string_view bytes,
                        const LoadOptions& options) {
    LoadResult result;
    if (format == Format::IntelHex) {
        const auto limit = ReaderBlankingLimit(device.Name, device.Record);
        const HexReadOutcome hex = ReadIntelHex(image, device, bytes, limit, options.Progress);
        result.EndRecordMissing = hex.EndRecordMissing;
        result.FirstWordBeyond = hex.FirstWordBeyond;
        if (!hex.SawRecord) result.Status = LoadStatus::NotIntelHex;
    } else {
        result.IgnoredBinaryBytes = ReadBinaryImage(image, bytes, format == Format::Tif ? TifHeaderBytes : 0);
    }

    CopyTwelveBitIds(image, device);
    if (result.Status == LoadStatus::Loaded && !options.KeepImage && device.Record.CoreType != catalogue::CoreEeprom &&
        ConfigurationMissing(image, device)) {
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
    PrepareImage(image, device, format, options.KeepImage);
    const files::InputFile file = files::ReadInputFile(fileName, LargestProgramFile);
    if (file.status != files::InputStatus::Read) {
        LoadResult refused;
        refused.Status = LoadStatus::NotFound;
        if (file.status != files::InputStatus::Missing) refused.Problem = files::InputProblem(fileName, file);
        return refused;
    }
    return ReadPrepared(image, device, format, file.contents, options);
}

LoadResult LoadProgramBytes(MemoryImage& image, const SelectedDevice& device, std::string_view fileName,
                            std::string_view bytes, const LoadOptions& options) {
    const Format format = FormatOf(fileName);
    PrepareImage(image, device, format, options.KeepImage);
    return ReadPrepared(image, device, format, bytes, options);
}

} // namespace vexor::image
