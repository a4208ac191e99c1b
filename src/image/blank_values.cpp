// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/blank_values.h"

#include <algorithm>

#include "image/device_name_rules.h"
#include "image/memory_image.h"

namespace vexor::image {

std::int32_t SelectionBlankWord(const catalogue::DeviceRecord& device) {
    if (device.CoreType == catalogue::CoreEeprom) return BlankByte;
    if (catalogue::IsTwelveBit(device.CoreType)) return Blank12;
    if (device.CoreType == catalogue::CorePic18) return Blank16;
    return Blank14;
}

std::int32_t SelectionBlankId(const catalogue::DeviceRecord& device) {
    return catalogue::IsTwelveBit(device.CoreType) ? 0xF : SelectionBlankWord(device);
}

std::int32_t ReaderBlankWord(std::string_view deviceName, const catalogue::DeviceRecord& device) {
    std::int32_t blank = Blank14;
    if (device.CoreType == catalogue::CoreBaseline || NameBegins(deviceName, "12C5") ||
        NameBegins(deviceName, "12CE5") || NameIs(deviceName, "16C505"))
        blank = Blank12;
    if (NameBegins(deviceName, "18F")) blank = Blank16;
    if (NameBegins(deviceName, "24")) blank = BlankByte;
    return blank;
}

std::uint32_t ReaderBlankingLimit(std::string_view deviceName, const catalogue::DeviceRecord& device) {
    std::uint32_t limit = NameIs(deviceName, "14000") ? 4030u : device.LastProgramAddress;
    if (device.CoreType == catalogue::CoreBaseline) limit += 4;
    return std::min<std::uint32_t>(limit, MemoryImage::ProgramSize - 1);
}

} // namespace vexor::image
