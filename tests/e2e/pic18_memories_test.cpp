// SPDX-License-Identifier: GPL-3.0-or-later
// All four memories of a PIC18 part end to end on the simulated board: a gpasm program that
// sets the configuration, the ID locations and data EEPROM is programmed, the chip is judged
// against the assembler's file by srec_cmp, Compare runs clean, a Read and a Save give the file
// back, and a file with another configuration fails the compare naming the byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "catalogue/pic18_family.h"
#include "image/hex_file_writer.h"
#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct Part {
    const char* device;
    const char* gpasmPart;
    unsigned dataBytes;
    const char* oscillator; // the oscillator setting's name and its HS and XT values
    const char* hs;
    const char* xt;
    const char* others; // the other settings: power-up timer on, watchdog, LVP and brown-out off
};

std::ostream& operator<<(std::ostream& out, const Part& p) {
    return out << p.device;
}

// A short program, the oscillator given (none: no configuration at all), eight ID bytes, and
// data EEPROM bytes at both ends of the part's data memory.
std::string FullSource(const TempFolder& folder, const Part& part, const char* oscillator, unsigned seed) {
    const std::string path = folder.file(std::string("full_") + part.gpasmPart + "_" + oscillator + ".asm");
    std::ofstream out(path);
    out << "        list    p=" << part.gpasmPart << "\n        #include <p" << part.gpasmPart << ".inc>\n";
    if (*oscillator != 0)
        out << "        CONFIG  " << part.oscillator << " = " << oscillator << ", " << part.others << "\n";
    out << "        org     0x0000\n        goto    start\n        org     0x0040\nstart   bra     start\n"
        << "        org     0x0100\n        dw      " << seed << ", 0x1234, 0xABCD, 0x0F0F, 0\n"
        << "        org     0x200000\n        db      0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0x" << std::hex
        << (seed & 0xFF) << std::dec << "\n"
        << "        org     0xF00000\n        de      0x11, 0x22, 0x33\n"
        << "        org     0x" << std::hex << 0xF00000 + part.dataBytes - 2 << std::dec
        << "\n        de      0x55, 0xAA\n"
        << "        end\n";
    return path;
}

constexpr const char* Fxx2Others = "PWRT = ON, WDT = OFF, LVP = OFF, BOR = OFF";
constexpr const char* X20Others = "PWRT = ON, WDT = OFF, LVP = OFF, BOREN = OFF";

const Part Parts[] = {
    {"18F452", "18f452", 256, "OSC", "HS", "XT", Fxx2Others},
    {"18F242", "18f242", 256, "OSC", "HS", "XT", Fxx2Others},
    {"18F1320", "18f1320", 256, "OSC", "HS", "XT", Fxx2Others},
    {"18F2520", "18f2520", 256, "OSC", "HS", "XT", X20Others},
    {"18F4520", "18f4520", 256, "OSC", "HS", "XT", X20Others},
    {"18F4550", "18f4550", 256, "FOSC", "HS", "XT_XT", Fxx2Others},
    {"18F4620", "18f4620", 1024, "OSC", "HS", "XT", X20Others},
};

// CONFIG1H as the assembler wrote it, with the bits the part implements.
unsigned Config1H(const std::string& hex, const char* device) {
    return ReadHex(hex).at(0x300001) & catalogue::FindPic18Part(device)->configMask[1];
}

std::string HexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

class Pic18Memories : public ::testing::TestWithParam<Part> {};
class Pic18Erase : public Pic18Memories {};

