// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file the user or another program handed in. Only a regular file of at most the
// given size is read: a directory, a FIFO, a device (/dev/zero never ends) or an oversized
// file is refused before a byte of it is read, and nothing here can block or throw.

#include <cstddef>
#include <string>

namespace vexor::files {

enum class InputStatus {
    Read,
    Missing,    // no such file
    NotRegular, // a directory, FIFO, device or socket
    TooLarge,   // larger than the caller takes
    Unreadable, // it exists but cannot be opened or read
};

struct InputFile {
    InputStatus status = InputStatus::Missing;
    std::string contents; // for Read
    std::string why;      // what the file is, or the system's reason
};

// Checks the file first (stat), opens it without blocking (a FIFO with no writer cannot hold
// the program), checks the open file again, and reads at most maxBytes.
InputFile ReadInputFile(const std::string& path, std::size_t maxBytes);

// "NAME is a directory", "NAME is larger than N bytes" and the like; empty for Read.
std::string InputProblem(const std::string& path, const InputFile& file);

} // namespace vexor::files
