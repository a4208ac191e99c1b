#pragma once
// Size of the program-memory write buffer of PIC18 parts: the number of bytes loaded with
// table writes before each programming cycle. Values come from the parts' flash programming
// documents, kept in the PIC18 part table (pic18_family.h). To add a part, add its row there with the
// buffer size its programming document gives (the "write buffer" or "panel" size in
// bytes); a part missing from the table gives nullopt, so the programming operation can
// refuse it rather than guess.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexor::catalogue {

// name is the device name as listed ("18F452"), compared case-insensitively, without blanks.
std::optional<std::uint16_t> Pic18WriteBufferBytes(std::string_view name);

} // namespace vexor::catalogue
