#pragma once
// The image's program-memory checksum (image/program_checksum.h) for the window, the quiet
// run's output and the production record. The label lblChecksum beside the file label shows
// "Checksum 1A2Bh", or nothing for a device whose document gives no checksum; it follows every
// change of the program words, the configuration and the ID words.

#include <string>

#include "session/context.h"

namespace vexor::session {

// "1A2Bh"; empty when the device has no checksum.
std::string ChecksumText(const Context& context);

// lblChecksum from the image as it is now.
void ShowChecksum(Context& context);

} // namespace vexor::session
