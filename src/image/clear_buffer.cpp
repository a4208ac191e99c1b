// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/clear_buffer.h"

#include <algorithm>

#include "image/blank_values.h"

namespace vexor::image {

namespace {
constexpr std::size_t ClearBufferLast = 32760; // 0x7FF8, whatever the device size
}

ClearBufferResult ClearBuffer(MemoryImage& image, const catalogue::DeviceRecord& device) {
    const std::int32_t blank = SelectionBlankWord(device);
    std::fill_n(image.ProgramWords.begin(), ClearBufferLast + 1, blank);
    image.DataBytes.fill(0xFF);
    image.Pic18.Data.fill(0xFF);
    return ClearBufferResult{.RefreshDataView = device.LastDataAddress != 0};
}

} // namespace vexor::image
