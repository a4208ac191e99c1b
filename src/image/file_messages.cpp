// SPDX-License-Identifier: GPL-3.0-or-later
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

std::string BadRecordMessage(std::string_view fileName, std::string_view fault) {
    return std::string(fileName) + " was not loaded. " + std::string(fault);
}

std::string BeyondPartMessage(const FileOverflow& beyond, std::string_view partName, bool serialEeprom, bool refused) {
    const char* memory = beyond.Where == FileOverflow::Area::DataEeprom ? "data EEPROM"
                         : serialEeprom                                 ? "memory"
                                                                        : "program memory";
    return std::string("The file holds ") + memory + " beyond the " + std::string(partName) + ", first at " +
           HexAddress(static_cast<std::int32_t>(beyond.Address)) +
           (refused ? ": nothing is programmed (--yes programs the part that fits)"
                    : ": only the part that fits is programmed");
}

std::string IgnoredBytesMessage(std::size_t ignoredBytes) {
    return "The file is longer than the buffer: its last " + std::to_string(ignoredBytes) + " bytes were not loaded";
}

std::string TruncatedWordsStatus(std::size_t truncatedWords, std::int32_t firstAddress, bool bytes) {
    const char* unit = bytes ? (truncatedWords == 1 ? " byte" : " bytes") : (truncatedWords == 1 ? " word" : " words");
    return "Saved; " + std::to_string(truncatedWords) + unit +
           (bytes ? " wider than 8 bits written as low 8 bits" : " wider than 16 bits written as low 16 bits") +
           " (first at " + HexAddress(firstAddress) + ")";
}

} // namespace vexor::image
