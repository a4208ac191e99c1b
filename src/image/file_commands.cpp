// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_commands.h"

#include "image/file_paths.h"

namespace vexor::image {

OpenOutcome OpenProgramFile(MemoryImage& image, const SelectedDevice& device, const std::string& path,
                            const LoadOptions& options) {
    OpenOutcome outcome;
    LoadOptions load = options;
    load.KeepImage = false;
    outcome.Load = LoadProgramFile(image, device, path, load);
    // A file that was not loaded changes nothing, the image's file name and folder included.
    if (outcome.Load.Status != LoadStatus::Loaded) return outcome;
    image.ImageFile = path;
    outcome.LastFolder = FolderOf(path);
    image.ImageFileTime = FileTimeText(path).value_or("");
    outcome.FileLabel = FileNameOf(path);
    return outcome;
}

std::string SaveFileName(const std::string& chosen) {
    std::string upper = chosen;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper.ends_with(".HEX") ? chosen : chosen + ".HEX";
}

SaveOutcome SaveImageAsHex(MemoryImage& image, const SelectedDevice& device, const std::string& chosen,
                           bool writeIdAndFuses) {
    SaveOutcome outcome;
    outcome.FileName = SaveFileName(chosen);
    image.ImageFile = outcome.FileName;
    outcome.LastFolder = FolderOf(outcome.FileName);
    const HexRange range{.FirstWord = 0,
                         .Limit = static_cast<std::int32_t>(
                             std::min<std::uint32_t>(device.Record.LastProgramAddress, MemoryImage::ProgramSize))};
    outcome.Save = SaveHexFile(image, device, outcome.FileName, range, writeIdAndFuses);
    outcome.FileLabel = FileNameOf(outcome.FileName);
    return outcome;
}

} // namespace vexor::image
