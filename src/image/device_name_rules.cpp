// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/device_name_rules.h"

namespace vexor::image {

std::string_view TrimBlanks(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

bool NameBegins(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix);
}

bool NameIs(std::string_view name, std::string_view whole) {
    return TrimBlanks(name) == whole;
}

bool HasDataEepromSection(std::string_view name) {
    return NameIs(name, "16F628") || NameBegins(name, "16F8") || NameBegins(name, "16C8");
}

// The 512-word parts (12C508, 12C508A, 12CE518) keep their ID words at 0x200, the 1024-word
// parts (12C509, 12C509A, 12CE519, 16C505) at 0x400. The names 12CE509 and 12C518 name no real
// part but keep their old places.
int TwelveBitIdAddress(std::string_view name, const catalogue::DeviceRecord& device) {
    if (device.CoreType == catalogue::CoreBaseline) return static_cast<int>(device.LastProgramAddress) + 1;
    for (std::string_view prefix : {"12C508", "12CE509", "12CE518"})
        if (NameBegins(name, prefix)) return 0x200;
    for (std::string_view prefix : {"12C509", "12C518", "12CE519", "16C505"})
        if (NameBegins(name, prefix)) return 0x400;
    return -1;
}

bool TwelveBitConfigInFile(std::string_view name, const catalogue::DeviceRecord& device) {
    return device.CoreType == catalogue::CoreBaseline || NameBegins(name, "12C5") || NameBegins(name, "12CE5") ||
           NameBegins(name, "16C505");
}

} // namespace vexor::image
