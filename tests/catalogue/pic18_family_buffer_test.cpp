// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/pic18_family.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace vexor::catalogue {
namespace {

// The write buffer of the part's row; nullopt for a part the table does not hold.
std::optional<std::uint16_t> Pic18WriteBufferBytes(std::string_view name) {
    const Pic18Part* part = FindPic18Part(name);
    if (part == nullptr) return std::nullopt;
    return part->writeBufferBytes;
}

TEST(Pic18WriteBuffer, EachFamilysBufferAndNothingForUnknownParts) {
    const std::pair<const char*, std::uint16_t> known[] = {
        {"18F242", 8},  {"18F458", 8},   {"18f452", 8},   {" 18F458 ", 8}, {"18F1320", 8},
        {"18F4320", 8}, {"18F2520", 32}, {"18F4550", 32}, {"18F4620", 64}, {"18F2525", 64},
    };
    for (const auto& [name, bytes] : known) EXPECT_EQ(Pic18WriteBufferBytes(name), std::optional(bytes)) << name;
    for (const char* name : {"16F877A", "", "18F45", "18F8722"}) EXPECT_FALSE(Pic18WriteBufferBytes(name)) << name;
}

} // namespace
} // namespace vexor::catalogue