TEST_P(Pic18Memories, ProgramWritesAllFourAndReadSaveAndCompareAgree) {
    const Part& part = GetParam();
    PicRig rig(part.device);
    auto& c = *rig.context;
    c.window.opEEdata.checked = true;
    const std::string hex = Assemble(rig.folder, FullSource(rig.folder, part, part.hs, 0x5A), "inhx32");
    rig.load(hex);
    ASSERT_TRUE(c.MemoryImage.Pic18.ConfigKnown);

    operations::cmdWrite_Click(c);
    ASSERT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(CompareWithAssembler(rig.folder, rig.saveChip("chip.hex"), hex), "")
        << FirstDifferences(rig.chip().exportMemory(), hex);

    operations::cmdCompare_Click(c);
    EXPECT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty()) << OtherThanBoardVpp(rig.messageTexts()).front();
    EXPECT_FALSE(c.VerifyFailed);

    // Read into an image that holds nothing of the file, then Save.
    const auto written = c.MemoryImage.Pic18;
    c.MemoryImage.ProgramWords.fill(0);
    c.MemoryImage.Pic18.Clear();
    c.MemoryImage.Pic18.Data.fill(0);
    ASSERT_TRUE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    EXPECT_TRUE(c.MemoryImage.Pic18.ConfigKnown);
    EXPECT_EQ(c.MemoryImage.Pic18.Ids, written.Ids);
    const auto& data = c.MemoryImage.Pic18.Data;
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + part.dataBytes, written.Data.begin()));
    const std::string saved = rig.folder.file("saved.hex");
    const image::SelectedDevice device{part.device, c.DeviceRecord};
    const auto last = static_cast<std::int32_t>(c.DeviceRecord.LastProgramAddress + 1);
    ASSERT_EQ(image::SaveHexFile(c.MemoryImage, device, saved, {0, last}, false).Status, image::SaveStatus::Saved);
    EXPECT_EQ(CompareWithAssembler(rig.folder, saved, hex), "");
    EXPECT_EQ(ReadText(saved).find(":0240"), std::string::npos) << "no 14-bit ID or configuration records";

    // The same program for another oscillator: the compare names the configuration byte.
    const std::string xt = Assemble(rig.folder, FullSource(rig.folder, part, part.xt, 0x5A), "inhx32");
    rig.load(xt);
    operations::cmdCompare_Click(c);
    EXPECT_EQ(OtherThanBoardVpp(rig.messageTexts()),
              std::vector<std::string>{"Configuration byte 300001h differs: device " +
                                       HexByte(Config1H(hex, part.device)) + ", file " +
                                       HexByte(Config1H(xt, part.device))});
    EXPECT_TRUE(c.VerifyFailed);
    EXPECT_TRUE(rig.boardOff());
}

TEST_P(Pic18Erase, EraseAndBlankCheckCoverIdsAndDataEeprom) {
    const Part& part = GetParam();
    PicRig rig(part.device);
    auto& c = *rig.context;
    rig.chip().importMemory({{0x200003, 0x00}});
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
    rig.chip().importMemory({{0xF00000 + part.dataBytes - 1, 0x00}});
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
    rig.frontend.messages.clear();
    ASSERT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_TRUE(OtherThanBoardVpp(rig.messageTexts()).empty());
    EXPECT_TRUE(rig.boardOff());
}

TEST_P(Pic18Memories, FileWithoutEepromTickOrConfigurationLeavesThoseAlone) {
    const Part& part = GetParam();
    PicRig rig(part.device);
    auto& c = *rig.context;
    const auto factory = rig.chip().exportMemory();
    rig.load(Assemble(rig.folder, FullSource(rig.folder, part, "", 3), "inhx32"));
    ASSERT_FALSE(c.MemoryImage.Pic18.ConfigKnown);
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    const auto memory = rig.chip().exportMemory();
    EXPECT_EQ(memory.at(0x200000), 0x01);
    EXPECT_EQ(memory.at(0xF00000), 0xFF);
    for (std::uint32_t a = 0x300000; a < 0x30000E; ++a)
        if (factory.count(a) != 0) {
            EXPECT_EQ(memory.at(a), factory.at(a)) << std::hex << a;
        }
}

INSTANTIATE_TEST_SUITE_P(Parts, Pic18Memories, ::testing::ValuesIn(Parts),
                         [](const ::testing::TestParamInfo<Part>& param) { return std::string(param.param.device); });

// One part of each programming document's bulk erase; the largest data EEPROM.
INSTANTIATE_TEST_SUITE_P(Parts, Pic18Erase, ::testing::Values(Parts[0], Parts[2], Parts[6]),
                         [](const ::testing::TestParamInfo<Part>& param) { return std::string(param.param.device); });

} // namespace
} // namespace vexor::test
