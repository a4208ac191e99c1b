// SPDX-License-Identifier: GPL-3.0-or-later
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

// The checksum of what the last serialized part was programmed with: the image with the serial
// table as ProgrammedSerialWords holds it (after a success the image has moved on to the next
// part's number). ChecksumText when no part took a number.
std::string ProgrammedChecksumText(const Context& context);

// lblChecksum from the image as it is now.
void ShowChecksum(Context& context);

} // namespace vexor::session
