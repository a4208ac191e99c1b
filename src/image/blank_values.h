// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Blank (erased) values of the memory image. The device-selection rule and the program-file
// reader's rule differ; both are kept as they are.

#include <cstdint>
#include <string_view>

#include "catalogue/device_record.h"

namespace vexor::image {

inline constexpr std::int32_t BlankByte = 0xFF;
inline constexpr std::int32_t Blank12 = 0xFFF;
inline constexpr std::int32_t Blank14 = 0x3FFF;
// PIC18 program words: the erased flash word. With 0x3FFF there, programming would write that
// (a real instruction) into every word the file leaves out.
inline constexpr std::int32_t Blank16 = 0xFFFF;

// Device selection and Clear Buffer: core type 5 gives 0xFF, the 12-bit cores 4 and 11 0xFFF, core type 7
// (PIC18) 0xFFFF, any other 0x3FFF.
std::int32_t SelectionBlankWord(const catalogue::DeviceRecord& device);

// ID words after device selection: 0xF on the 12-bit cores (4 and 11), otherwise SelectionBlankWord.
std::int32_t SelectionBlankId(const catalogue::DeviceRecord& device);

// The program-file reader: 0xFFF on core type 11 and for the core-4 names beginning "12C5" or
// "12CE5" or equal to "16C505" (other core-4 names keep 0x3FFF), 0xFFFF for names beginning
// "18F", otherwise 0x3FFF; then 0xFF for names beginning "24".
std::int32_t ReaderBlankWord(std::string_view deviceName, const catalogue::DeviceRecord& device);

// Last ProgramWords entry the reader blanks: the device's last program address, or 4030 for the
// "14000" (its calibration area 4032..4095 survives a load); on core type 11 the four ID words
// after program memory too, so that a file without IDs leaves none of an earlier file's.
// Never beyond ProgramWords.
std::uint32_t ReaderBlankingLimit(std::string_view deviceName, const catalogue::DeviceRecord& device);

} // namespace vexor::image
