// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Intel HEX text taken apart record by record, strictly: every record is checked (its colon,
// hexadecimal digits only, its length against its byte count, its checksum, its type) and the
// first bad one refuses the whole text, with its line number and what is wrong. A text that is
// accepted gives its data bytes at their absolute byte addresses, in the order of the file.
//
// Lines end in CR LF, LF or CR. Blanks and tabs around a record and empty lines are allowed; a
// UTF-8 byte-order mark may open the text. Type 00 is data; 01 ends the file (whatever follows
// it is not read; a text without it ends at its end); 02 sets the segment base (value x 16: the
// offset then wraps within its 64 KB, as the format defines); 04 sets the linear base (value x
// 10000h); 03 and 05 (start addresses) are accepted and mean nothing to a device image.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::image {

// One data record's bytes (after a segment wrap, each part of it): Size bytes from
// HexRecords::Bytes[Offset] on, at byte addresses Address, Address + 1, ...
struct HexRun {
    std::uint64_t Address = 0;
    std::uint32_t Offset = 0;
    std::uint32_t Size = 0;
    // The record's first byte address (the same for both parts of a wrapped record).
    std::uint64_t RecordAddress = 0;
};

struct HexRecords {
    // Not a single line that opens with ':' (an empty file, a text or binary file of another
    // kind). Such a text is no Intel HEX file at all rather than a bad one.
    bool NoRecord = true;
    // The first bad record, "Line 17: checksum 86h expected, 00h found"; empty when the text
    // was accepted.
    std::string Fault;
    bool EndRecordMissing = false;
    std::vector<HexRun> Runs;
    std::vector<std::uint8_t> Bytes;

    bool Accepted() const { return !NoRecord && Fault.empty(); }
};

HexRecords ParseIntelHex(std::string_view text);

} // namespace vexor::image
