#include "sim/pic18_parts.h"

#include <algorithm>
#include <cctype>

namespace vexor::sim {

namespace {

// CONFIG1L..CONFIG7H. The 18FXX2 parts have CCP2MX in CONFIG3H, the CAN parts (18FXX8) have
// nothing there. On the 16 KB parts CP3:CP2, WRT3:WRT2 and EBTR3:EBTR2 are unused but are to be
// kept set, so they behave as implemented bits that stay 1.
constexpr std::array<std::uint8_t, kPic18ConfigBytes> kFxx2Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x01, 0x85,
                                                                     0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};
constexpr std::array<std::uint8_t, kPic18ConfigBytes> kFxx8Config = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x00, 0x85,
                                                                     0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};

constexpr std::uint8_t kRevision = 0x07;

// DEVID2 and DEVID1<7:5> from the programming document's device ID table.
constexpr std::array<Pic18Part, 8> kParts = {{
    {"18F242", 28, 0x4000, 256, 0x04, 0x80, kRevision, 8, kFxx2Config, kFxx2Config},
    {"18F252", 28, 0x8000, 256, 0x04, 0x00, kRevision, 8, kFxx2Config, kFxx2Config},
    {"18F442", 40, 0x4000, 256, 0x04, 0xA0, kRevision, 8, kFxx2Config, kFxx2Config},
    {"18F452", 40, 0x8000, 256, 0x04, 0x20, kRevision, 8, kFxx2Config, kFxx2Config},
    {"18F248", 28, 0x4000, 256, 0x08, 0x00, kRevision, 8, kFxx8Config, kFxx8Config},
    {"18F258", 28, 0x8000, 256, 0x08, 0x40, kRevision, 8, kFxx8Config, kFxx8Config},
    {"18F448", 40, 0x4000, 256, 0x08, 0x20, kRevision, 8, kFxx8Config, kFxx8Config},
    {"18F458", 40, 0x8000, 256, 0x08, 0x60, kRevision, 8, kFxx8Config, kFxx8Config},
}};

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::span<const Pic18Part> pic18Parts() {
    return kParts;
}

const Pic18Part* findPic18Part(std::string_view name) {
    for (const Pic18Part& p : kParts)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

} // namespace vexor::sim
