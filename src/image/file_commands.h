// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image side of the Open and Save commands: what happens between the file dialog and the
// messages, labels and settings rewrite, which the window does with the values returned here.

#include <optional>
#include <string>

#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"

namespace vexor::image {

struct OpenOutcome {
    LoadResult Load;
    std::optional<std::string> LastFolder; // new LastFolder when the path had a folder
    std::string FileLabel;                 // for lblArq; empty when the file was not loaded
};

// Open command after the dialog: load with KeepImage false; when the file was loaded, ImageFile =
// path and ImageFileTime = its modification time. A file that was not loaded changes nothing.
OpenOutcome OpenProgramFile(MemoryImage& image, const SelectedDevice& device, const std::string& path,
                            const LoadOptions& options = {});

// The name the Save command writes: ".HEX" appended unless it ends so (compared in upper case).
std::string SaveFileName(const std::string& chosen);

struct SaveOutcome {
    SaveResult Save;
    std::string FileName;                  // the name written (with ".HEX")
    std::optional<std::string> LastFolder; // new LastFolder when the path had a folder
    std::string FileLabel;                 // for lblArq
};

// Save command after the dialog: ImageFile = SaveFileName(chosen), then SaveHexFile of words
// 0 .. last program address - 1. ImageFileTime is not changed.
SaveOutcome SaveImageAsHex(MemoryImage& image, const SelectedDevice& device, const std::string& chosen,
                           bool writeIdAndFuses);

} // namespace vexor::image
