// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated chip's memory kept in an Intel HEX file (--chip-file): read into the chip at
// start, written back after every device operation, in the family's standard layout. The
// simulator has its own small reader and writer so that it stays independent of the
// program's file code it is used to test.

#include <iosfwd>
#include <string>

#include "sim/chip.h"

namespace vexor::sim {

// Reads Intel HEX records (data, end of file, extended segment and linear addresses) into
// bytes. A malformed line, a bad checksum or a missing end record gives false and a message
// naming the line; bytes then holds what was read before it.
bool readIntelHex(std::istream& in, ByteMap& bytes, std::string& error);
// Writes bytes as Intel HEX: 16 data bytes a record at most, extended linear address records
// where the upper address changes, CR LF line ends, an end record.
void writeIntelHex(std::ostream& out, const ByteMap& bytes);

// The chip's memory becomes the file's contents (blank where the file has nothing). A file that
// is no regular file of sane size (a directory, a FIFO, a device) is refused unread.
bool loadChipFile(const std::string& path, Chip& chip, std::string& error);
// Writes the chip's memory through a temporary file renamed over the old one (see
// files::ReplaceFileContents: links followed, read-only files refused, nothing left on failure).
bool saveChipFile(const std::string& path, const Chip& chip, std::string& error);

} // namespace vexor::sim
