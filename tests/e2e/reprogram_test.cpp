// SPDX-License-Identifier: GPL-3.0-or-later
// A used part programmed again with the window's defaults (no blank test, no Auto Erase): one
// part of every flash family is given program A with its data EEPROM, then program B without
// its data EEPROM, then B with it. After each run the chip holds exactly what was asked (srec_cmp
// over the whole chip, the blank words spelled out): B's program memory, IDs and configuration
// over nothing of A's, the data EEPROM as the last run that wrote it left it, and the factory
// calibration as the factory left it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "operations/program_command.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct ReprogramCase {
    const char* device;
    RandomProgram program;
    std::set<std::uint32_t> factoryWords; // word addresses that hold factory calibration
    bool bandgap = false;                 // bits 13-12 of the configuration word are the factory's
};

std::ostream& operator<<(std::ostream& out, const ReprogramCase& c) {
    return out << c.device;
}

// Configuration words with every protection bit off.
const ReprogramCase Cases[] = {
    {"16C84", {"16c84", 1024, false, 0x3FFA, 64}, {}},                         // DS30189
    {"16F84A", {"16f84a", 1024, false, 0x3FF2, 64}, {}},                       // DS30262
    {"16F627", {"16f627", 1024, false, 0x3F62, 128}, {}},                      // DS30034
    {"16F628A", {"16f628a", 2048, false, 0x3F62, 128}, {}},                    // DS41196
    {"12F675", {"12f675", 1024, true, 0x31C4, 128}, {0x3FF}, true},            // DS41191
    {"16F877", {"16f877", 8192, false, 0x3F72, 256}, {}},                      // DS39025
    {"16F877A", {"16f877a", 8192, false, 0x3F3A, 256}, {}},                    // DS39589
    {"16F819", {"16f819", 2048, false, 0x3F62, 256}, {}},                      // DS39603
    {"16F88", {"16f88", 4096, false, 0x3F3A, 256, false, 0x3FFC}, {}},         // DS39607
    {"16F77", {"16f77", 8192, false, 0x3FF2}, {}},                             // DS30324
    {"12F683", {"12f683", 2048, false, 0x3FE2, 256}, {0x2008}},                // DS41204
    {"16F886", {"16f886", 8192, false, 0x2FE2, 256, false, 0x3FFF}, {0x2009}}, // DS41287
    {"12F508", {"12f508", 512, true, 0xFF9, 0, true}, {0x1FF, 0x204}},         // DS41227E
};

// Byte address of a word in the HEX layout; the data EEPROM of the 14-bit parts from 2100h.
constexpr std::uint32_t DataFrom = 2 * 0x2100, DataTo = 2 * 0x2200;
constexpr std::uint32_t ConfigByte = 2 * 0x2007;

// The bytes of a HEX file less its blank words (the chip's memory file leaves those out) and
// the factory words, with the bandgap bits of the configuration word left out as well.
sim::ByteMap Comparable(sim::ByteMap bytes, const ReprogramCase& rc) {
    const std::uint16_t blank = rc.program.twelveBit ? 0xFFF : 0x3FFF;
    sim::ByteMap out;
    for (const auto& [a, v] : bytes) {
        if (a % 2 != 0) continue;
        const std::uint32_t word = a / 2;
        if (rc.factoryWords.count(word) != 0) continue;
        const auto high = bytes.count(a + 1) != 0 ? bytes.at(a + 1) : std::uint8_t{0xFF};
        std::uint16_t w = static_cast<std::uint16_t>(v | high << 8);
        const bool data = !rc.program.twelveBit && a >= DataFrom && a < DataTo;
        if (data) w &= 0xFF;
        if (rc.bandgap && a == ConfigByte) w &= 0x1FF;
        if (w == (data ? 0xFF : blank) && !(rc.bandgap && a == ConfigByte)) continue;
        out[a] = static_cast<std::uint8_t>(w & 0xFF);
        if (!data) out[a + 1] = static_cast<std::uint8_t>(w >> 8);
    }
    return out;
}

