// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Appending one line to a text file that several copies of the program share (a production
// record): the file is locked while the line goes in, the line is written whole in one write at
// the end of the file, and a file that is new (empty) gets its header line first, under the
// same lock, so that two stations starting together never write two headers.

#include <chrono>
#include <string>
#include <string_view>

namespace vexor::files {

// Appends line (which carries its own line end) to path, creating the file when it does not
// exist, with header in front of it when the file is empty. A path that names no regular file
// (a folder, a FIFO, a device) is refused. The line is on the disk (fsync) before this returns.
// Another copy holding the file longer than patience makes it fail. Returns an empty string on
// success, otherwise the reason; nothing of the line is then in the file.
std::string AppendLine(const std::string& path, std::string_view header, std::string_view line,
                       std::chrono::milliseconds patience = std::chrono::milliseconds(10000));

} // namespace vexor::files
