// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/config_word.h"

#include "catalogue/device_record.h"
#include "catalogue/id_box.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace vexor::catalogue {

std::uint16_t ConfigMaskFor(std::int16_t coreType) {
    return IsTwelveBit(coreType) ? 0xFFF : 0x3FFF;
}

std::int32_t InitialConfigWord(std::uint16_t configMask, std::int16_t configFamily) {
    return configFamily == 21 ? (configMask & 0x1FF) : configMask;
}

std::int16_t FuseMask(const FuseNameTable& table, std::string_view name) {
    std::string negated = "/";
    negated.append(name);
    std::int32_t m = 0;
    for (std::size_t i = 0; i <= 14; ++i) {
        if (table[i] == name) m += std::int32_t{1} << i;
        if (table[i] == negated) m -= std::int32_t{1} << i;
    }
    return static_cast<std::int16_t>(m);
}

namespace {

std::int32_t Magnitude(std::int16_t m) {
    return std::abs(static_cast<std::int32_t>(m));
}

} // namespace

void RaiseBits(std::int32_t& word, std::uint16_t configMask, std::int16_t m) {
    if (m > 0)
        word |= m;
    else if (m < 0)
        word &= static_cast<std::int32_t>(configMask) - Magnitude(m);
}

void LowerBits(std::int32_t& word, std::uint16_t configMask, std::int16_t m) {
    if (m > 0)
        word &= static_cast<std::int32_t>(configMask) - m;
    else if (m < 0)
        word |= Magnitude(m);
}

std::optional<int> OptionOnValue(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 10> kOnValues{{
        {"WDTE", 1},
        {"PWRTE", 1},
        {"MCLRE", 1},
        {"CP0", 0},
        {"CP1", 0},
        {"BODEN", 1},
        {"MPEEN", 1},
        {"BKB", 0},
        {"CPD", 0},
        {"LVP", 1},
    }};
    for (const auto& [option, value] : kOnValues)
        if (option == name) return value;
    return std::nullopt;
}

bool SetOption(std::int32_t& word, std::uint16_t configMask, const FuseNameTable& table, std::string_view name,
               bool on) {
    const auto onValue = OptionOnValue(name);
    if (!onValue) return false;
    const std::int16_t m = FuseMask(table, name);
    if (m == 0) return false;
    const bool raise = on == (*onValue == 1);
    if (raise)
        RaiseBits(word, configMask, m);
    else
        LowerBits(word, configMask, m);
    return true;
}

bool OptionHoldsOn(std::int32_t word, std::int16_t m, int onValue) {
    if (m == 0) return false;
    const std::int32_t bits = Magnitude(m);
    // The ON level of these bits: plain bits take the option's value, inverted the opposite.
    const int level = m > 0 ? onValue : 1 - onValue;
    if (level == 1) return (word & bits) == bits;
    return (word & bits) != bits;
}

void SetBrownOut(std::int32_t& word, std::uint16_t configMask, const FuseNameTable& table, BrownOutLevel level) {
    const bool borv1 = level == BrownOutLevel::V25 || level == BrownOutLevel::V27;
    const bool borv0 = level == BrownOutLevel::V25 || level == BrownOutLevel::V42;
    const std::int16_t m0 = FuseMask(table, "BORV0");
    const std::int16_t m1 = FuseMask(table, "BORV1");
    if (borv0)
        RaiseBits(word, configMask, m0);
    else
        LowerBits(word, configMask, m0);
    if (borv1)
        RaiseBits(word, configMask, m1);
    else
        LowerBits(word, configMask, m1);
}

std::string FuseCaption(std::int32_t word) {
    return " Fuse=" + HexNoLeadingZeros(static_cast<std::uint32_t>(word));
}

std::string SecondFuseCaption(std::int32_t word, std::uint32_t address) {
    return " " + HexNoLeadingZeros(address) + "h=" + HexNoLeadingZeros(static_cast<std::uint32_t>(word));
}

} // namespace vexor::catalogue
