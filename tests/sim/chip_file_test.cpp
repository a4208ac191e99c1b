// SPDX-License-Identifier: GPL-3.0-or-later
// Chip files: programs built by gpasm load as the chip's memory and are written back equal
// (checked with srec_cmp); the HEX reader refuses malformed input without reading outside it.

#include "gpasm_folder.h"
#include "sim/chip_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/icsp_chip.h"
#include "sim/make_chip.h"

namespace vexor::sim {
namespace {

namespace fs = std::filesystem;

class ChipFile : public GpasmFolder {
protected:
    static bool sameHex(const std::string& a, const std::string& b) {
        const std::string cmd = "srec_cmp " + a + " -intel " + b + " -intel > /dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
};

TEST_F(ChipFile, GpasmProgramsRoundTripThroughTheChip) {
    struct Case {
        const char* part;
        const char* processor;
        const char* source;
        std::uint32_t address; // a word address to check
        std::uint16_t word;
    };
    const Case cases[] = {
        {"16F628A", "p16f628a",
         "  __config 0x3F10\n  org 0\n  movlw 0x12\n  goto 0\n  org 0x2100\n  de 1, 2, 0x33\n  end\n", 0, 0x3012},
        {"16F877A", "p16f877a",
         "  __config 0x3F3A\n  __idlocs 0x1234\n  org 0x1FFF\n  retlw 0x55\n  org 0x2100\n  de 0xAA\n  end\n", 0x1FFF,
         0x3455},
        {"16F88", "p16f88", "  __config 0x2007, 0x3F38\n  __config 0x2008, 0x3FFC\n  org 5\n  nop\n  sleep\n  end\n",
         0x2008, 0x3FFC},
        {"12C508A", "p12c508a", "  __config 0xFEA\n  org 0\n  movlw 0x21\n  org 0x1FF\n  movlw 0x70\n  end\n", 0xFFF,
         0xFEA},
    };
    for (const Case& c : cases) {
        const std::string hex = assemble(c.processor, c.source);
        auto chip = makeChip(c.part, 1, {});
        std::string error;
        ASSERT_TRUE(loadChipFile(hex, *chip, error)) << error;
        EXPECT_EQ(static_cast<IcspChip&>(*chip).cell(c.address), c.word) << c.part;
        const std::string back = (dir_ / (std::string(c.part) + "_back.hex")).string();
        ASSERT_TRUE(saveChipFile(back, *chip, error)) << error;
        EXPECT_TRUE(sameHex(hex, back)) << c.part;
    }
    const std::string hex = assemble("p16f628a", "  org 0x2100\n  de 7\n  end\n");
    auto chip = makeChip("16F628A", 1, {});
    std::string error;
    ASSERT_TRUE(loadChipFile(hex, *chip, error));
    EXPECT_EQ(static_cast<IcspChip&>(*chip).dataCell(0), 7);
}

TEST_F(ChipFile, FileReplacesTheChipsMemory) {
    auto chip = makeChip("12F675", 3, {});
    const auto factory = chip->exportMemory();
    ASSERT_FALSE(factory.empty()) << "OSCCAL and bandgap";
    const std::string hex = assemble("p12f675", "  org 0\n  nop\n  end\n");
    std::string error;
    ASSERT_TRUE(loadChipFile(hex, *chip, error));
    const ByteMap expected{{0, 0}, {1, 0}};
    EXPECT_EQ(chip->exportMemory(), expected);
    EXPECT_FALSE(loadChipFile((dir_ / "missing.hex").string(), *chip, error));
    EXPECT_NE(error.find("missing.hex"), std::string::npos);
}

TEST(IntelHex, WriterUsesLinearAddressRecordsAndReaderReadsThemBack) {
    const ByteMap bytes{{0, 0x01}, {1, 0x02}, {0x0F, 0x03}, {0x10, 0x04}, {0x300000, 0x3F}, {0x300001, 0xCF}};
    std::stringstream s;
    writeIntelHex(s, bytes);
    EXPECT_NE(s.str().find(":020000040030CA\r\n"), std::string::npos) << s.str();
    EXPECT_NE(s.str().find(":00000001FF\r\n"), std::string::npos);
    ByteMap back;
    std::string error;
    ASSERT_TRUE(readIntelHex(s, back, error)) << error;
    EXPECT_EQ(back, bytes);
}

TEST(IntelHex, RejectsMalformedRecords) {
    for (const char* text :
         {"", "garbage\n", ":0\n", ":10000000FF\n", ":0100000001FF\n:00000001FF\n", ":01000000ZZFF\n", ":02000004001\n",
          ":0100000701F7\n", ":01000000010\n", ":FF00000000\n:00000001FF\n", ":0100000001FE\n"}) {
        std::istringstream in(text);
        ByteMap bytes;
        std::string error;
        EXPECT_FALSE(readIntelHex(in, bytes, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::istringstream good(":0100000001FE\n\n:00000001FF\r\n");
    ByteMap bytes;
    std::string error;
    EXPECT_TRUE(readIntelHex(good, bytes, error)) << error;
}

// A chip file that is no file is refused unread, and one that cannot be replaced stays as it was.
TEST_F(ChipFile, SpecialAndReadOnlyFilesAreLeftAlone) {
    auto chip = makeChip("16F84A", 1, {});
    ASSERT_TRUE(chip);
    fs::create_directory(dir_ / "folder.hex");
    std::string error;
    EXPECT_FALSE(loadChipFile((dir_ / "folder.hex").string(), *chip, error));
    EXPECT_EQ(error, (dir_ / "folder.hex").string() + " is a directory, not a regular file");
    EXPECT_FALSE(loadChipFile("/dev/zero", *chip, error));
    EXPECT_EQ(error, "/dev/zero is a device, not a regular file");

    const fs::path locked = dir_ / "locked.hex";
    std::ofstream(locked) << ":00000001FF\r\n";
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_FALSE(saveChipFile(locked.string(), *chip, error));
    EXPECT_EQ(error, locked.string() + ": the file is read-only, left as it is");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2) << "no temporary file left";
}

} // namespace
} // namespace vexor::sim
