// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device IDs the parts answer with in programming mode: the 14-bit flash parts in the word
// at configuration address 2006h (8006h on the enhanced mid-range, six increments after Load
// Configuration all the same), the PIC18 parts in DEVID2:DEVID1 at 3FFFFFh:3FFFFEh. The bits
// of the mask name the part; the others (the low five) are its silicon revision and are ignored.
// One row per part, each naming the programming document its ID is taken from. A part without a
// row (the OTP parts, the 16F84) has no ID and is not checked.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vexor::catalogue {

enum class IdFamily : std::uint8_t {
    Pic14, // 14-bit word at 2006h (8006h on the enhanced mid-range)
    Pic18, // DEVID2:DEVID1 at 3FFFFEh
};

struct DeviceIdRow {
    std::string_view name; // the catalogue name without "PIC" ("16F877")
    IdFamily family;
    std::uint16_t id;          // the ID with its revision bits clear
    std::uint16_t mask;        // the bits that name the part
    std::string_view document; // the maker's programming document
};

// Every row, in table order.
std::span<const DeviceIdRow> DeviceIdRows();

// The row of a part by its catalogue name (case-insensitive, blanks around it ignored);
// nullopt for a part without an ID.
std::optional<DeviceIdRow> FindDeviceId(std::string_view name);

// The part of this family whose ID the word read from a chip carries (revision bits ignored);
// nullopt when no part of the table answers so.
std::optional<DeviceIdRow> PartAnsweringWith(IdFamily family, std::uint16_t word);

} // namespace vexor::catalogue
