// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 part table checked against the shipped catalogue and gputils' processor data:
// every PIC18 line has its row, and each row's configuration masks, factory configuration and
// data EEPROM size are those gputils gives the part.

#include "catalogue/pic18_family.h"
#include "gputils_data.h"
#include "shipped_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace vexor::catalogue {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Implemented bits of each configuration byte from the header's setting symbols
// ("_OSC_HS_1H EQU H'F2'"): every bit some setting clears.
std::array<std::uint8_t, Pic18ConfigBytes> HeaderMasks(const std::filesystem::path& inc) {
    std::array<std::uint8_t, Pic18ConfigBytes> masks{};
    std::ifstream in(inc);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, equ, value;
        if (!(words >> name >> equ >> value) || equ != "EQU" || value.size() != 5 || value.rfind("H'", 0) != 0)
            continue;
        if (name.size() < 4 || name[0] != '_' || name[name.size() - 3] != '_') continue;
        const char number = name[name.size() - 2];
        const char half = name.back();
        if (number < '1' || number > '7' || (half != 'L' && half != 'H')) continue;
        const auto index = static_cast<std::size_t>((number - '1') * 2 + (half == 'H' ? 1 : 0));
        masks[index] |= static_cast<std::uint8_t>(~std::stoul(value.substr(2, 2), nullptr, 16));
    }
    return masks;
}

// gpasm's configuration for a file that sets only the debugger off (its factory value): the
// bytes it writes at 300000h on, 0 where it writes none.
std::array<std::uint8_t, Pic18ConfigBytes> AssemblerDefaults(const std::string& part) {
    std::array<std::uint8_t, Pic18ConfigBytes> bytes{};
    // A folder of this process alone: other test runs may check the same part at the same time.
    const auto dir = std::filesystem::temp_directory_path() / ("vexor-cfg-" + part + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto source = dir / "c.asm";
    std::ofstream(source) << "        list p=" << part << "\n        #include <p" << part
                          << ".inc>\n        CONFIG DEBUG = OFF\n        org 0\n        nop\n        end\n";
    const auto hex = dir / "c.hex";
    const std::string command =
        "gpasm -q -a inhx32 -o '" + hex.string() + "' '" + source.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(hex);
    std::string line;
    std::uint32_t upper = 0;
    while (std::getline(in, line)) {
        if (line.size() < 11 || line[0] != ':') continue;
        const auto count = std::stoul(line.substr(1, 2), nullptr, 16);
        const auto address = std::stoul(line.substr(3, 4), nullptr, 16);
        const auto type = std::stoul(line.substr(7, 2), nullptr, 16);
        if (type == 4) upper = static_cast<std::uint32_t>(std::stoul(line.substr(9, 4), nullptr, 16));
        if (type != 0 || upper != 0x30) continue;
        for (std::size_t i = 0; i < count; ++i)
            if (address + i < bytes.size())
                bytes[address + i] = static_cast<std::uint8_t>(std::stoul(line.substr(9 + 2 * i, 2), nullptr, 16));
    }
    std::filesystem::remove_all(dir);
    return bytes;
}

TEST(Pic18PartTable, EveryPic18CatalogueLineHasItsRow) {
    int lines = 0;
    for (const auto& d : test::ShippedDevices()) {
        if (d.record.CoreType != CorePic18) continue;
        ++lines;
        const Pic18Part* part = FindPic18Part(d.name);
        ASSERT_NE(part, nullptr) << d.name;
        EXPECT_EQ(part->dataEepromBytes, d.record.LastDataAddress + 1u) << d.name;
    }
    EXPECT_EQ(static_cast<std::size_t>(lines), Pic18Parts().size()) << "a row without its catalogue line";
}

TEST(Pic18PartTable, ConfigurationAgreesWithGputils) {
    const auto data = test::FindGputilsData();
    ASSERT_TRUE(data.has_value()) << "gputils is needed to check the PIC18 part table";
    for (const Pic18Part& part : Pic18Parts()) {
        SCOPED_TRACE(std::string(part.name));
        const std::string lower = Lower(part.name);
        const auto gputils = test::LoadGputilsPart(*data, lower);
        ASSERT_TRUE(gputils.has_value());
        EXPECT_EQ(test::DataEepromBytes(*gputils), part.dataEepromBytes);
        const auto masks = HeaderMasks(*data / "header" / ("p" + lower + ".inc"));
        const auto defaults = AssemblerDefaults(lower);
        for (std::size_t i = 0; i < Pic18ConfigBytes; ++i) {
            EXPECT_EQ(part.configMask[i], masks[i]) << "mask of configuration byte " << i;
            EXPECT_EQ(part.configFactory[i] & part.configMask[i], defaults[i] & part.configMask[i])
                << "factory value of configuration byte " << i;
        }
    }
}

} // namespace
} // namespace vexor::catalogue
