#pragma once
// Replacing a file's contents so that a crash mid-write never leaves it half written.

#include <string>
#include <string_view>

namespace vexor::image {

// Writes contents to a new temporary file in the folder of path, flushes it to the disk, renames
// it over path and flushes the folder, so that a crash or power loss at any moment leaves the old
// or the new contents. Returns an empty string on success, otherwise the reason (the old file is
// untouched).
std::string ReplaceFileContents(const std::string& path, std::string_view contents);

} // namespace vexor::image
