#pragma once
// Texts for the results of the file utilities that have no fixed wording elsewhere, so that every
// caller words them alike. Addresses are upper-case hexadecimal without leading zeros and "h".

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexor::image {

// Shown when a HEX/OBJ file holds no Intel HEX record at all.
std::string NotIntelHexMessage();

// Shown after a BIN/TIF load whose file was longer than the buffer.
std::string IgnoredBytesMessage(std::size_t ignoredBytes);

// Status line after a save that wrote some words as their low 16 bits.
std::string TruncatedWordsStatus(std::size_t truncatedWords, std::int32_t firstAddress);

} // namespace vexor::image
