// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts for the results of the file utilities that have no fixed wording elsewhere, so that every
// caller words them alike. Addresses are upper-case hexadecimal without leading zeros and "h".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/file_overflow.h"

namespace vexor::image {

// Shown when a HEX/OBJ file holds no Intel HEX record at all.
std::string NotIntelHexMessage();

// Shown when a HEX file is refused for a malformed record: "prog.hex was not loaded. Line 17:
// checksum 86h expected, 00h found".
std::string BadRecordMessage(std::string_view fileName, std::string_view fault);

// Shown when a file holds content beyond the part: "The file holds program memory beyond the
// 16F873A, first at 1000h: only the part that fits is programmed". serialEeprom names the
// memory "memory"; refused (an unattended run) tells that nothing is programmed instead.
std::string BeyondPartMessage(const FileOverflow& beyond, std::string_view partName, bool serialEeprom, bool refused);

// Shown after a BIN/TIF load whose file was longer than the buffer.
std::string IgnoredBytesMessage(std::size_t ignoredBytes);

// Status line after a save that wrote some words as their low 16 bits (bytes: a serial
// EEPROM's entries as their low 8 bits).
std::string TruncatedWordsStatus(std::size_t truncatedWords, std::int32_t firstAddress, bool bytes = false);

} // namespace vexor::image
