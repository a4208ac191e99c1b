// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Path pieces the file commands show or remember. Both '/' and '\' separate folders.

#include <optional>
#include <string>
#include <string_view>

namespace vexor::image {

// The text before the last separator, or nothing when the path has none.
std::optional<std::string> FolderOf(std::string_view path);

// The text after the last separator (the whole path when there is none).
std::string FileNameOf(std::string_view path);

// The file's modification date and time as text (nanosecond resolution, so that a rewrite within
// the same second is seen as a change); nothing when the file does not exist.
std::optional<std::string> FileTimeText(const std::string& path);

} // namespace vexor::image
