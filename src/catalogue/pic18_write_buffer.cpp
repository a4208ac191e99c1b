#include "catalogue/pic18_write_buffer.h"

#include "catalogue/pic18_family.h"

namespace vexor::catalogue {

std::optional<std::uint16_t> Pic18WriteBufferBytes(std::string_view name) {
    const Pic18Part* part = FindPic18Part(name);
    if (part == nullptr) return std::nullopt;
    return part->writeBufferBytes;
}

} // namespace vexor::catalogue
