#include "image/file_messages.h"

#include <cstdio>

namespace vexor::image {

namespace {
std::string HexAddress(std::int32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%Xh", static_cast<unsigned>(address));
    return text;
}
} // namespace

std::string NotIntelHexMessage() {
    return "This file is not an Intel HEX file";
}

std::string IgnoredBytesMessage(std::size_t ignoredBytes) {
    return "The file is longer than the buffer: its last " + std::to_string(ignoredBytes) + " bytes were not loaded";
}

std::string TruncatedWordsStatus(std::size_t truncatedWords, std::int32_t firstAddress) {
    return "Saved; " + std::to_string(truncatedWords) + (truncatedWords == 1 ? " word" : " words") +
           " wider than 16 bits written as low 16 bits (first at " + HexAddress(firstAddress) + ")";
}

} // namespace vexor::image
