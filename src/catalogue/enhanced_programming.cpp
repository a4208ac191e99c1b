// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/enhanced_programming.h"

#include <array>

#include "catalogue/part_name.h"

namespace vexor::catalogue {

namespace {

// The catalogue's configuration-name line of configuration word 2 of every part below: LVP,
// DEBUG, BORV, STVREN, PLLEN and WRT1:WRT0 sit at the same bits in both documents (Register
// 3-3).
constexpr std::int16_t Config2Names = 45;

// DS41390A (16F1826/1827, 16LF1826/1827) and DS41360A (16F1933-1939, 16LF1933-1939) give the
// same values in their Table 8-1: TENTH 250 us, TDLY 1 us, TPINT 2.5 ms (program memory) and
// 5 ms (configuration words), TPEXT 1.0-2.1 ms, TDIS 100 us, TERAB 5 ms, TERAR 2.5 ms; VDD
// 2.1-5.5 V for reads, writes and row erases (LF parts: 2.1-3.6 V), at least 2.7 V for a bulk
// erase; eight data latches (section 5.0). Only the masks of configuration word 2 (Table 7-1)
// and the supply ceiling differ.
constexpr EnhancedPart Part(std::string_view name, std::string_view document, std::uint16_t config2Mask,
                            bool lowVoltage) {
    EnhancedPart part;
    part.name = name;
    part.document = document;
    part.config1Mask = 0x3FFF;
    part.config2Mask = config2Mask;
    part.config2Family = Config2Names;
    part.vddMax = lowVoltage ? 3.6f : 5.5f;
    part.cycleVdd = lowVoltage ? 3.3f : 5.0f;
    return part;
}

// Table 7-1 of DS41390A: word 2 mask 3713h on the 16F1826/1827 (VCAPEN implemented), 3703h on
// the LF parts. Table 7-1 of DS41360A: 3733h on the 16F193X (VCAPEN1:VCAPEN0), 3703h on the LF
// parts.
constexpr std::array kParts{
    Part("16F1826", "DS41390A", 0x3713, false), Part("16F1827", "DS41390A", 0x3713, false),
    Part("16LF1826", "DS41390A", 0x3703, true), Part("16LF1827", "DS41390A", 0x3703, true),
    Part("16F1933", "DS41360A", 0x3733, false), Part("16F1934", "DS41360A", 0x3733, false),
    Part("16F1936", "DS41360A", 0x3733, false), Part("16F1937", "DS41360A", 0x3733, false),
    Part("16F1938", "DS41360A", 0x3733, false), Part("16F1939", "DS41360A", 0x3733, false),
    Part("16LF1933", "DS41360A", 0x3703, true), Part("16LF1934", "DS41360A", 0x3703, true),
    Part("16LF1936", "DS41360A", 0x3703, true), Part("16LF1937", "DS41360A", 0x3703, true),
    Part("16LF1938", "DS41360A", 0x3703, true), Part("16LF1939", "DS41360A", 0x3703, true),
};

} // namespace

std::span<const EnhancedPart> EnhancedParts() {
    return kParts;
}

std::optional<EnhancedPart> FindEnhancedPart(std::string_view name) {
    for (const auto& row : kParts)
        if (SamePartName(row.name, name)) return row;
    return std::nullopt;
}

EnhancedPart DefaultEnhancedPart() {
    EnhancedPart part = Part("", "-", 0x3FFF, true);
    part.config2Family = 0;
    return part;
}

} // namespace vexor::catalogue
