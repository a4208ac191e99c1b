// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration word edited through the bit names of the device's configuration family.
// All functions are pure: they take the word and return or change it, nothing is shown.

#include "catalogue/fuse_names.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexor::catalogue {

// Width mask of the configuration word: 0xFFF on the 12-bit core (CoreType 4), else 0x3FFF.
std::uint16_t ConfigMaskFor(std::int16_t coreType);

// The word a device starts with after selection: the mask, AND 0x1FF for configuration
// family 21 (parts whose bits 12-13 hold factory calibration).
std::int32_t InitialConfigWord(std::uint16_t configMask, std::int16_t configFamily);

// Sum of 2^i over the entries equal to name, minus 2^i over the entries equal to "/" + name.
// Positive: plain bits; negative: inverted bits; 0: the device has no such option. Only
// entries 0-14 can be represented in the 16-bit mask (entry 15 is the line's first word).
std::int16_t FuseMask(const FuseNameTable& table, std::string_view name);

// Make the plain bits of mask m 1 (inverted bits 0), or make them 0 (inverted bits 1).
// Clearing is done by AND with configMask minus the bits, as everywhere in the word.
void RaiseBits(std::int32_t& word, std::uint16_t configMask, std::int16_t m);
void LowerBits(std::int32_t& word, std::uint16_t configMask, std::int16_t m);

// The level the plain bits of an on/off option take when it is switched on: WDTE, PWRTE,
// MCLRE, BODEN, MPEEN, LVP are 1; CP0, CP1, BKB, CPD are 0. nullopt for other names.
std::optional<int> OptionOnValue(std::string_view name);

// The write-protection display ("WRT") shows ON when its bits hold level 0; it has no buttons.
inline constexpr int WriteProtectOnValue = 0;

// ON or OFF button of the option name. Returns false (word unchanged) when the device has no
// such option or the name is not one of the ten on/off options (WRT is a display only).
bool SetOption(std::int32_t& word, std::uint16_t configMask, const FuseNameTable& table, std::string_view name,
               bool on);

// Whether the option's bits hold its ON level: for bits whose ON level is 1 all of them are
// 1; for bits whose ON level is 0 at least one is 0. Inverted bits take the opposite level.
bool OptionHoldsOn(std::int32_t word, std::int16_t m, int onValue);

// Brown-out voltage buttons "2.5", "2.7", "4.2", "4.5".
enum class BrownOutLevel { V25, V27, V42, V45 };

// Applies the button's action to "BORV0", then to "BORV1" (2.5: 1-1, 2.7: 1-0, 4.2: 0-1,
// 4.5: 0-0, BORV1 first).
void SetBrownOut(std::int32_t& word, std::uint16_t configMask, const FuseNameTable& table, BrownOutLevel level);

// The caption of the configuration-word panel: " Fuse=" and the word in upper-case hex.
std::string FuseCaption(std::int32_t word);
// What follows it for a part with a second configuration word: " 2008h=" (or the address
// given) and that word.
std::string SecondFuseCaption(std::int32_t word, std::uint32_t address = 0x2008);

} // namespace vexor::catalogue
