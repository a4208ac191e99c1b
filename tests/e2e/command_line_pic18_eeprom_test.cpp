// SPDX-License-Identifier: GPL-3.0-or-later
// The device commands of the command line for a PIC18 part and a serial EEPROM, through the
// whole application on the simulated programmer: erase, blank check, program, verify and
// read in their fixed order, each saying what it did, and the chip file that results; the
// trace of an EEPROM write; a quiet EEPROM run that fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

TEST(CommandLinePic18, ErasesChecksProgramsVerifiesAndReads) {
    TempFolder folder;
    const std::string chip = folder.file("chip.hex");
    std::filesystem::copy_file(Assemble(folder, Pic18TableSource(folder, "18f452", 2000, 1, true), "inhx32"),
                               chip); // an older program
    const std::string hex = Assemble(folder, Pic18TableSource(folder, "18f452", 9000, 2, true), "inhx32");
    const std::string read = folder.file("out.hex");
    const AppRun run = RunApplication(folder, {"--read", read, "--verify", "/W", "--blank", "--erase", "/F:" + hex,
                                               "/D:18F452", "--simulate=18F452", "--chip-file", chip});
    EXPECT_EQ(run.status, -1);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.out, "Erased 18F452\n18F452 is blank\nVerified\nRead 18F452 into " + read + "\n");
    // Program memory and the configuration the file sets, in the chip and in the file read.
    EXPECT_EQ(CompareWithAssembler(folder, chip, hex), "");
    EXPECT_EQ(CompareWithAssembler(folder, read, hex), "");
    const auto saved = ReadHex(read);
    EXPECT_EQ(saved.count(0x200000), 1u) << "the ID locations are saved";
    EXPECT_EQ(saved.count(0xF000FF), 1u) << "the data EEPROM is saved";

    // The same program for another oscillator fails the verify.
    const std::string other = Assemble(folder, Pic18TableSource(folder, "18f452", 9000, 2, true, "XT"), "inhx32");
    const AppRun verify =
        RunApplication(folder, {"--verify", "/F:" + other, "/D:18F452", "--simulate=18F452", "--chip-file", chip});
    EXPECT_EQ(verify.out, "The device differs from the image\n");
    EXPECT_EQ(verify.messages, std::vector<std::string>{"Configuration byte 300001h differs: device 22h, file 21h"});
    // Unattended, the difference ends the run with the configuration's own status and line.
    const AppRun quiet = RunApplication(
        folder, {"/Q", "--verify", "/F:" + other, "/D:18F452", "--simulate=18F452", "--chip-file", chip});
    EXPECT_EQ(quiet.status, session::ExitCompareFusesError);
    EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro comparando fuses\r\n");
}

// An unattended /W of a PIC18 file with data EEPROM writes it, as it does on the 14-bit parts,
// unless --no-data-eeprom.
TEST(CommandLinePic18, QuietWriteTakesTheFilesDataEeprom) {
    TempFolder folder;
    const std::string source = folder.file("data.asm");
    std::ofstream(source) << "        list    p=18f452\n        #include <p18f452.inc>\n"
                          << "        CONFIG  OSC = HS, WDT = OFF, LVP = OFF\n"
                          << "        org     0\n        goto    0\n"
                          << "        org     0x200000\n        db      1, 2, 3, 4, 5, 6, 7, 8\n"
                          << "        org     0xF00000\n        de      0x11, 0x22, 0x33\n        end\n";
    const std::string hex = Assemble(folder, source, "inhx32");
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "--no-data-eeprom" : "default");
        const std::string chip = folder.file(skip ? "skipped.hex" : "written.hex");
        std::vector<std::string> words{"/Q",       "/D:18F452",         "/F:" + hex,   "/W",
                                       "--verify", "--simulate=18F452", "--chip-file", chip};
        if (skip) words.push_back("--no-data-eeprom");
        EXPECT_EQ(RunApplication(folder, words).status, session::ExitSuccess);
        const auto saved = ReadHex(chip);
        ASSERT_EQ(saved.count(0xF00002), 1u);
        EXPECT_EQ(saved.at(0xF00002), skip ? 0xFF : 0x33);
        EXPECT_EQ(saved.at(0x200007), 8);
    }
}

TEST(CommandLineEeprom, ErasesChecksProgramsVerifiesAndReads) {
    TempFolder folder;
    std::vector<char> bytes(2048);
    std::mt19937 random(3);
    for (auto& b : bytes) b = static_cast<char>(random());
    const std::string bin = folder.file("image.bin");
    std::ofstream(bin, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string chip = folder.file("chip.hex");
    const AppRun run = RunApplication(folder, {"--read", folder.file("out.hex"), "--verify", "/W", "--blank", "--erase",
                                               "/F:" + bin, "/D:24C16", "--simulate=24C16", "--chip-file", chip});
    EXPECT_EQ(run.status, -1);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.out, "Erased 24C16\n24C16 is blank\nVerified\nRead 24C16 into " + folder.file("out.hex") + "\n");
    EXPECT_EQ(test::Run("srec_cmp " + Quote(chip) + " -intel " + Quote(bin) + " -binary", folder.file("cmp.log")), 0)
        << ReadText(folder.file("cmp.log"));
}

// --trace of a 24C16 write: sigrok-cli loads the VCD, and its I2C decoder finds the EEPROM's
// address and the first data byte.
TEST(CommandLineEeprom, TraceOfAWriteLoadsAndDecodesInSigrok) {
    TempFolder folder;
    const std::string bin = folder.file("image.bin");
    std::ofstream(bin, std::ios::binary).write("\xA5\x5A\x3C", 3);
    const std::string vcd = folder.file("write.vcd");
    const AppRun run =
        RunApplication(folder, {"/Q", "/W", "/F:" + bin, "/D:24C16", "--simulate=24C16", "--trace", vcd});
    EXPECT_EQ(run.status, session::ExitSuccess); // a quiet run that programmed the EEPROM
    const std::string log = folder.file("sigrok.log");
    const int status = test::Run("sigrok-cli -I vcd:downsample=100 -i " + Quote(vcd) +
                                     " -P i2c:scl=clock:sda=data -A i2c=address-write:data-write",
                                 log);
    const std::string output = ReadText(log);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("rror"), std::string::npos) << output.substr(0, 2000);
    EXPECT_NE(output.find("Address write: 50"), std::string::npos) << output.substr(0, 2000);
    EXPECT_NE(output.find("Data write: A5"), std::string::npos) << output.substr(0, 2000);
}

TEST(CommandLineEeprom, QuietRunEndsWithTheErrorLogWhenTheWriteCycleNeverEnds) {
    TempFolder folder;
    const std::string bin = folder.file("image.bin");
    std::ofstream(bin, std::ios::binary).write("\x01\x02\x03", 3);
    const AppRun run =
        RunApplication(folder, {"/Q", "/W", "/F:" + bin, "/D:24C16", "--simulate=24C16", "--sim-fault", "eeprom-busy"});
    EXPECT_NE(run.status, -1);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro gravando dados\r\n");
}

} // namespace
} // namespace vexor::test
