// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each part's programming document computes its program-memory checksum (the number a
// production line compares a part and its file with), one row per 12- and 14-bit part, each
// naming its document and table. The PIC18 parts take theirs from their programming row
// (catalogue/pic18_family.h): the configuration masks and the document.
//
// With code protection off the checksum is the 16-bit sum of program memory from 0 to
// summedLast (a factory calibration word at the last address is left out where the document
// leaves it out), the configuration word AND configMask, plus configAdd, plus the second
// configuration word AND config2Mask. With code protection on, the words that protection hides
// drop out of the sum (on the oldest EPROM parts, which read protected words scrambled, they
// count as the document's XNOR of their high and low seven bits instead), the masked
// configuration word (plus protectedAdd) stays, and SUM_ID is added: the four ID words' low
// nibbles as one 16-bit value, ID0 the most significant (on the enhanced mid-range, their sum).
//
// CP1:CP0 are the bits the catalogue names CP1 and CP0 (all copies 1: off). The documents give
// the words still summed for the two partial settings: halfLast for 10 and quarterLast for 01.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexor::catalogue {

inline constexpr std::int16_t ProtectedAll = -1; // the setting protects the whole memory
inline constexpr std::int16_t Unprotected = -2;  // the setting protects nothing on this part

struct ChecksumRule {
    std::string_view name;     // "16F877A"
    std::string_view document; // "DS39589B Table 5-1"
    std::uint16_t summedLast = 0;
    std::uint16_t configMask = 0x3FFF;
    std::uint16_t configAdd = 0;
    std::uint16_t config2Mask = 0; // 2008h; 0: no second word in the sum
    std::int16_t halfLast = ProtectedAll;
    std::int16_t quarterLast = ProtectedAll;
    std::int16_t readableLast = -1; // words that read back normally whatever the protection
    std::uint16_t protectedAdd = 0;
    bool scrambled = false; // protected words sum as XNOR7, and SUM_ID is not added
    // The enhanced mid-range adds the four ID nibbles one by one (DS41390A and DS41360A
    // 7.4.2) where the older documents' SUM_ID puts them side by side.
    bool idNibblesAdded = false;
};

// The row of a part by its catalogue name ("16F877A", "PIC16F877A", case and blanks ignored);
// nullopt for a part whose document is not at hand or gives no checksum.
std::optional<ChecksumRule> FindChecksumRule(std::string_view name);

} // namespace vexor::catalogue
