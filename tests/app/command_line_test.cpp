// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the command line, and what --help, --version and bad usage print.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"

namespace vexor::app {
namespace {

using session::Options;

Options Quiet() {
    Options o;
    o.quiet = true;
    return o;
}

struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    Options expected;
    std::string error; // a part of the error line; empty: no error
};

Options With(auto change) {
    Options o;
    change(o);
    return o;
}

class CommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLine, Parses) {
    const ParseCase& c = GetParam();
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    if (c.error.empty()) {
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options, c.expected);
    } else {
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        ParseCase{"Nothing", {}, Options{}, ""}, ParseCase{"QuietUpper", {"/Q"}, Quiet(), ""},
        ParseCase{"QuietLower", {"/q"}, Quiet(), ""},
        ParseCase{"BatchKeepsValueCase",
                  {"/w", "/f:/home/Ann/My Files/a.hex", "/d:16f84", "/Q"},
                  With([](Options& o) {
                      o.quiet = o.write = true;
                      o.file = "/home/Ann/My Files/a.hex";
                      o.device = "16f84";
                  }),
                  ""},
        ParseCase{"FirstOccurrenceCounts", {"/D:16F84", "/D:16F628"}, With([](Options& o) { o.device = "16F84"; }), ""},
        ParseCase{"EmptyDeviceName", {"/D:"}, With([](Options& o) { o.device = ""; }), ""},
        // A path is one word: the /W and /Q inside it are not switches.
        ParseCase{"SwitchTextInsideAPath",
                  {"/F:/home/ann/QA.hex"},
                  With([](Options& o) { o.file = "/home/ann/QA.hex"; }),
                  ""},
        ParseCase{"HomeSeparateAndJoined", {"--home", "/tmp/a b"}, With([](Options& o) { o.home = "/tmp/a b"; }), ""},
        ParseCase{"HomeJoined", {"--home=/tmp/x"}, With([](Options& o) { o.home = "/tmp/x"; }), ""},
        ParseCase{"Simulator",
                  {"--simulate=16F84A", "--sim-fault", "stuck-bit:10:3", "--sim-fault=hard-word:0x20", "--chip-file",
                   "c.hex", "--trace", "t.vcd"},
                  With([](Options& o) {
                      o.simulate = true;
                      o.simulateChip = "16F84A";
                      o.simFaults = {"stuck-bit:10:3", "hard-word:0x20"};
                      o.chipFile = "c.hex";
                      o.trace = "t.vcd";
                  }),
                  ""},
        ParseCase{"SimulateDefaultChip", {"--simulate"}, With([](Options& o) { o.simulate = true; }), ""},
        ParseCase{"HelpAndVersion", {"--help", "--version"}, With([](Options& o) { o.help = o.version = true; }), ""},
        ParseCase{"WindowTicks",
                  {"--blank-test", "--auto-erase", "--turbo", "--no-data-eeprom", "--icsp=150", "--sound", "--yes",
                   "--progress"},
                  With([](Options& o) {
                      o.blankTest = o.autoErase = o.turbo = o.sound = o.yes = o.progress = true;
                      o.dataEeprom = false;
                      o.icspDelay = "150 ms";
                  }),
                  ""},
        ParseCase{"IcspDefaultDelay",
                  {"--icsp", "--data-eeprom"},
                  With([](Options& o) {
                      o.icspDelay = "  0 ms";
                      o.dataEeprom = true;
                  }),
                  ""},
        ParseCase{"IcspDelayNotInTheList", {"--icsp=75"}, {}, "--icsp=75: the delay is one of 0, 50, 100"},
        ParseCase{"DataEepromBothWays", {"--data-eeprom", "--no-data-eeprom"}, {}, "exclude each other"},
        ParseCase{"UnknownOption", {"--frobnicate"}, {}, "unknown option '--frobnicate'"},
        ParseCase{"UnknownSwitch", {"/X"}, {}, "unknown option '/X'"},
        ParseCase{"BareWord", {"a.hex"}, {}, "unknown option 'a.hex'"},
        ParseCase{"LongOptionsKeepTheirCase", {"--HELP"}, {}, "unknown option"},
        ParseCase{"HomeWithoutFolder", {"--home"}, {}, "--home needs a folder"},
        ParseCase{"EmptySimulateChip", {"--simulate="}, {}, "--simulate= needs a chip name"},
        ParseCase{"BadFault", {"--simulate", "--sim-fault", "melted"}, {}, "--sim-fault melted"},
        ParseCase{"FaultWithoutSimulator", {"--sim-fault", "eeprom-busy"}, {}, "--sim-fault needs --simulate"},
        ParseCase{"ChipFileWithoutSimulator", {"--chip-file", "c.hex"}, {}, "--chip-file needs --simulate"},
        ParseCase{"SerialAndRecord",
                  {"/W", "--serial", "--record=/var/log/line.csv"},
                  With([](Options& o) {
                      o.write = o.serial = true;
                      o.record = "/var/log/line.csv";
                  }),
                  ""},
        ParseCase{"VerifyWithItsNumber",
                  {"--verify", "--serial-number", "2147483647"},
                  With(
                      [](Options& o) {
                          o.verify = true;
                          o.serialNumber = 2147483647;
                      }),
                  ""},
        ParseCase{"SerialWithoutWrite", {"--serial"}, {}, "--serial needs /W"},
        ParseCase{"SerialNumberWithoutVerify", {"--serial-number=5"}, {}, "--serial-number needs --verify"},
        ParseCase{"SerialNumberAfterWrite", {"/W", "--verify", "--serial-number=5"}, {}, "without /W"},
        ParseCase{"SerialNumberOutOfRange", {"--verify", "--serial-number", "2147483648"}, {}, "0 to 2147483647"},
        ParseCase{"SerialNumberNotANumber", {"--verify", "--serial-number", "-1"}, {}, "0 to 2147483647"},
        ParseCase{"RecordWithoutFile", {"--record"}, {}, "--record needs a file"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CommandLineOutput, HelpVersionAndUsageErrors) {
    std::ostringstream out, err;
    EXPECT_EQ(HandleImmediateOptions(ParseCommandLine({"--help"}), out, err), 0);
    const std::string help = out.str();
    for (const char* word : {"/Q",
                             "/D:NAME",
                             "/F:PATH",
                             "/W",
                             "--help",
                             "--version",
                             "--home DIR",
                             "--simulate[=CHIP]",
                             "--sim-fault KIND[:ARGS]",
                             "stuck-bit",
                             "--chip-file FILE",
                             "--trace FILE.vcd",
                             "Erro de comparação de dados",
                             "128+N",
                             "--blank-test",
                             "--auto-erase",
                             "--turbo",
                             "--data-eeprom",
                             "--no-data-eeprom",
                             "--icsp[=MS]",
                             "--sound",
                             "--yes",
                             "--progress",
                             "Chip errado no soquete",
                             "Nenhum chip responde",
                             "Arquivo sem dados HEX",
                             "Operação não concluída"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_TRUE(err.str().empty());

    out.str("");
    EXPECT_EQ(HandleImmediateOptions(ParseCommandLine({"--version"}), out, err), 0);
    EXPECT_EQ(out.str(), VersionText() + "\n");

    out.str("");
    EXPECT_EQ(HandleImmediateOptions(ParseCommandLine({"--nope", "--help"}), out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(err.str(), "vexor: unknown option '--nope'\nTry 'vexor --help' for the switches and options.\n");

    EXPECT_EQ(HandleImmediateOptions(ParseCommandLine({"/Q"}), out, err), std::nullopt);
}

} // namespace
} // namespace vexor::app
