// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/calibration_file.h"

namespace vexor::image {

SaveResult SaveCalibrationData(const MemoryImage& image, const SelectedDevice& device, const std::string& fileName) {
    return SaveHexFile(image, device, fileName, HexRange{.FirstWord = CalibrationFirstWord, .Limit = CalibrationLimit},
                       false);
}

LoadResult LoadCalibrationData(MemoryImage& image, const SelectedDevice& device, const std::string& fileName) {
    return LoadProgramFile(image, device, fileName, LoadOptions{.KeepImage = true, .Progress = {}});
}

} // namespace vexor::image
