#include "catalogue/pic18_write_buffer.h"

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

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::optional<std::uint16_t> Pic18WriteBufferBytes(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const auto& [part, bytes] : kWriteBuffers)
        if (SameName(part, name)) return bytes;
    return std::nullopt;
}

} // namespace vexor::catalogue
