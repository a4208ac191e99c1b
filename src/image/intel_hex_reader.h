// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Intel HEX part of the program-file reader: lays the bytes of accepted records
// (intel_hex_records.h) into the memory image at their byte addresses, by the selected device.
// Words are made of their bytes, low byte first; a word of which the file gives one byte keeps
// its other byte as the image holds it (the blank value, as the image is blanked before a
// load). Each memory is taken from its own byte range:
//
//   serial EEPROM   byte A is ProgramWords[A] (the earlier word form: eeprom_file_form.h)
//   PIC18           program memory below 200000h, ID locations 200000h-200007h,
//                   configuration bytes 300000h-30000Dh, data EEPROM from F00000h
//   12/14-bit       program memory below 4000h (word = byte address / 2), ID words
//                   4000h-4007h, configuration word 400Eh (and a second one at 4010h), data
//                   EEPROM from 4200h (data byte d is the low byte of the word at 4200h + 2d);
//                   the 12-bit parts also keep their configuration word at word 0FFFh and
//                   their ID words after program memory
//   enhanced        (CoreType 13) program memory below 10000h, user IDs 10000h-10007h,
//   mid-range       configuration words 1000Eh and 10010h (14 bits kept), data EEPROM from
//                   1E000h (data byte d is the low byte of the word at 1E000h + 2d)
//
// Bytes at other addresses belong to no memory and are dropped. Content beyond the part's
// program memory or data EEPROM (bytes other than blank there) is noted.

#include <cstdint>
#include <functional>
#include <optional>

#include "image/file_overflow.h"
#include "image/intel_hex_records.h"
#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image {

// The PIC18 layout: every PIC18 part (CoreType 7) and any other part but a serial EEPROM with
// a last program address above 0x2000.
bool TakesPic18Route(const SelectedDevice& device);

// blankingLimit chooses whether progress is reported (only above 32767).
std::optional<FileOverflow> PlaceIntelHex(MemoryImage& image, const SelectedDevice& device, const HexRecords& records,
                                          std::uint32_t blankingLimit, const std::function<void(int)>& progress);

} // namespace vexor::image
