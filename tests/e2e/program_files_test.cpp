// SPDX-License-Identifier: GPL-3.0-or-later
// Program files through the whole program against the simulated board: files whose records
// the compilers cut into odd lengths program exactly what the assembler placed; a malformed
// file ends a quiet run with its status and changes nothing; a file larger than the part is
// told (in the window) or refused (in a quiet run, unless --yes); a loaded file replaces the
// whole image; the window's Write PIC stops when the changed program file cannot be loaded
// again; a serial EEPROM is read into a byte image of itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "image/file_paths.h"
#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_file_load.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const auto& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// srec_cat's rewrite of a HEX file: its bytes in [from, to) in records of blockSize bytes,
// without the end record.
std::string Rewritten(const TempFolder& folder, const std::string& hex, std::uint32_t from, std::uint32_t to,
                      int blockSize) {
    const std::string out = folder.file("rewritten.hex");
    const int status =
        Run("srec_cat " + Quote(hex) + " -intel -crop " + std::to_string(from) + " " + std::to_string(to) + " -o " +
                Quote(out) + " -intel -Output_Block_Size " + std::to_string(blockSize),
            folder.file("srec_cat.log"));
    EXPECT_EQ(status, 0) << ReadText(folder.file("srec_cat.log"));
    std::string text = ReadText(out);
    text.erase(text.rfind(":00000001FF"));
    return text;
}

std::string Written(const TempFolder& folder, const std::string& name, const std::string& text) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct Pic18Part {
    const char* device;
    const char* source; // written into the rig's folder
};

const Pic18Part Pic18Parts[] = {
    {"18F452", "        list    p=18f452\n        #include <p18f452.inc>\n"
               "        CONFIG  OSC = HS, PWRT = ON, BOR = OFF, WDT = OFF, LVP = OFF, STVR = OFF\n"
               "        org     0\n        goto    start\n        org     0x40\nstart   bra     start\n"
               "        org     0x100\n        dw      0x1234, 0x5678, 0x9ABC\n        end\n"},
    {"18F2550", "        list    p=18f2550\n        #include <p18f2550.inc>\n"
                "        CONFIG  FOSC = HS, PWRT = ON, BOR = OFF, WDT = OFF, LVP = OFF, PBADEN = OFF\n"
                "        org     0\n        goto    start\n        org     0x40\nstart   bra     start\n"
                "        org     0x100\n        dw      0x1234, 0x5678, 0x9ABC\n        end\n"},
};

class OneByteConfigurationRecords : public testing::TestWithParam<Pic18Part> {};

// As XC8 and C18 write it: program memory in 15-byte records, the configuration one byte per
// record.
TEST_P(OneByteConfigurationRecords, ProgramThePic18ConfigurationExactly) {
    const Pic18Part& part = GetParam();
    PicRig rig(part.device);
    auto& c = *rig.context;
    const std::string asmHex = Assemble(rig.folder, Written(rig.folder, "prog.asm", part.source), "inhx32");
    const std::string file = Written(rig.folder, "compiled.hex",
                                     Rewritten(rig.folder, asmHex, 0, 0x300000, 15) +
                                         Rewritten(rig.folder, asmHex, 0x300000, 0x300010, 1) + ":00000001FF\r\n");
    ASSERT_NE(ReadText(file).find(":0100010"), std::string::npos) << "CONFIG1H in a record of its own";

    ASSERT_TRUE(session::LoadProgramFile(c, file));
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    const std::string chipHex = rig.saveChip("chip.hex");
    EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, asmHex), "")
        << FirstDifferences(rig.chip().exportMemory(), asmHex);
    const auto placed = ReadHex(asmHex);
    const auto chip = rig.chip().exportMemory();
    int configBytes = 0;
    for (const auto& [address, value] : placed)
        if (address >= 0x300000 && address < 0x300010) {
            ++configBytes;
            EXPECT_EQ(chip.at(address), value) << std::hex << address;
        }
    EXPECT_GE(configBytes, 4);
}

INSTANTIATE_TEST_SUITE_P(Parts, OneByteConfigurationRecords, testing::ValuesIn(Pic18Parts),
                         [](const auto& p) { return std::string(p.param.device); });

TEST(FifteenByteRecords, ProgramA14BitPartExactly) {
    PicRig rig("16F877A");
    auto& c = *rig.context;
    const std::string asmHex =
        Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/tests/e2e/data/count_16f877a.asm", "inhx32");
    const std::string file =
        Written(rig.folder, "compiled.hex", Rewritten(rig.folder, asmHex, 0, 0x10000, 15) + ":00000001FF\r\n");
    ASSERT_TRUE(session::LoadProgramFile(c, file));
    EXPECT_TRUE(rig.frontend.messages.empty()) << rig.frontend.messages.front().text;
    c.window.opEEdata.checked = true;
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    const std::string chipHex = rig.saveChipOver("chip.hex", asmHex);
    EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, asmHex), "")
        << FirstDifferences(rig.chip().exportMemory(), asmHex);
}

