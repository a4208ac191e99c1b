// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calibration files (*.CAL): Intel HEX of the calibration area, word addresses 4032..4095.

#include <string>

#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"

namespace vexor::image {

inline constexpr std::uint16_t CalibrationFirstWord = 4032;
inline constexpr std::int32_t CalibrationLimit = 4096;

// Writes words 4032..4095 (and the data-EEPROM section on the parts that have one), no ID or
// configuration records, no question. The name is used as given; ImageFile is not changed.
SaveResult SaveCalibrationData(const MemoryImage& image, const SelectedDevice& device, const std::string& fileName);

// Lays the file over the image without blanking it (KeepImage). ImageFile is not changed.
LoadResult LoadCalibrationData(MemoryImage& image, const SelectedDevice& device, const std::string& fileName);

} // namespace vexor::image
