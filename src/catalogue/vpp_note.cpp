// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/vpp_note.h"

#include <cstdio>

#include "catalogue/pic18_family.h"

namespace vexor::catalogue {

namespace {

// 10 -> "10", 12.5 -> "12.5", 13.25 -> "13.25".
std::string Volts(float volts) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volts));
    return text;
}

} // namespace

std::string VppRangeText(const VppRange& range) {
    if (!range.given()) return {};
    if (range.minAboveVdd) {
        char above[16];
        std::snprintf(above, sizeof above, "%.1f", static_cast<double>(range.min));
        return "VDD + " + std::string(above) + " to " + Volts(range.max) + " V";
    }
    return Volts(range.min) + "-" + Volts(range.max) + " V";
}

std::optional<PartVpp> FindPartVpp(std::string_view name) {
    if (const auto row = FindPartProgramming(name)) return PartVpp{std::string(row->document), row->vpp};
    if (const auto* pic18 = FindPic18Part(name)) return PartVpp{DocumentName(*pic18), pic18->vpp};
    return std::nullopt;
}

std::optional<std::string> BoardVppNote(std::string_view name) {
    const auto part = FindPartVpp(name);
    if (!part || !part->range.given() || !(BoardVppVolts > part->range.max)) return std::nullopt;
    return "VPP " + VppRangeText(part->range) + " by " + part->document + "; this board gives " + Volts(BoardVppVolts) +
           " V";
}

} // namespace vexor::catalogue
