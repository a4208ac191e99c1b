// SPDX-License-Identifier: GPL-3.0-or-later
// A Program that ends with success has put the image into the part and read it back; one that
// cannot ends with the failing address, its memory and both values. Each case runs the whole
// application on the simulated programmer, quiet (status and error-log line) or in the window
// (its messages).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

std::string Source(const TempFolder& folder, const std::string& name, const std::string& text) {
    const std::string path = folder.file(name);
    std::ofstream(path) << text;
    return path;
}

std::vector<std::string> Words(std::initializer_list<std::string> words) {
    return words;
}

sim::FaultSpec Faults(const std::string& text) {
    sim::FaultSpec faults;
    std::string error;
    EXPECT_TRUE(sim::parseFault(text, faults, error)) << error;
    return faults;
}

// srec_cmp of the chip's program memory [0, bytes) against a file, the file's gaps blank (FFh).
std::string ProgramMemoryDiffers(const TempFolder& folder, const std::string& chip, const std::string& file,
                                 std::uint32_t bytes) {
    const std::string range = " -crop 0 " + std::to_string(bytes);
    const std::string log = folder.file("srec_cmp.log");
    const int status = Run("srec_cmp " + Quote(chip) + " -intel" + range + " " + Quote(file) + " -intel -fill 0xFF 0 " +
                               std::to_string(bytes) + range,
                           log);
    return status == 0 ? std::string() : ReadText(log);
}

// An 18F452 programmed with a long table, then with a short one: the part holds the short one
// and nothing of the long one (it is erased before it is written).
TEST(ProgramProof, Pic18ProgrammedAgainHoldsTheNewProgramOnly) {
    TempFolder folder;
    const std::string chip = folder.file("chip.hex");
    const std::string longer = Assemble(folder, Pic18TableSource(folder, "18f452", 9000, 1, true), "inhx32");
    const std::string shorter = Assemble(folder, Pic18TableSource(folder, "18f452", 800, 2, true, "XT"), "inhx32");
    for (const auto& file : {longer, shorter}) {
        const AppRun run =
            RunApplication(folder, {"/Q", "/D:18F452", "/F:" + file, "/W", "--simulate=18F452", "--chip-file", chip});
        EXPECT_EQ(run.status, session::ExitSuccess) << ReadText(folder.file("vexor2.err"));
    }
    EXPECT_EQ(ProgramMemoryDiffers(folder, chip, shorter, 0x8000), "");
    EXPECT_EQ(CompareWithAssembler(folder, chip, shorter), "") << "configuration as the file sets it";
}

// Every data byte of the file is written, FFh included, over what the part held.
TEST(ProgramProof, Pic18DataEepromTakesEveryByteOfTheFile) {
    TempFolder folder;
    const std::string chip = folder.file("chip.hex");
    const auto data = [&](const std::string& name, const std::string& bytes) {
        return Assemble(folder,
                        Source(folder, name,
                               "        list    p=18f452\n        #include <p18f452.inc>\n"
                               "        CONFIG  OSC = HS, WDT = OFF, LVP = OFF\n"
                               "        org     0\n        goto    0\n"
                               "        org     0xF00000\n        de      " +
                                   bytes + "\n        end\n"),
                        "inhx32");
    };
    const std::string first = data("first.asm", "0x11, 0x22, 0x33, 0x44");
    const std::string second = data("second.asm", "0xFF, 0xFF, 0x55");
    for (const auto& file : {first, second})
        EXPECT_EQ(
            RunApplication(folder, {"/Q", "/D:18F452", "/F:" + file, "/W", "--simulate=18F452", "--chip-file", chip})
                .status,
            session::ExitSuccess);
    const auto held = ReadHex(chip);
    EXPECT_EQ(held.at(0xF00000), 0xFF);
    EXPECT_EQ(held.at(0xF00001), 0xFF);
    EXPECT_EQ(held.at(0xF00002), 0x55);
    EXPECT_EQ(held.at(0xF00003), 0xFF);
}

