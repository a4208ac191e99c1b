// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// LoadProgramFile: fills the memory image from an Intel HEX (also .OBJ), .BIN or .TIF file,
// routing every record by the selected device. Shows nothing itself: the result tells the caller
// which message to show ("file not found", "Configuration missing", ...).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "image/file_overflow.h"
#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image {

struct LoadOptions {
    // true: do not blank the image first and do not check for configuration data (calibration load).
    bool KeepImage = false;
    // Called with 0..100 while a HEX file for a device larger than 32767 words is read.
    std::function<void(int percent)> Progress;
};

// The largest program file read. The largest image (65536 program words, the data EEPROM, the ID
// and configuration words) as Intel HEX with one byte per record and a comment on every line
// stays well below it; anything larger is no program file and is refused before it is read.
inline constexpr std::size_t LargestProgramFile = 16u * 1024u * 1024u;

// Every status but Loaded leaves the image as it was.
enum class LoadStatus {
    Loaded,
    NotFound,    // the file could not be opened, or is no regular file of at most LargestProgramFile
                 // bytes: "file not found" / "Arquivo não encontrado"
    NotIntelHex, // a HEX/OBJ name, but not a single line of the file opens an Intel HEX record
    BadRecord,   // a record of the HEX file is malformed (Fault says which and how)
};

struct LoadResult {
    LoadStatus Status = LoadStatus::Loaded;
    // The file carried no configuration data; ConfigWord has been set to 0x3FFF. The caller shows
    // "This file has no configuration bits, please set the fuses" titled "Configuration missing".
    bool ConfigMissing = false;
    // The HEX file ended without an end record (the load ended quietly at the end of the file).
    bool EndRecordMissing = false;
    // BIN/TIF bytes beyond the last ProgramWords entry, not loaded; non-zero deserves a warning.
    std::size_t IgnoredBinaryBytes = 0;
    // For NotFound: why a file that exists was refused ("NAME is a directory, not a regular
    // file"); empty when there is no such file. For BadRecord: the first bad record's line and
    // fault ("Line 17: checksum 86h expected, 00h found").
    std::string Problem;
    // Content beyond the part's program memory or data EEPROM, which was not loaded into it.
    std::optional<FileOverflow> Beyond;
};

// A loaded file replaces the whole image: unless KeepImage, program memory (up to the blanking
// limit), the data EEPROM, the ID words, the configuration and the PIC18 memories are set to
// the blank values first; ConfigWord is set to the reader's BlankWord in every load. A file
// that is not loaded (any status but Loaded) changes nothing.
LoadResult LoadProgramFile(MemoryImage& image, const SelectedDevice& device, const std::string& fileName,
                           const LoadOptions& options = {});

// The same, from bytes already in memory; fileName only chooses the format by its last three
// characters ("BIN", "TIF", anything else Intel HEX). Never fails with NotFound.
LoadResult LoadProgramBytes(MemoryImage& image, const SelectedDevice& device, std::string_view fileName,
                            std::string_view bytes, const LoadOptions& options = {});

} // namespace vexor::image
