// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SaveHexFile: writes a range of the memory image as Intel HEX (records of up to eight words,
// upper-case digits, CR LF; a serial EEPROM's image one byte per EEPROM byte at its own
// address, 16 bytes to a record, a whole-image save covering the whole part), the data-EEPROM section of the parts that
// have one, the ID and configuration records on request (on the 12-bit parts at their own addresses: the ID words after
// program memory, the configuration word at word 0xFFF), on a whole-image save of a PIC18 part its ID locations
// (200000h), known configuration bytes (300000h) and data EEPROM (F00000h) under extended linear addresses, and the end
// record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image {

struct HexRange {
    std::uint16_t FirstWord = 0; // 0 for a whole-image save
    std::int32_t Limit = 0;      // words FirstWord .. Limit - 1 are written
};

// Whether a save of this range asks "Save ID and FUSES information?" (a whole-image save of
// anything but a serial EEPROM, a PIC18 part (whose areas are always saved at their own
// addresses) or a device whose program memory covers 0x4000).
bool SaveOffersIdRecords(const SelectedDevice& device, const HexRange& range);

struct HexText {
    std::string Text;
    // Words wider than 16 bits were written as their low 16 bits (a serial EEPROM's entries
    // wider than 8 bits as their low 8 bits: TruncatedToBytes).
    std::size_t TruncatedWords = 0;
    std::int32_t FirstTruncatedAddress = -1; // word address of the first one
    bool TruncatedToBytes = false;
};

// The file contents. writeIdAndFuses is the answer to the ID question; it is ignored when
// SaveOffersIdRecords is false.
HexText FormatHexFile(const MemoryImage& image, const SelectedDevice& device, const HexRange& range,
                      bool writeIdAndFuses);

enum class SaveStatus { Saved, CannotWrite };

struct SaveResult {
    SaveStatus Status = SaveStatus::Saved;
    std::string Error; // why the file could not be written
    std::size_t TruncatedWords = 0;
    std::int32_t FirstTruncatedAddress = -1;
    bool TruncatedToBytes = false;
};

// Writes FormatHexFile's text to fileName (through a temporary file in the same folder, renamed
// over the old file). Changes nothing in the image.
SaveResult SaveHexFile(const MemoryImage& image, const SelectedDevice& device, const std::string& fileName,
                       const HexRange& range, bool writeIdAndFuses);

} // namespace vexor::image
