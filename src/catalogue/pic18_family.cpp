#include "catalogue/pic18_family.h"

namespace vexor::catalogue {

namespace {

// PIC18FXX2/XX8 flash programming document (DS39576): 8-byte write buffer, P9 1 ms,
// P10 5 us, P11 5 ms; the CAN parts (XX8) have no CCP2MX in CONFIG3H.
constexpr std::array<std::uint8_t, Pic18ConfigBytes> Fxx2Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x01, 0x85,
                                                                   0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};
constexpr std::array<std::uint8_t, Pic18ConfigBytes> Fxx8Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x00, 0x85,
                                                                   0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};

constexpr Pic18Part Parts[] = {
    {"18F242", "DS39576", 8, 256, 0x0480, Fxx2Config}, {"18F252", "DS39576", 8, 256, 0x0400, Fxx2Config},
    {"18F442", "DS39576", 8, 256, 0x04A0, Fxx2Config}, {"18F452", "DS39576", 8, 256, 0x0420, Fxx2Config},
    {"18F248", "DS39576", 8, 256, 0x0800, Fxx8Config}, {"18F258", "DS39576", 8, 256, 0x0840, Fxx8Config},
    {"18F448", "DS39576", 8, 256, 0x0820, Fxx8Config}, {"18F458", "DS39576", 8, 256, 0x0860, Fxx8Config},
};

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

const Pic18Part* FindPic18Part(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const auto& part : Parts)
        if (SameName(part.name, name)) return &part;
    return nullptr;
}

} // namespace vexor::catalogue
