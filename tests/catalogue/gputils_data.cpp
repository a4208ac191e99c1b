// SPDX-License-Identifier: GPL-3.0-or-later
#include "gputils_data.h"

#include <fstream>
#include <sstream>

namespace vexor::catalogue::test {

std::optional<std::filesystem::path> FindGputilsData() {
    for (const char* dir : {"/usr/share/gputils", "/usr/local/share/gputils"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(std::filesystem::path(dir) / "header", ec) &&
            std::filesystem::is_directory(std::filesystem::path(dir) / "lkr", ec))
            return std::filesystem::path(dir);
    }
    return std::nullopt;
}

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The value after key= in a linker-script line ("START=0x2000").
std::optional<std::string> Field(const std::string& line, const std::string& key) {
    const std::string upper = Upper(line);
    const std::size_t at = upper.find(key + "=");
    if (at == std::string::npos) return std::nullopt;
    std::size_t end = at + key.size() + 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    return line.substr(at + key.size() + 1, end - at - key.size() - 1);
}

std::vector<CodePage> ReadCodePages(const std::filesystem::path& lkr) {
    std::vector<CodePage> pages;
    std::ifstream in(lkr);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 8, "CODEPAGE") != 0) continue; // also skips "//"
        const auto name = Field(line, "NAME");
        const auto start = Field(line, "START");
        const auto end = Field(line, "END");
        if (!name || !start || !end) continue;
        pages.push_back({*name, static_cast<std::uint32_t>(std::stoul(*start, nullptr, 0)),
                         static_cast<std::uint32_t>(std::stoul(*end, nullptr, 0))});
    }
    return pages;
}

bool ParseEqu(const std::string& line, std::string& name, std::uint32_t& value) {
    std::istringstream words(line);
    std::string equ, text;
    if (!(words >> name >> equ >> text) || Upper(equ) != "EQU") return false;
    if (text.size() < 4 || text[0] != 'H' || text[1] != '\'') return false;
    value = static_cast<std::uint32_t>(std::stoul(text.substr(2, text.size() - 3), nullptr, 16));
    return name.size() > 1 && name[0] == '_';
}

// Symbols of the "CONFIG Options" (or "CONFIG1 Options") block up to the next block (second: of
// the "CONFIG2 Options" block). Older headers (14000) have a "Configuration Bits" section of
// plain symbols instead.
std::map<std::string, std::uint32_t> ReadConfigSymbols(const std::filesystem::path& inc, bool second) {
    std::vector<std::string> lines;
    {
        std::ifstream in(inc);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
    }
    std::map<std::string, std::uint32_t> symbols;
    std::string name;
    std::uint32_t value = 0;
    bool inBlock = false;
    for (const std::string& line : lines) {
        if (line.rfind(";-----", 0) == 0) {
            if (inBlock) break;
            inBlock = second ? line.find("CONFIG2 Options") != std::string::npos
                             : line.find("CONFIG Options") != std::string::npos ||
                                   line.find("CONFIG1 Options") != std::string::npos;
            continue;
        }
        if (inBlock && ParseEqu(line, name, value)) symbols[name] = value;
    }
    if (!symbols.empty() || second) return symbols;
    bool inSection = false;
    for (const std::string& line : lines) {
        if (line.find("Configuration Bits") != std::string::npos)
            inSection = true;
        else if (inSection && line.find("LIST") != std::string::npos && line.find(';') == std::string::npos)
            break;
        else if (inSection && ParseEqu(line, name, value))
            symbols[name] = value;
    }
    return symbols;
}

} // namespace

std::optional<GputilsPart> LoadGputilsPart(const std::filesystem::path& data, const std::string& part) {
    const auto lkr = data / "lkr" / (part + "_g.lkr");
    const auto inc = data / "header" / ("p" + part + ".inc");
    std::error_code ec;
    if (!std::filesystem::exists(lkr, ec) || !std::filesystem::exists(inc, ec)) return std::nullopt;
    GputilsPart out;
    out.pages = ReadCodePages(lkr);
    out.configSymbols = ReadConfigSymbols(inc, false);
    out.config2Symbols = ReadConfigSymbols(inc, true);
    return out;
}

std::optional<std::uint32_t> LastProgramAddress(const GputilsPart& part) {
    std::optional<std::uint32_t> idStart;
    for (const auto& p : part.pages)
        if (p.name == ".idlocs" || p.name == "idlocs") idStart = p.start;
    if (!idStart) return std::nullopt;
    std::optional<std::uint32_t> last;
    for (const auto& p : part.pages)
        if (p.start < *idStart && (!last || p.end > *last)) last = p.end;
    return last;
}

std::uint32_t DataEepromBytes(const GputilsPart& part) {
    for (const auto& p : part.pages)
        if (p.name == "eedata") return p.end - p.start + 1;
    return 0;
}

} // namespace vexor::catalogue::test
