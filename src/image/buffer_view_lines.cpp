#include "image/buffer_view_lines.h"

#include <algorithm>

namespace vexor::image {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Appends value in hexadecimal, at least `digits` digits, without building a stream.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = HexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int pad = n; pad < digits; ++pad) out.push_back('0');
    while (n > 0) out.push_back(buffer[--n]);
}

template <typename Values>
std::vector<std::string> Lines(const Values& values, std::size_t lastStart, int addressDigits, int valueDigits) {
    std::vector<std::string> lines;
    lines.reserve(lastStart / 8 + 1);
    const std::size_t lineLength = static_cast<std::size_t>(addressDigits + 2 + 8 * (valueDigits + 1));
    for (std::size_t a = 0; a <= lastStart; a += 8) {
        std::string line;
        line.reserve(lineLength);
        AppendHex(line, static_cast<std::uint32_t>(a), addressDigits);
        line += ": ";
        for (std::size_t k = a; k < a + 8; ++k) {
            AppendHex(line, static_cast<std::uint32_t>(values[k]), valueDigits);
            line.push_back(' ');
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::string PaddedHex(std::uint32_t value, int digits) {
    std::string text;
    AppendHex(text, value, digits);
    return text;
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

} // namespace vexor::image
