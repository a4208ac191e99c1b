// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/buffer_view_lines.h"

#include <algorithm>

namespace vexor::image {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Writes value in hexadecimal, at least `digits` digits, at out; returns the end.
char* PutHex(char* out, std::uint32_t value, int digits) {
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = HexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int pad = n; pad < digits; ++pad) *out++ = '0';
    while (n > 0) *out++ = buffer[--n];
    return out;
}

// Each line is put together in a fixed buffer and copied once: the program list of a 64 KB
// image has 8,192 of them.
template <typename Values>
std::vector<std::string> Lines(const Values& values, std::size_t lastStart, int addressDigits, int valueDigits) {
    std::vector<std::string> lines;
    lines.reserve(lastStart / 8 + 1);
    char line[8 + 2 + 8 * 9]; // a value has at most 8 digits, each followed by a blank
    for (std::size_t a = 0; a <= lastStart; a += 8) {
        char* end = PutHex(line, static_cast<std::uint32_t>(a), addressDigits);
        *end++ = ':';
        *end++ = ' ';
        for (std::size_t k = a; k < a + 8; ++k) {
            end = PutHex(end, static_cast<std::uint32_t>(values[k]), valueDigits);
            *end++ = ' ';
        }
        lines.emplace_back(line, end);
    }
    return lines;
}

} // namespace

std::string PaddedHex(std::uint32_t value, int digits) {
    char text[16];
    return std::string(text, PutHex(text, value, std::min(digits, 8)));
}

std::uint32_t ProgramViewLast(std::uint32_t lastProgramAddress) {
    const std::uint32_t n = lastProgramAddress == 0 ? 511 : lastProgramAddress;
    return std::min<std::uint32_t>(n, MemoryImage::ProgramSize - 1);
}

std::vector<std::string> ProgramViewLines(const MemoryImage& image, std::uint32_t lastProgramAddress) {
    const std::uint32_t n = ProgramViewLast(lastProgramAddress);
    if (n < 7) return {};
    // The last line starts at the largest multiple of 8 not above n - 7.
    return Lines(image.ProgramWords, (n - 7) / 8 * 8, 4, 4);
}

std::vector<std::string> DataViewLines(const MemoryImage& image, std::uint32_t lastDataAddress) {
    if (lastDataAddress == 0) return {};
    // a <= m - 1, and a whole line of eight bytes must lie inside DataBytes.
    const std::size_t lastStart = std::min<std::size_t>(lastDataAddress - 1, MemoryImage::DataSize - 8) / 8 * 8;
    return Lines(image.DataBytes, lastStart, 2, 2);
}

std::vector<std::string> Pic18DataViewLines(const MemoryImage& image, std::uint32_t lastDataAddress) {
    if (lastDataAddress == 0) return {};
    const auto& data = image.Pic18.Data;
    const std::size_t lastStart = std::min<std::size_t>(lastDataAddress, data.size() - 1) / 8 * 8;
    // Every line's address as wide as the last one's, so that the columns line up.
    int digits = 2;
    while (lastStart >> (4 * digits) != 0) ++digits;
    return Lines(data, lastStart, digits, 2);
}

} // namespace vexor::image
