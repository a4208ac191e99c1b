#include "catalogue/pic18_write_buffer.h"

#include "catalogue/part_name.h"

#include <array>
#include <utility>

namespace vexor::catalogue {

namespace {

// Part name, write-buffer size in bytes.
// PIC18FXX2/XX8 programming document (DS39576): program memory is written
// through an 8-byte holding buffer (table writes 0..7, then one programming cycle per block).
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 8> kWriteBuffers{{
    {"18F242", 8},
    {"18F252", 8},
    {"18F442", 8},
    {"18F452", 8},
    {"18F248", 8},
    {"18F258", 8},
    {"18F448", 8},
    {"18F458", 8},
}};

} // namespace

std::optional<std::uint16_t> Pic18WriteBufferBytes(std::string_view name) {
    for (const auto& [part, bytes] : kWriteBuffers)
        if (SamePartName(part, name)) return bytes;
    return std::nullopt;
}

} // namespace vexor::catalogue
