// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/column_fields.h"

#include <limits>

namespace vexor::catalogue {

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first == 0 || last < first || first > line.size()) return {};
    const std::size_t begin = first - 1;
    const std::size_t end = last < line.size() ? last : line.size();
    return line.substr(begin, end - begin);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::uint32_t ReadHexField(std::string_view field) {
    std::uint32_t value = 0;
    for (const char c : field) {
        if (c == ' ') continue;
        const int d = HexDigit(c);
        if (d < 0) break;
        if (value > (std::numeric_limits<std::uint32_t>::max() >> 4)) {
            value = std::numeric_limits<std::uint32_t>::max();
            continue;
        }
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

std::int32_t ReadDecimalField(std::string_view field) {
    std::int64_t value = 0;
    bool negative = false;
    bool started = false;
    for (const char c : field) {
        if (c == ' ') continue;
        if (!started && (c == '-' || c == '+')) {
            negative = c == '-';
            started = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        started = true;
        if (value < std::numeric_limits<std::int32_t>::max()) value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(negative ? -value : value);
}

float ReadVoltageField(std::string_view field) {
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    bool inFraction = false;
    for (const char c : field) {
        if (c == ' ') continue;
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (inFraction) {
            scale /= 10.0;
            fraction += (c - '0') * scale;
        } else if (whole < 1e6) {
            whole = whole * 10.0 + (c - '0');
        }
    }
    return static_cast<float>(whole + fraction);
}

} // namespace vexor::catalogue
