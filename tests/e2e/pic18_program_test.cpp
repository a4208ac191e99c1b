// SPDX-License-Identifier: GPL-3.0-or-later
// PIC18 parts end to end on the simulated board: a program assembled by gpasm that fills more
// than half of program memory is programmed over an earlier, different program (erase first,
// as flash cells only take ones to zeros), the chip's memory is checked against the
// assembler's file with srec_cmp, Compare runs clean, and a read brings the same words back.

#include <gtest/gtest.h>

#include <fstream>

#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/pic18_read.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "session/program_file_load.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct Pic18Case {
    const char* device;
    const char* gpasmPart;
    unsigned tableWords; // more than half of program memory
};

std::ostream& operator<<(std::ostream& out, const Pic18Case& c) {
    return out << c.device;
}

const Pic18Case Parts[] = {
    {"18F452", "18f452", 9600}, // 16 K words
    {"18F242", "18f242", 4800}, // 8 K words
};

class Pic18Program : public ::testing::TestWithParam<std::tuple<Pic18Case, bool>> {};

TEST_P(Pic18Program, ErasesProgramsComparesAndReadsBackTheWholeProgramMemory) {
    const auto& [part, production] = GetParam();
    PicRig rig(part.device);
    if (production) rig.production();
    auto& c = *rig.context;
    const std::uint32_t last = c.DeviceRecord.LastProgramAddress;
    ASSERT_GT(2 * (0x80 + part.tableWords), last + 1);

    // An earlier program in the part.
    rig.load(Assemble(rig.folder, Pic18TableSource(rig.folder, part.gpasmPart, part.tableWords, 1, true), "inhx32"));
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");

    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
    rig.frontend.messages.clear();
    ASSERT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    for (const auto& [address, value] : rig.chip().exportMemory())
        if (address <= 2 * last + 1) {
            ASSERT_EQ(value, 0xFF) << "not erased at byte " << std::hex << address;
        }

    const std::string hex =
        Assemble(rig.folder, Pic18TableSource(rig.folder, part.gpasmPart, part.tableWords, 2, true), "inhx32");
    rig.load(hex);
    rig.frontend.messages.clear();
    operations::cmdWrite_Click(c);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);

    // Program memory and the configuration the file sets.
    const std::string chipHex = rig.saveChip("chip.hex");
    EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, hex), "") << FirstDifferences(rig.chip().exportMemory(), hex);
    // Memory the file does not cover stays erased.
    const auto memory = rig.chip().exportMemory();
    EXPECT_EQ(memory.at(2 * last), 0xFF);
    EXPECT_EQ(memory.at(2 * last + 1), 0xFF);

    operations::cmdCompare_Click(c);
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    EXPECT_TRUE(rig.boardOff());

    const auto expected = c.MemoryImage.ProgramWords;
    c.MemoryImage.ProgramWords.fill(0);
    ASSERT_TRUE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_TRUE(rig.boardOff());
    for (std::uint32_t i = 0; i <= last; ++i) ASSERT_EQ(c.MemoryImage.ProgramWords[i], expected[i]) << "word " << i;
    EXPECT_EQ(c.MemoryImage.ProgramWords[last], 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(Parts, Pic18Program, ::testing::Combine(::testing::ValuesIn(Parts), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Pic18Program::ParamType>& param) {
                             return std::string(std::get<0>(param.param).device) +
                                    (std::get<1>(param.param) ? "_production" : "_prototype");
                         });

TEST(Pic18Compare, ReportsTheFirstDifferingWordWithTheLinesOff) {
    PicRig rig("18F452");
    auto& c = *rig.context;
    c.MemoryImage.ProgramWords[0x1234] = 0x0000; // the blank part holds FFFFh there
    operations::cmdCompare_Click(c);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"PIC not equal at 1234h"});
    EXPECT_TRUE(rig.boardOff());
}

TEST(Pic18Write, PartWithoutAKnownWriteBufferIsRefusedAndNothingWritten) {
    PicRig rig("18F452");
    auto& c = *rig.context;
    c.window.panelDevice.caption = "18F8722"; // a part the PIC18 part table does not hold
    c.MemoryImage.ProgramWords[0] = 0x1234;
    operations::cmdWrite_Click(c);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"No write buffer size is known for 18F8722"});
    EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(rig.chip().exportMemory().at(0), 0xFF);
}