// A word that never programs: the read-back names it, in the window and in a quiet run, in
// prototype mode as in production mode.
TEST(ProgramProof, Pic18WordThatNeverProgramsFailsTheRun) {
    TempFolder folder;
    const std::string file = Assemble(folder, Pic18TableSource(folder, "18f452", 64, 3, true), "inhx32");
    const auto args = [&](std::vector<std::string> extra) {
        std::vector<std::string> words{"/D:18F452",         "/F:" + file,  "/W",
                                       "--simulate=18F452", "--sim-fault", "hard-word:1"};
        words.insert(words.end(), extra.begin(), extra.end());
        return words;
    };
    for (const char* mode : {"--prototype", "--production"}) {
        SCOPED_TRACE(mode);
        const AppRun window = RunApplication(folder, args({mode}));
        ASSERT_GE(window.messages.size(), 2u);
        EXPECT_EQ(window.messages[window.messages.size() - 2], "PIC not equal at 1h");
        EXPECT_EQ(window.causes[window.messages.size() - 2], "The device holds FFFFh, the buffer F000h");
        EXPECT_EQ(window.messages.back(), "Writing error in mem 1h");
        const AppRun quiet = RunApplication(folder, args({mode, "/Q"}));
        EXPECT_EQ(quiet.status, session::ExitCompareDataError);
        EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro de comparação de dados\r\n");
    }
}

// A PIC18 part whose data EEPROM holds something the run does not write is erased by its
// program-memory options alone; a word that stays programmed fails the run before anything is
// written, with the word's address in the window and on standard error.
TEST(ProgramProof, Pic18WordLeftByTheEraseIsToldWithItsAddress) {
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "window");
        PicRig rig("18F452", Faults("stuck-bit:0x100:3:0"));
        auto& c = *rig.context;
        rig.chip().importMemory({{0xF00000, 0x12}}); // kept: the run does not write the data EEPROM
        c.MemoryImage.ProgramWords[0] = 0xEF00;
        c.QuietMode = quiet;
        std::string told;
        try {
            operations::cmdWrite_Click(c);
        } catch (const session::ProgramEnd& end) {
            told = end.what();
        }
        ASSERT_FALSE(rig.frontend.messages.empty());
        EXPECT_EQ(rig.frontend.messages.back().text,
                  "The part does not read blank at 100h after its program memory was erased");
        if (quiet) {
            EXPECT_EQ(told, "Erro de apagamento (erasing, address 100h)");
        }
        EXPECT_EQ(c.failure.address, std::optional<std::uint32_t>(0x100));
        const auto held = rig.chip().exportMemory();
        EXPECT_EQ(held.count(0) != 0 ? held.at(0) : 0xFF, 0xFF) << "nothing written";
        EXPECT_TRUE(rig.boardOff());
    }
}

// A serial EEPROM byte that never programs: the read-back after the write names it with both
// values, in prototype mode as in production mode; a quiet run ends with the compare's status
// and line.
TEST(ProgramProof, EepromByteThatNeverProgramsFailsTheRun) {
    TempFolder folder;
    const std::string bin = folder.file("image.bin");
    std::ofstream(bin, std::ios::binary).write("\x10\x20\x30\x40\x50\x60\x70\x80", 8);
    for (const char* mode : {"--prototype", "--production"}) {
        SCOPED_TRACE(mode);
        const std::vector<std::string> args{"/D:24C02",    "/F:" + bin,   "/W", "--simulate=24C02",
                                            "--sim-fault", "hard-word:5", mode};
        const AppRun window = RunApplication(folder, args);
        EXPECT_EQ(window.messages, Words({"Writing error in mem 5h"}));
        EXPECT_EQ(window.causes, Words({"The device holds FFh, the buffer 60h"}));
        std::vector<std::string> quiet = args;
        quiet.push_back("/Q");
        EXPECT_EQ(RunApplication(folder, quiet).status, session::ExitCompareDataError);
        EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro de comparação de dados\r\n");
    }
}

