#pragma once
// Writing PIC18 program memory (grava18F, the Program command's PIC18 pass).
//
// Single-panel write mode, then one programming cycle per block of the part's write buffer
// (Pic18WriteBufferBytes: 8 bytes, four words, on the FXX2/FXX8 parts): the table pointer is
// set to the block, the block's words but the last are loaded with table writes that
// post-increment, the last with the start-programming table write, and the NOP that follows
// holds CLOCK high for the programming time. The whole program memory 0..LastProgramAddress is
// covered; a block whose words are all FFFFh (erased) is skipped. Nothing is read back: the
// Compare command (Compare18F) verifies.

#include <cstdint>
#include <optional>
#include <string>

#include "operations/session.h"

namespace vexor::operations {

// The device's program block in words (write buffer / 2), or nullopt when the part has no
// usable entry in the write-buffer table.
std::optional<std::uint32_t> Pic18BlockWords(const std::string& deviceName);

// The device is powered up in programming mode by the caller and stays powered. False when
// the part's write-buffer size is unknown: then "No write buffer size is known for NAME" has
// been shown and nothing was sent.
bool grava18F(Session& session);

} // namespace vexor::operations