TEST(Pic18Command1, ReadsProgramMemoryAndRebuildsTheList) {
    PicRig rig("18F242");
    auto& c = *rig.context;
    rig.chip().importMemory({{10, 0x34}, {11, 0x12}, {0x3FFE, 0x00}});
    operations::Command1_Click(c);
    EXPECT_EQ(c.MemoryImage.ProgramWords[5], 0x1234);
    EXPECT_EQ(c.MemoryImage.ProgramWords[0x1FFF], 0xFF00);
    EXPECT_EQ(c.MemoryImage.ProgramWords[0], 0xFFFF);
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.MList1.items.empty());

    // Other families are refused: nothing is sent to them and the image keeps its words.
    PicRig other("16F84A");
    const auto before = other.chip().exportMemory();
    other.context->MemoryImage.ProgramWords[0] = 0x1234;
    operations::Command1_Click(*other.context);
    EXPECT_EQ(other.messageTexts(), std::vector<std::string>{"Command1 reads PIC18 parts only"});
    EXPECT_EQ(other.chip().exportMemory(), before);
    EXPECT_EQ(other.context->MemoryImage.ProgramWords[0], 0x1234);
    EXPECT_TRUE(other.boardOff());
}

TEST(Pic18Load, WarnsWhenTheFileHasNoConfigurationRecords) {
    for (const bool config : {false, true}) {
        PicRig rig("18F452");
        auto& c = *rig.context;
        const std::string hex = Assemble(rig.folder, Pic18TableSource(rig.folder, "18f452", 64, 3, config), "inhx32");
        ASSERT_TRUE(session::LoadProgramFile(c, hex));
        if (config) {
            EXPECT_TRUE(rig.frontend.messages.empty());
        } else {
            ASSERT_EQ(rig.frontend.messages.size(), 1u);
            EXPECT_EQ(rig.frontend.messages[0].text,
                      "This file has no configuration bits: the part keeps its own configuration");
            EXPECT_EQ(rig.frontend.messages[0].title, "Configuration missing");
        }
    }
}

// A file for a larger part: the program memory that fits is programmed, the load says where
// the rest begins, and configuration bits the part does not have are left out.
TEST(Pic18Load, FileForALargerPartKeepsWhatFitsAndSaysWhere) {
    PicRig rig("18F242");
    auto& c = *rig.context;
    const std::string source = rig.folder.file("big.asm");
    std::ofstream(source) << "        list    p=18f4620\n        #include <p18f4620.inc>\n"
                          << "        CONFIG  OSC = HS, FCMEN = ON, PWRT = ON, WDT = OFF, LVP = OFF\n"
                          << "        org     0x3FFE\n        dw      0x1111, 0x2222\n        end\n";
    rig.load(Assemble(rig.folder, source, "inhx32"));
    ASSERT_TRUE(session::LoadProgramFile(c, c.MemoryImage.ImageFile));
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"The file holds program memory beyond the 18F242, first at "
                                                           "4000h: only the part that fits is programmed"});
    EXPECT_EQ(c.window.Statusbar.caption, "Configuration bits the 18F242 does not have are left out, first at 300001h");
    EXPECT_EQ(c.MemoryImage.Pic18.Config[1], 0x02); // FCMEN and the rest of CONFIG1H that the 18F242 lacks

    rig.frontend.messages.clear();
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    const auto memory = rig.chip().exportMemory();
    EXPECT_EQ(memory.at(0x3FFE), 0x11);
    EXPECT_EQ(memory.at(0x3FFF), 0x11);
    EXPECT_EQ(memory.at(0x300001), 0x02); // HS; the file clears the oscillator switch bit
}

// A file that sets code protection asks first; No leaves the part untouched.
TEST(Pic18Write, CodeProtectionInTheFileAsksFirst) {
    for (const auto answer : {session::Answer::No, session::Answer::Yes}) {
        PicRig rig("18F452");
        auto& c = *rig.context;
        const std::string source = rig.folder.file("cp.asm");
        std::ofstream(source) << "        list    p=18f452\n        #include <p18f452.inc>\n"
                              << "        CONFIG  OSC = HS, CP0 = ON\n        org     0\n        dw      0x1234\n"
                              << "        end\n";
        rig.load(Assemble(rig.folder, source, "inhx32"));
        rig.frontend.answers = {answer};
        operations::cmdWrite_Click(c);
        ASSERT_FALSE(rig.frontend.messages.empty());
        EXPECT_EQ(rig.frontend.messages.front().text, operations::CodeProtectQuestion);
        EXPECT_EQ(rig.chip().exportMemory().at(0x300008), answer == session::Answer::Yes ? 0x0E : 0x0F);
        EXPECT_TRUE(rig.boardOff());
    }
}

} // namespace
} // namespace vexor::test
