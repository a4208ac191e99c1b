// SPDX-License-Identifier: GPL-3.0-or-later
// The device commands of the command line on the simulated programmer, through the whole
// application (start-up, first activation, the command-line steps) and through the built
// program: their fixed order, what they print, the read file against the assembler's, the
// quiet-mode end of a failing blank check, and the mode of one run left unsaved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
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

// The program folder of an installed copy: the shipped catalogue.
void InstallCatalogue(const TempFolder& folder) {
    std::filesystem::copy_file(std::filesystem::path(VEXOR_RUNTIME_DIR) / "device.ini", folder.file("device.ini"));
}

std::string AssembleExample(const TempFolder& folder, const std::string& source) {
    return Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/" + source, "inhx8m");
}

TEST(CommandLineDevices, QuietReadWritesTheChipsContents) {
    TempFolder folder;
    InstallCatalogue(folder);
    const std::string hex = AssembleExample(folder, "examples/serial_16f877.asm");
    const std::string read = folder.file("out.hex");
    const AppRun run =
        RunApplication(folder, {"--simulate=16F877", "--chip-file", hex, "/Q", "/D:16F877", "--read", read});
    EXPECT_EQ(run.status, session::ExitSuccess);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("vexor2.err")));
    EXPECT_EQ(CompareWithAssembler(folder, read, hex), "");
}

// Every command on one line, written out of order: erase, blank, program, fuses, verify and
// read still run in that order, and each says what it did.
TEST(CommandLineDevices, CommandsRunInTheirFixedOrderAndSayWhatTheyDid) {
    TempFolder folder;
    InstallCatalogue(folder);
    const std::string old = AssembleExample(folder, "examples/count_16f84a.asm");
    const std::string hex = AssembleExample(folder, "examples/serial_16f877.asm");
    const std::string chip = folder.file("chip.hex");
    std::filesystem::copy_file(old, chip); // a chip that holds another program
    const std::string read = folder.file("out.hex");
    const AppRun run =
        RunApplication(folder, {"--read", read, "--verify", "--fuses", "/W", "--blank", "--erase", "/F:" + hex,
                                "/D:16F877", "--simulate=16F877", "--chip-file", chip, "--no-data-eeprom"});
    EXPECT_EQ(run.status, -1);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.out,
              "Erased 16F877\n16F877 is blank\nConfiguration word written\nVerified\nRead 16F877 into " + read + "\n");
    // --no-data-eeprom: the file's data EEPROM is not written and stays erased.
    const std::string code = folder.file("code.hex");
    ASSERT_EQ(test::Run("srec_cat " + Quote(hex) + " -intel -exclude 0x4200 0x4400 -o " + Quote(code) + " -intel",
                        folder.file("srec_cat.log")),
              0);
    EXPECT_EQ(CompareWithAssembler(folder, read, code), "") << FirstDifferences(ReadHex(read), code);
    EXPECT_EQ(CompareWithAssembler(folder, chip, code), ""); // the chip file after the run
    EXPECT_EQ(ReadHex(read).at(0x4200), 0xFF);
}

TEST(CommandLineDevices, QuietBlankCheckOfAProgrammedPartLogsTheEraseError) {
    TempFolder folder;
    InstallCatalogue(folder);
    const std::string hex = AssembleExample(folder, "examples/serial_16f877.asm");
    const AppRun run = RunApplication(folder, {"/Q", "/D:16F877", "--blank", "--read", folder.file("out.hex"),
                                               "--simulate=16F877", "--chip-file", hex});
    EXPECT_EQ(run.status, session::ExitEraseError);
    EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro de apagamento\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.hex"))); // the run ended at the blank check
}

TEST(CommandLineDevices, QuietRunStopsAtAPartThatCannotBeErased) {
    TempFolder folder;
    InstallCatalogue(folder);
    const AppRun run = RunApplication(folder, {"/Q", "/D:16C74", "--erase", "--simulate=16C74"});
    EXPECT_EQ(run.status, session::ExitUsage);
    EXPECT_EQ(run.messages, std::vector<std::string>{"16C74 cannot be erased"});
}

TEST(CommandLineDevices, TheRunsModeIsNotSaved) {
    TempFolder folder;
    InstallCatalogue(folder);
    const AppRun first = RunApplication(folder, {"/Q", "--simulate=16F84"}); // writes the settings file
    ASSERT_EQ(first.status, session::ExitSuccess);
    const std::string settings = ReadText(folder.file("vexor2.ini"));
    const AppRun run = RunApplication(folder, {"/Q", "/D:16F84A", "--production", "--blank", "--simulate=16F84A"});
    EXPECT_EQ(run.status, session::ExitSuccess);
    EXPECT_EQ(ReadText(folder.file("vexor2.ini")), settings);
}

// The built program itself, without a display.
TEST(CommandLineDevices, TheProgramReadsTheChipAndExitsZero) {
    const std::filesystem::path vexor = std::filesystem::path(VEXOR_RUNTIME_DIR) / "vexor";
    if (!std::filesystem::exists(vexor)) GTEST_SKIP() << "the program is built only with the window";
    TempFolder folder;
    InstallCatalogue(folder);
    const std::string hex = AssembleExample(folder, "examples/serial_16f877.asm");
    const std::string chip = folder.file("C.hex");
    std::filesystem::copy_file(hex, chip);
    const std::string read = folder.file("out.hex");
    const int status = test::Run("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quote(vexor.string()) +
                                     " --home " + Quote(folder.path()) + " --simulate=16F877 --chip-file " +
                                     Quote(chip) + " /Q /D:16F877 --read " + Quote(read),
                                 folder.file("vexor.log"));
    EXPECT_EQ(status, 0) << ReadText(folder.file("vexor.log"));
    EXPECT_EQ(CompareWithAssembler(folder, read, hex), "");
}

TEST(CommandLineDevices, HelpListsTheDeviceCommands) {
    const std::string help = app::HelpText();
    for (const char* option : {"--read FILE", "--verify", "--blank", "--erase", "--fuses", "--production",
                               "--prototype", "Erro de apagamento", "  9 "})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineDevices, OptionsParse) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const auto parsed = app::ParseCommandLine(
        {"--erase", "--blank", "--fuses", "--verify", "--read=a b.hex", "--production", "--production"});
    EXPECT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_TRUE(o.erase && o.blank && o.fuses && o.verify);
    EXPECT_EQ(o.readFile, "a b.hex");
    EXPECT_EQ(o.mode, "PROD");
    EXPECT_EQ(app::ParseCommandLine({"--read", "x.hex", "--prototype"}).options.mode, "PROT");
    const Case errors[] = {
        {{"--read"}, "--read needs a file"},
        {{"--read="}, "--read needs a file"},
        {{"--production", "--prototype"}, "--production and --prototype exclude each other"},
    };
    for (const auto& c : errors) EXPECT_EQ(app::ParseCommandLine(c.args).error, c.error) << c.args.front();
}

} // namespace
} // namespace vexor::test
