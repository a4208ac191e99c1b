// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/leading_number.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace vexor::hardware {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Find the extent of digits [. digits] [e [sign] digits] so that nothing else (hex
    // prefixes, "inf", "nan") is taken for a number.
    const std::size_t start = i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
    }
    if (!anyDigit) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too large is infinite; too small is zero. Tell them apart by the exponent sign.
        const std::string_view digits(first, static_cast<std::size_t>(last - first));
        const std::size_t e = digits.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc{} || end != last) {
        return 0.0;
    }
    return negative ? -value : value;
}

} // namespace vexor::hardware
