// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 families of the later programming documents end to end: the 18F2331/2431/4331/4431
// (DS30500A), the 18F2439/2539/4439/4539 without a chip erase (DS30480B), and the 64- and 80-pin
// 18F6525/6621/8525/8621 (DS30499B) and 18F6585/6680/8585/8680 (DS39606D) reached through the
// ICSP connector, and one part of each earlier document. A seeded random gpasm program
// (program memory, IDs, data EEPROM, configuration) is written over an earlier one, compared
// with gpasm's file by srec_cmp, verified and read back; then it is written again without its
// data EEPROM, which the part keeps (its ID locations erased alone); Erase and Blank close.

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct Pic18Case {
    const char* device;
    unsigned bytes;        // program memory
    std::uint8_t config2H; // the watchdog off
};

std::ostream& operator<<(std::ostream& out, const Pic18Case& c) {
    return out << c.device;
}

const Pic18Case Cases[] = {
    {"18F2331", 0x2000, 0x1E},
    {"18F4431", 0x4000, 0x1E}, // DS30500A
    {"18F2439", 0x3000, 0x0E},
    {"18F4539", 0x6000, 0x0E}, // DS30480B: rows erase the half panel of the 12 KB part
    {"18F6525", 0xC000, 0x1E},
    {"18F8621", 0x10000, 0x1E}, // DS30499B, 64 and 80 pins
    {"18F6680", 0x10000, 0x1E},
    {"18F8585", 0xC000, 0x1E}, // DS39606D
    // The earlier documents, whose ID locations Program erases by their row when it keeps the
    // data EEPROM: DS39576B, DS39592E and DS39622K.
    {"18F452", 0x8000, 0x0E},
    {"18F1320", 0x2000, 0x1E},
    {"18F4550", 0x8000, 0x1E},
};

std::string Lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// Random words in three blocks (the last one at the top of program memory), the eight IDs, a few
// data EEPROM bytes and the configuration with the watchdog and low-voltage programming off.
std::string Pic18RandomSource(const TempFolder& folder, const Pic18Case& pc, unsigned seed) {
    const std::string part = Lower(pc.device);
    const std::string path = folder.file("random_" + part + "_" + std::to_string(seed) + ".asm");
    std::ofstream out(path);
    std::mt19937 random(seed);
    out << std::hex; // gpasm's numbers are hexadecimal
    const auto row = [&](unsigned count, const char* directive, unsigned mask) {
        out << "        " << directive << "      ";
        for (unsigned i = 0; i < count; ++i) out << (i ? ", 0x" : "0x") << (random() & mask);
        out << "\n";
    };
    out << "        list    p=" << part << "\n        #include <p" << part << ".inc>\n"
        << "        __CONFIG _CONFIG2H, 0x" << unsigned{pc.config2H} << "\n        __CONFIG _CONFIG4L, 0x81\n";
    for (unsigned id = 0; id < 8; ++id) out << "        __idlocs _IDLOC" << id << ", 0x" << (random() & 0xFF) << "\n";
    const unsigned middle = (pc.bytes / 3 & ~0xFu) + 2 * static_cast<unsigned>(random() % 0x400);
    for (const unsigned from : {0u, middle, pc.bytes - 0x100}) {
        out << "        org     0x" << from << "\n";
        for (unsigned i = 0; i < 16; ++i) row(8, "dw", 0xFFFF);
    }
    out << "        org     0xF00000\n";
    row(8, "de", 0xFF);
    out << "        end\n";
    return path;
}

// The data EEPROM bytes that hold something (F00000h on).
sim::ByteMap DataEeprom(const sim::ByteMap& bytes) {
    sim::ByteMap data;
    for (const auto& [a, v] : bytes)
        if (a >= 0xF00000 && v != 0xFF) data[a] = v;
    return data;
}

// gpasm writes CONFIG4H (300007h), which these parts do not implement, as FFh beside CONFIG4L.
std::string Compared(const TempFolder& folder, const std::string& chipHex, const std::string& asmHex) {
    return CompareWithAssembler(folder, chipHex, asmHex, 0x300007, 0x300008);
}

class LaterPic18 : public ::testing::TestWithParam<Pic18Case> {};

TEST_P(LaterPic18, ProgramsOverAnEarlierProgramAndKeepsTheDataEepromWhenAsked) {
    const auto& pc = GetParam();
    PicRig rig(pc.device);
    auto& c = *rig.context;
    const std::string first = Assemble(rig.folder, Pic18RandomSource(rig.folder, pc, 1), "inhx32");
    const std::string second = Assemble(rig.folder, Pic18RandomSource(rig.folder, pc, 2), "inhx32");

    for (const std::string& hex : {first, second}) {
        rig.select(pc.device);
        rig.load(hex);
        c.window.opEEdata.checked = true;
        operations::cmdWrite_Click(c);
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << ::testing::PrintToString(rig.messageTexts());
        EXPECT_TRUE(rig.boardOff());
        const std::string chipHex = rig.saveChip("chip.hex");
        EXPECT_EQ(Compared(rig.folder, chipHex, hex), "") << FirstDifferences(rig.chip().exportMemory(), hex);
    }
    rig.frontend.messages.clear(); // the VPP note of the DS39622K parts, asked by the first Program
    operations::cmdCompare_Click(c);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;

    rig.select(pc.device); // a blank image: what is compared below came from the chip
    ASSERT_TRUE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(Compared(rig.folder, SaveRead(rig, "read.hex"), second), "");

    // The first program again without its data EEPROM: the part keeps the second's.
    rig.select(pc.device);
    rig.load(first);
    c.window.opEEdata.checked = false;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << ::testing::PrintToString(rig.messageTexts());
    const sim::ByteMap chip = rig.chip().exportMemory();
    EXPECT_EQ(DataEeprom(chip), DataEeprom(ReadHex(second)));
    for (const auto& [a, v] : ReadHex(first)) {
        if (a >= 0x300000) continue;
        EXPECT_EQ(chip.count(a) ? chip.at(a) : 0xFF, v) << std::hex << a;
    }

    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    for (const auto& [address, value] : rig.chip().exportMemory())
        if (address < 0x300000 || address >= 0xF00000) {
            ASSERT_EQ(value, 0xFF) << "not erased at byte " << std::hex << address;
        }
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_TRUE(rig.boardOff());
}

// The quiet command line, on the parts' own start-up device.
TEST_P(LaterPic18, QuietCommandLineProgramsVerifiesAndReads) {
    const auto& pc = GetParam();
    TempFolder folder;
    std::ofstream(folder.file("vexor2.ini"), std::ios::binary) << "LPT10\r\nPROT\r\n" << pc.device << "\r\n";
    const std::string hex = Assemble(folder, Pic18RandomSource(folder, pc, 3), "inhx32");
    const std::string read = folder.file("out.hex");
    const std::string device = pc.device;
    const AppRun run = RunApplication(folder, {"/Q", "/D:" + device, "--simulate=" + device, "/F:" + hex, "/W",
                                               "--data-eeprom", "--verify", "--read", read});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Compared(folder, read, hex), "") << FirstDifferences(ReadHex(read), hex);
}

INSTANTIATE_TEST_SUITE_P(Parts, LaterPic18, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Pic18Case>& param) {
                             return std::string(param.param.device);
                         });

} // namespace
} // namespace vexor::test
