// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/checksum_view.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "image/program_checksum.h"

namespace vexor::session {

std::string ChecksumText(const Context& c) {
    const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
    const auto checksum = image::ProgramChecksum(c.MemoryImage, device, c.FuseNameTable);
    if (!checksum) return {};
    char text[8];
    std::snprintf(text, sizeof text, "%04Xh", static_cast<unsigned>(*checksum));
    return text;
}

std::string ProgrammedChecksumText(const Context& c) {
    const auto& table = c.ProgrammedSerialWords;
    if (!c.GivenSerialNumber || table.empty()) return ChecksumText(c);
    auto image = std::make_unique<image::MemoryImage>(c.MemoryImage);
    const auto start = static_cast<std::size_t>(std::max<std::int16_t>(c.sqtp.SerialStart, 0));
    for (std::size_t i = 0; i < table.size() && start + i < image->ProgramWords.size(); ++i)
        image->ProgramWords[start + i] = table[i];
    const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
    const auto checksum = image::ProgramChecksum(*image, device, c.FuseNameTable);
    if (!checksum) return {};
    char text[8];
    std::snprintf(text, sizeof text, "%04Xh", static_cast<unsigned>(*checksum));
    return text;
}

void ShowChecksum(Context& c) {
    const std::string text = ChecksumText(c);
    c.window.lblChecksum.caption = text.empty() ? std::string() : "Checksum " + text;
}

} // namespace vexor::session