// A quiet run of a malformed file: its status and log line, the line and fault told, and the
// chip (kept in a chip file that holds an earlier program) untouched.
TEST(MalformedFile, EndsAQuietRunWithItsStatusAndChangesNothing) {
    struct Case {
        const char* name;
        const char* line; // put in as the file's third line
        const char* fault;
    };
    const Case cases[] = {
        {"checksum", ":02001000680000", "Line 3: checksum 86h expected, 00h found"},
        {"digit", ":02001000G80086", "Line 3: 'G' is not a hexadecimal digit"},
        {"cut record", ":1000100068", "Line 3: byte count 10h needs 42 digits after ':', 10 found"},
        {"unknown type", ":02001006680080", "Line 3: record type 06h unknown"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempFolder folder;
        const std::string hex =
            Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/examples/count_16f84a.asm", "inhx32");
        const std::string chip = folder.file("chip.hex");
        fs::copy_file(hex, chip);
        std::string text = ReadText(hex);
        std::size_t third = 0;
        for (int n = 0; n < 2; ++n) third = text.find('\n', third) + 1;
        text.insert(third, std::string(k.line) + "\r\n");
        const std::string bad = Written(folder, "bad.hex", text);
        const AppRun run = RunApplication(
            folder, {"--simulate=16F84A", "--chip-file", chip, "/Q", "/D:16F84A", "/F:" + bad, "/W", "--verify"});
        EXPECT_EQ(run.status, session::ExitBadHexRecord);
        EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Arquivo HEX inv\xc3\xa1lido\r\n");
        EXPECT_TRUE(Contains(run.messages, std::string("bad.hex was not loaded. ") + k.fault)) << run.messages.front();
        EXPECT_EQ(ReadText(chip), ReadText(hex));
    }
}

// Program memory a 16F876A boot loader keeps at 1FF9h on, for a 16F873A (4 K words).
std::string BootLoaderFile(const TempFolder& folder) {
    return Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/tests/e2e/data/count_16f876a.asm", "inhx32");
}

// The window tells where the rest begins and programs what fits.
TEST(LargerFile, TheWindowTellsWhereTheRestBeginsAndProgramsWhatFits) {
    PicRig rig("16F873A");
    auto& c = *rig.context;
    const std::string hex = BootLoaderFile(rig.folder);
    ASSERT_TRUE(session::LoadProgramFile(c, hex));
    ASSERT_EQ(rig.frontend.messages.size(), 1u);
    EXPECT_EQ(
        rig.frontend.messages[0].text,
        "The file holds program memory beyond the 16F873A, first at 1FF9h: only the part that fits is programmed");
    EXPECT_EQ(rig.frontend.messages[0].title, "Vexor 2 Alert");
    rig.frontend.messages.clear();
    c.window.opEEdata.checked = true;
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    const std::string chipHex = rig.saveChipOver("chip.hex", hex);
    EXPECT_EQ(CompareWithAssembler(rig.folder, chipHex, hex, 2 * 0x1000, 2 * 0x2000), "");
}

// A quiet run refuses a file with content beyond the part (program memory, PIC18 program
// memory above 64 KB, data EEPROM) with its status and log line, and programs nothing; --yes
// programs what fits.
TEST(LargerFile, AQuietRunRefusesItUnlessYes) {
    struct Case {
        const char* device;
        std::function<std::string(const TempFolder&)> file;
        const char* told;
    };
    const Case cases[] = {
        {"16F873A", BootLoaderFile, "The file holds program memory beyond the 16F873A, first at 1FF9h"},
        {"18F452",
         [](const TempFolder& folder) {
             const std::string hex =
                 Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/examples/blink_18f452.asm", "inhx32");
             const std::string high = folder.file("high.hex");
             EXPECT_EQ(test::Run("srec_cat " + Quote(hex) + " -intel " + Quote(hex) +
                                     " -intel -crop 0 0x20 -offset 0x10000 -o " + Quote(high) + " -intel",
                                 folder.file("log")),
                       0)
                 << ReadText(folder.file("log"));
             return high;
         },
         "The file holds program memory beyond the 18F452, first at 10000h"},
        {"16F84A",
         [](const TempFolder& folder) {
             // A 16F877A file (256 data bytes) for a 16F84A (64).
             std::ofstream(folder.file("data.asm")) << "        list    p=16f877a\n        __config 0x3F71\n"
                                                    << "        org     0\n        goto    0\n"
                                                    << "        org     0x2100\n"
                                                    << "        fill    0x12, 0x48\n        end\n";
             return Assemble(folder, folder.file("data.asm"), "inhx32");
         },
         "The file holds data EEPROM beyond the 16F84A, first at 40h"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.device);
        for (const bool yes : {false, true}) {
            TempFolder folder;
            const std::string hex = k.file(folder);
            const std::string chip = folder.file("chip.hex");
            std::vector<std::string> words{"--simulate=" + std::string(k.device), "--chip-file", chip, "/Q",
                                           "/D:" + std::string(k.device),         "/F:" + hex,   "/W", "--data-eeprom"};
            if (yes) words.push_back("--yes");
            const AppRun run = RunApplication(folder, words);
            if (!yes) {
                EXPECT_EQ(run.status, session::ExitFileTooLarge);
                EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Arquivo maior que o chip\r\n");
                EXPECT_TRUE(Contains(run.messages, std::string(k.told) +
                                                       ": nothing is programmed (--yes programs the part "
                                                       "that fits)"));
                EXPECT_FALSE(fs::exists(chip)) << "the part was programmed";
            } else {
                EXPECT_EQ(run.status, session::ExitSuccess);
                EXPECT_TRUE(Contains(run.messages, std::string(k.told) + ": only the part that fits is programmed"));
                EXPECT_FALSE(ReadHex(chip).empty());
            }
        }
    }
}

// On a 16F84A, a file with 64 data-EEPROM bytes and then one with 10: the part gets the second
// file's 10 bytes and blank bytes after them, nothing of the first file.
TEST(LoadedFile, ReplacesTheWholeImage) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    std::ofstream(rig.folder.file("first.asm")) << "        list    p=16f84a\n        __config 0x3FF1\n"
                                                << "        __idlocs 0x1234\n        org     0\n        goto    0\n"
                                                << "        org     0x2100\n        fill    0x5A, 0x40\n"
                                                << "        end\n";
    ASSERT_TRUE(session::LoadProgramFile(c, Assemble(rig.folder, rig.folder.file("first.asm"), "inhx32")));
    const std::string second =
        Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/examples/count_16f84a.asm", "inhx32");
    ASSERT_TRUE(session::LoadProgramFile(c, second));
    c.window.opEEdata.checked = true;
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    const auto chip = rig.chip().exportMemory();
    const auto placed = ReadHex(second);
    for (std::uint32_t d = 0; d < 64; ++d) {
        const std::uint32_t at = 2 * (0x2100 + d);
        const auto wanted = placed.count(at) ? placed.at(at) : 0xFF;
        EXPECT_EQ(chip.count(at) ? chip.at(at) : 0xFF, wanted) << "data byte " << d;
    }
    EXPECT_FALSE(placed.count(2 * (0x2100 + 10)));
}

