// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files of the program: lines ended by CR LF, written whole to a temporary file in the
// same folder and renamed over the old file, so that a crash mid-write loses nothing.

#include <string>
#include <vector>

namespace vexor::session {

// Returns an empty string on success, otherwise why the file could not be written (the old
// file is then untouched).
std::string WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

} // namespace vexor::session
