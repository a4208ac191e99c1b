// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file's contents so that a crash mid-write never leaves it half written, and a
// failed write is never taken for a good one.

#include <string>
#include <string_view>

namespace vexor::files {

// Writes contents to a new temporary file beside the file, flushes it to the disk, renames it
// over the file and flushes the folder, so that a crash or power loss at any moment leaves the
// old or the new contents. A symbolic link is followed: the file it names is replaced and the
// link stays. A file that is read-only, or that is no regular file, is refused. SIGINT, SIGTERM,
// SIGHUP and SIGQUIT wait until the temporary file is renamed or removed, so no temporary file is
// left behind by them; temporaries left by a writer that was killed are removed by the next
// write of the same file (and by RemoveStaleTemporaries). Returns an empty string on success,
// otherwise the reason (the old file is then untouched and no temporary file remains).
std::string ReplaceFileContents(const std::string& path, std::string_view contents);

// Removes the temporaries in folder that a replacement of one of its files left behind and
// whose writing process has ended. Other files are never touched.
void RemoveStaleTemporaries(const std::string& folder);

// Whether name (a file name without folder) has the form of this program's temporaries.
bool IsTemporaryName(std::string_view name);

} // namespace vexor::files