// The window's Write PIC, after the program file changed on disk and no longer loads: the
// reader's message, nothing programmed, the image kept; once the file is mended the next Write
// PIC loads it and programs it.
TEST(ChangedFile, ThatNoLongerLoadsStopsWritePic) {
    struct Case {
        const char* name;
        std::string text;
        std::string told;
    };
    const Case cases[] = {
        {"emptied", "", "This file is not an Intel HEX file"},
        {"malformed", ":0400000001280228A8\r\n:00000001FF\r\n",
         "count_16f84a.hex was not loaded. Line 1: checksum A9h expected, A8h found"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PicRig rig("16F84A");
        auto& c = *rig.context;
        const std::string hex =
            Assemble(rig.folder, std::string(VEXOR_SOURCE_DIR) + "/examples/count_16f84a.asm", "inhx32");
        const std::string good = ReadText(hex);
        ASSERT_TRUE(session::LoadProgramFile(c, hex));
        c.MemoryImage.ImageFile = hex;
        c.MemoryImage.ImageFileTime = image::FileTimeText(hex).value_or("");
        const auto words = c.MemoryImage.ProgramWords;
        const auto blankChip = rig.chip().exportMemory();

        const auto changed = fs::last_write_time(hex);
        Written(rig.folder, "count_16f84a.hex", k.text);
        fs::last_write_time(hex, changed + std::chrono::seconds(10));
        operations::cmdWrite_Click(c);
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{k.told});
        EXPECT_EQ(c.window.Statusbar.caption, "Nothing programmed: count_16f84a.hex could not be loaded again");
        EXPECT_EQ(rig.chip().exportMemory(), blankChip);
        EXPECT_TRUE(c.MemoryImage.ProgramWords == words);
        EXPECT_TRUE(rig.boardOff());
        EXPECT_FALSE(c.window.operationRunning);

        rig.frontend.messages.clear();
        Written(rig.folder, "count_16f84a.hex", good);
        fs::last_write_time(hex, changed + std::chrono::seconds(20));
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(CompareWithAssembler(rig.folder, rig.saveChipOver("chip.hex", hex), hex, 2 * 0x2100, 2 * 0x2200), "");
    }
}

// --read of a serial EEPROM writes one byte per EEPROM byte at its own address, the whole part.
TEST(SerialEepromRead, WritesAByteImageOfThePart) {
    TempFolder folder;
    std::vector<char> bytes(2048);
    std::mt19937 random(11);
    for (auto& b : bytes) b = static_cast<char>(random());
    const std::string bin = folder.file("image.bin");
    std::ofstream(bin, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string read = folder.file("read.hex");
    const AppRun run =
        RunApplication(folder, {"/Q", "/D:24C16", "--simulate=24C16", "/F:" + bin, "/W", "--read", read});
    EXPECT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.front());
    EXPECT_EQ(test::Run("srec_cmp " + Quote(read) + " -intel " + Quote(bin) + " -binary", folder.file("cmp.log")), 0)
        << ReadText(folder.file("cmp.log"));
}

} // namespace
} // namespace vexor::test