// --verify compares the data EEPROM of a 14-bit part when the file holds some.
TEST(ProgramProof, VerifyComparesTheDataEeprom) {
    TempFolder folder;
    const auto file = [&](const std::string& name, const std::string& bytes) {
        return Assemble(folder,
                        Source(folder, name,
                               "        list    p=16f84a\n        __config 0x3FF2\n"
                               "        org     0\n        goto    0\n"
                               "        org     0x2100\n        de      " +
                                   bytes + "\n        end\n"),
                        "inhx8m");
    };
    const std::string programmed = file("programmed.asm", "1, 2, 3, 4");
    const std::string other = file("other.asm", "1, 2, 9, 4");
    const std::string chip = folder.file("chip.hex");
    const auto run = [&](const std::string& hex, std::vector<std::string> extra) {
        std::vector<std::string> words{"/D:16F84A", "/F:" + hex, "--simulate=16F84A", "--chip-file", chip};
        words.insert(words.end(), extra.begin(), extra.end());
        return RunApplication(folder, words);
    };
    EXPECT_EQ(run(programmed, {"/Q", "/W", "--verify"}).status, session::ExitSuccess);
    EXPECT_EQ(run(other, {"/Q", "--verify"}).status, session::ExitCompareDataError);
    EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro de comparação de dados\r\n");
    const AppRun window = run(other, {"--verify"});
    EXPECT_EQ(window.messages, Words({"PIC not equal at 2102h"}));
    EXPECT_EQ(window.causes, Words({"The device holds 3h, the buffer 9h"}));
    EXPECT_EQ(run(other, {"/Q", "--verify", "--no-data-eeprom"}).status, session::ExitSuccess)
        << "the data EEPROM left out when asked";
}

// The 16F648A's last program word is written and read back; a failure there names it.
TEST(ProgramProof, Pic16F648ALastWordIsWritten) {
    TempFolder folder;
    const std::string hex = Assemble(
        folder,
        Source(folder, "top.asm",
               "        list    p=16f648a\n        __config 0x3F62\n"
               "        org     0\n        goto    0xFFF\n        org     0xFFF\n        goto    0\n        end\n"),
        "inhx8m");
    const std::string chip = folder.file("chip.hex");
    EXPECT_EQ(RunApplication(folder, {"/Q", "/D:16F648A", "/F:" + hex, "/W", "--verify", "--simulate=16F648A",
                                      "--chip-file", chip})
                  .status,
              session::ExitSuccess);
    EXPECT_EQ(CompareWithAssembler(folder, chip, hex), "");
    const AppRun failed =
        RunApplication(folder, {"/D:16F648A", "/F:" + hex, "/W", "--simulate=16F648A", "--sim-fault", "hard-word:FFF"});
    ASSERT_FALSE(failed.messages.empty());
    EXPECT_EQ(failed.messages.back(), "Writing error in mem FFFh");
}

// A code-protected part is erased as its document says and then programmed: with its data
// EEPROM written (16F84A, the code-protect-disable sequence), and with it left out, where the
// protection refuses the bulk erase of program memory alone (16F877A, Chip Erase).
TEST(ProgramProof, CodeProtectedPartIsErasedAndProgrammed) {
    struct Case {
        const char* device;
        const char* source;
        const char* dataSwitch;
    };
    for (const Case& t : {Case{"16F84A", "examples/count_16f84a.asm", "--data-eeprom"},
                          Case{"16F877A", "tests/e2e/data/count_16f877a.asm", "--no-data-eeprom"}}) {
        SCOPED_TRACE(t.device);
        TempFolder folder;
        const std::string hex = Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/" + t.source, "inhx8m");
        const std::string chip = folder.file("chip.hex");
        const std::string device = t.device;
        const AppRun run =
            RunApplication(folder, {"/Q", "/D:" + device, "/F:" + hex, "/W", t.dataSwitch, "--simulate=" + device,
                                    "--sim-fault", "code-protected", "--chip-file", chip});
        EXPECT_EQ(run.status, session::ExitSuccess) << ReadText(folder.file("vexor2.err"));
        const std::uint32_t dataFrom = 2 * 0x2100, dataTo = 2 * 0x2200;
        const bool data = std::string(t.dataSwitch) == "--data-eeprom";
        EXPECT_EQ(CompareWithAssembler(folder, chip, hex, data ? 0 : dataFrom, data ? 0 : dataTo), "");
    }
}

} // namespace
} // namespace vexor::test
