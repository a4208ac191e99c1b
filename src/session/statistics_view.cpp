// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/statistics_view.h"

#include "image/buffer_view_lines.h"

static_assert(vexor::image::MemoryImage::CycleSize > vexor::session::LastCountedAddress);

namespace vexor::session {

std::vector<std::string> StatisticsLines(const image::MemoryImage& image, std::uint32_t lastProgramAddress) {
    std::uint32_t n = lastProgramAddress == 0 ? 511 : lastProgramAddress;
    const bool beyond = n > LastCountedAddress;
    if (beyond) n = LastCountedAddress;
    std::vector<std::string> lines;
    lines.reserve(n / 8 + 2);
    for (std::uint32_t a = 0; a <= n; a += 8) {
        std::string line = image::PaddedHex(a, 4) + ": ";
        for (std::uint32_t i = a; i < a + 8; ++i) {
            const auto count = static_cast<std::uint16_t>(image.CycleTable[i]);
            line += image::PaddedHex(count, 4) + " ";
        }
        lines.push_back(std::move(line));
    }
    if (beyond) lines.emplace_back(UncountedAddressesLine);
    return lines;
}

void ShowCycleCounts(Context& c) {
    c.window.MList1.assign(StatisticsLines(c.MemoryImage, c.DeviceRecord.LastProgramAddress));
}

} // namespace vexor::session