// The first few addresses where two memories differ, for failure messages.
std::string Differences(const sim::ByteMap& chip, const sim::ByteMap& expected) {
    std::ostringstream out;
    int shown = 0;
    sim::ByteMap all = chip;
    all.insert(expected.begin(), expected.end());
    for (const auto& entry : all) {
        const auto a = entry.first;
        const auto c = chip.find(a);
        const auto e = expected.find(a);
        if (c != chip.end() && e != expected.end() && c->second == e->second) continue;
        out << std::hex << " byte " << a << ": chip "
            << (c == chip.end() ? std::string("none") : std::to_string(c->second)) << ", expected "
            << (e == expected.end() ? std::string("none") : std::to_string(e->second)) << ";";
        if (++shown == 8) break;
    }
    return out.str();
}

void SaveHex(const sim::ByteMap& bytes, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    sim::writeIntelHex(out, bytes);
}

// program B's words, IDs and configuration, the data EEPROM of data.
sim::ByteMap Expected(const sim::ByteMap& program, const sim::ByteMap& data) {
    sim::ByteMap out;
    for (const auto& [a, v] : program)
        if (a < DataFrom || a >= DataTo) out[a] = v;
    for (const auto& [a, v] : data)
        if (a >= DataFrom && a < DataTo) out[a] = v;
    return out;
}

class Reprogram : public ::testing::TestWithParam<ReprogramCase> {};

TEST_P(Reprogram, ThePartHoldsTheNewProgramAndNothingOfTheOld) {
    const auto& rc = GetParam();
    PicRig rig(rc.device);
    auto& c = *rig.context;
    const std::string a = Assemble(rig.folder, RandomPicSource(rig.folder, rc.program, 3), "inhx8m");
    const std::string b = Assemble(rig.folder, RandomPicSource(rig.folder, rc.program, 4), "inhx8m");
    const sim::ByteMap factory = rig.chip().exportMemory();
    const bool hasData = rc.program.dataBytes > 0;

    struct Step {
        const char* what;
        const std::string& file;
        bool data;
        const std::string& dataFrom;
    };
    for (const Step& run : {Step{"A with its data EEPROM", a, true, a}, Step{"B without its data EEPROM", b, false, a},
                            Step{"B with its data EEPROM", b, true, b}}) {
        SCOPED_TRACE(run.what);
        rig.select(rc.device); // a blank image, then the file
        rig.load(run.file);
        c.window.opEEdata.checked = run.data && hasData;
        rig.frontend.messages.clear();
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK") << ::testing::PrintToString(rig.messageTexts());
        EXPECT_TRUE(rig.boardOff());

        const sim::ByteMap chip = rig.chip().exportMemory();
        const std::string expectedHex = rig.folder.file("expected.hex");
        const std::string chipHex = rig.folder.file("chip.hex");
        const sim::ByteMap expected = Comparable(Expected(ReadHex(run.file), ReadHex(run.dataFrom)), rc);
        const sim::ByteMap held = Comparable(chip, rc);
        SaveHex(expected, expectedHex);
        SaveHex(held, chipHex);
        const std::string log = rig.folder.file("srec_cmp.log");
        EXPECT_EQ(test::Run("srec_cmp " + Quote(chipHex) + " -intel " + Quote(expectedHex) + " -intel", log), 0)
            << ReadText(log) << Differences(held, expected);
        for (const std::uint32_t word : rc.factoryWords)
            for (const std::uint32_t byte : {2 * word, 2 * word + 1})
                EXPECT_EQ(chip.at(byte), factory.at(byte)) << "factory calibration at " << std::hex << word;
        if (rc.bandgap) {
            EXPECT_EQ(chip.at(ConfigByte + 1) & 0x30, factory.at(ConfigByte + 1) & 0x30) << "bandgap bits";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Reprogram, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ReprogramCase>& param) {
                             return std::string(param.param.device);
                         });

} // namespace
} // namespace vexor::test
