// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading gputils' own processor data: the memory map of a part from its linker script
// (lkr/<part>_g.lkr) and the configuration symbols from its header (header/p<part>.inc).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vexor::catalogue::test {

// gputils' data folder at its standard install locations; nullopt when gputils is missing.
std::optional<std::filesystem::path> FindGputilsData();

struct CodePage {
    std::string name;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

struct GputilsPart {
    std::vector<CodePage> pages;
    std::map<std::string, std::uint32_t> configSymbols;  // symbols of the first configuration word
    std::map<std::string, std::uint32_t> config2Symbols; // of the second one, where the part has it
};

// part is the device name in lower case ("16f84a"). nullopt when gputils has no such part.
std::optional<GputilsPart> LoadGputilsPart(const std::filesystem::path& data, const std::string& part);

// Last program-memory address (the unit of the linker script: words, bytes on PIC18): the
// highest end of the code pages that start below the ID locations.
std::optional<std::uint32_t> LastProgramAddress(const GputilsPart& part);

// Size in bytes of the data EEPROM (the "eedata" code page), 0 when there is none.
std::uint32_t DataEepromBytes(const GputilsPart& part);

} // namespace vexor::catalogue::test
