#include "session/checksum_view.h"

#include <cstdio>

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

void ShowChecksum(Context& c) {
    const std::string text = ChecksumText(c);
    c.window.lblChecksum.caption = text.empty() ? std::string() : "Checksum " + text;
}

} // namespace vexor::session
