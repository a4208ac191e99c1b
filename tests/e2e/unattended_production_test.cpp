// SPDX-License-Identifier: GPL-3.0-or-later
// Unattended production runs on the simulated board, through the whole application with the
// frontend of a run without a display: "/D:" from a start-up device of another family, the
// data EEPROM of the file, code protection with and without --yes, serialized runs verified,
// the refusals with their statuses and log lines, and the progress a script sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "app/simulated_board.h"
#include "session/exit_status.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"
#include "session/serial_file.h"
#include "sim/sim_clock.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct Outcome {
    int status = -1;
    std::string err;
    bool switchedOff = false;
    std::uint64_t deviceNs = 0; // the simulated board's time at the end of the run
};

// A program folder with the shipped catalogue whose settings file names the start-up device.
struct Line {
    explicit Line(const std::string& startDevice) {
        std::filesystem::copy_file(CataloguePath(), home.file("device.ini"));
        std::ofstream(home.file("vexor2.ini"), std::ios::binary) << "LPT1378\r\nPROT\r\n" << startDevice << "\r\n";
    }
    std::string assemble(const std::string& source) const {
        const bool pic18 = source.find("18f") != std::string::npos;
        return Assemble(home, std::string(VEXOR_SOURCE_DIR) + "/" + source, pic18 ? "inhx32" : "inhx8m");
    }
    // A run without a display with these words after --home.
    Outcome run(const std::vector<std::string>& words) const {
        std::vector<std::string> args{"--home", home.path()};
        args.insert(args.end(), words.begin(), words.end());
        const auto parsed = app::ParseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        std::ostringstream err;
        session::HeadlessFrontend frontend(err);
        app::Platform platform;
        platform.err = &err;
        app::Application application(parsed.options, frontend, std::move(platform));
        Outcome outcome;
        try {
            application.Form_Load();
            application.Form_Activate();
        } catch (const session::ProgramEnd& end) {
            outcome.status = end.status();
        }
        auto& board = dynamic_cast<app::SimulatedBoard&>(application.context().port()).board();
        outcome.switchedOff = !board.vddOn() && !board.vpp1On() && !board.vpp2On() && !board.vpp3On();
        outcome.deviceNs = dynamic_cast<sim::SimClock&>(application.context().clock).nowNs();
        outcome.err = err.str();
        return outcome;
    }
    std::string log() const {
        const std::string path = home.file("vexor2.err");
        return std::filesystem::exists(path) ? ReadText(path) : std::string();
    }
    std::string file(const std::string& name) const { return home.file(name); }

    TempFolder home;
};

// The chip file against the assembler's file, at every address the file covers less a range.
std::string ChipAgainstFile(const Line& line, const std::string& chip, const std::string& hex, bool core12,
                            std::uint32_t excludeFrom = 0, std::uint32_t excludeTo = 0) {
    const std::string full = line.file("full.hex");
    WriteWithBlanks(ReadHex(chip), hex, core12, full);
    return CompareWithAssembler(line.home, full, hex, excludeFrom, excludeTo);
}

struct Selection {
    const char* device;
    const char* startDevice; // of another family
    const char* source;
    bool core12;
    std::uint32_t excludeFrom = 0, excludeTo = 0; // bytes the chip keeps from its factory
};

class SelectedByName : public ::testing::TestWithParam<Selection> {};

TEST_P(SelectedByName, ProgramsAndVerifiesTheFileExactly) {
    const auto& t = GetParam();
    Line line(t.startDevice);
    const std::string settings = ReadText(line.file("vexor2.ini"));
    const std::string hex = line.assemble(t.source);
    const std::string chip = line.file("C.hex");
    const auto run = line.run({"--simulate=" + std::string(t.device), "--chip-file", chip, "/Q",
                               "/D:" + std::string(t.device), "/F:" + hex, "/W", "--verify"});
    EXPECT_EQ(run.status, session::ExitSuccess) << run.err;
    EXPECT_EQ(run.err, "vexor: numbering is off: no serial file " + hex.substr(0, hex.size() - 3) +
                           "SQT (--serial makes it a must)\n")
        << "a quiet run tells only that its parts get no serial number";
    EXPECT_TRUE(run.switchedOff);
    EXPECT_EQ(line.log(), "");
    EXPECT_EQ(ChipAgainstFile(line, chip, hex, t.core12, t.excludeFrom, t.excludeTo), "");
    EXPECT_EQ(ReadText(line.file("vexor2.ini")), settings) << "a quiet run keeps the saved device";
}

INSTANTIATE_TEST_SUITE_P(Parts, SelectedByName,
                         ::testing::Values(Selection{"12C508A", "16F877", "examples/blink_12c508a.asm", true},
                                           Selection{"16C558", "12C508A", "tests/e2e/data/count_16c558.asm", false},
                                           // The bandgap bits of the configuration word stay the factory's.
                                           Selection{"12F675", "18F452", "examples/blink_12f675.asm", false, 2 * 0x2007,
                                                     2 * 0x2007 + 2}),
                         [](const auto& param) { return std::string(param.param.device); });

// The file's data EEPROM is written by a plain /W, and left alone with --no-data-eeprom.
TEST(Unattended, DataEepromOfTheFileIsWrittenUnlessSwitchedOff) {
    for (const bool written : {true, false}) {
        Line line("16F84");
        const std::string hex = line.assemble("examples/button_16f628a.asm");
        const std::string chip = line.file("C.hex");
        std::vector<std::string> words{"--simulate=16F628A", "--chip-file", chip, "/Q",
                                       "/D:16F628A",         "/F:" + hex,   "/W"};
        if (!written) words.push_back("--no-data-eeprom");
        const auto run = line.run(words);
        ASSERT_EQ(run.status, session::ExitSuccess) << run.err;
        const auto bytes = ReadHex(chip);
        if (written) {
            EXPECT_EQ(ChipAgainstFile(line, chip, hex, false), "");
        } else {
            EXPECT_EQ(ChipAgainstFile(line, chip, hex, false, 2 * 0x2100, 2 * 0x2200), "");
            EXPECT_EQ(bytes.count(2 * 0x2101), 0u) << "data EEPROM left erased";
        }
    }
}

// An OTP part whose file sets code protection: the question ends a run without --yes (and
// says what answers it); with --yes the part is programmed, and verified by the Program command
// before its configuration word protects it (a later read of a protected part gives no code).
TEST(Unattended, CodeProtectionIsProgrammedOnlyWithYes) {
    Line line("16F84A");
    const std::string source = line.file("protected.asm");
    {
        std::ifstream in(std::string(VEXOR_SOURCE_DIR) + "/examples/blink_12c508a.asm");
        std::ostringstream text;
        text << in.rdbuf();
        std::string asmText = text.str();
        asmText.replace(asmText.find("_CP_OFF"), 7, "_CP_ON");
        std::ofstream(source) << asmText;
    }
    const std::string hex = Assemble(line.home, source, "inhx8m");
    const std::vector<std::string> words{"--simulate=12C508A", "--chip-file", line.file("C.hex"), "/Q", "/D:12C508A",
                                         "/F:" + hex,          "/W"};
    const auto refused = line.run(words);
    EXPECT_EQ(refused.status, session::ExitNoAnswer);
    EXPECT_NE(refused.err.find("CODE PROTECTION ON"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--yes answers"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(line.file("C.hex")) && ReadHex(line.file("C.hex")).count(0) != 0)
        << "nothing programmed";

    auto yes = words;
    yes.push_back("--yes");
    const auto programmed = line.run(yes);
    EXPECT_EQ(programmed.status, session::ExitSuccess) << programmed.err;
    EXPECT_TRUE(programmed.switchedOff);
    EXPECT_EQ(ChipAgainstFile(line, line.file("C.hex"), hex, true), "");
}

// Five serialized runs with a verify each: every part passes with its own consecutive number
// and the serial file moves on once per part.
TEST(Unattended, SerializedRunsVerifyTheNumberJustProgrammed) {
    Line line("12C508A");
    const std::string hex = line.assemble("examples/button_16f628a.asm");
    const std::string serialFile = *session::SerialFileName(hex);
    constexpr std::uint32_t start = 1008;
    ASSERT_EQ(session::WriteSerialFile(serialFile, {1000, start, 2, 1}), "");
    for (int n = 0; n < 5; ++n) {
        const std::string chip = line.file("CHIP" + std::to_string(n) + ".hex");
        const auto run =
            line.run({"--simulate=16F628A", "--chip-file", chip, "/Q", "/D:16F628A", "/F:" + hex, "/W", "--verify"});
        ASSERT_EQ(run.status, session::ExitSuccess) << "part " << n << ": " << run.err << line.log();
        const auto bytes = ReadHex(chip);
        EXPECT_EQ(bytes.at(2 * start), (1000 + n) & 0xFF) << "part " << n;
        EXPECT_EQ(bytes.at(2 * start + 2), (1000 + n) >> 8) << "part " << n;
        EXPECT_EQ(session::ReadSerialFile(serialFile).values.SerialNumber, 1001 + n);
    }
}

struct Refusal {
    const char* name;
    // FILE: source assembled; EMPTY: an empty file; TEXT: a text file; BYTES: four bytes of HEX.
    std::vector<std::string> words;
    const char* source; // of FILE
    int status;
    std::string logLine; // empty: no log written
    std::string told;    // a part of what the run told on standard error
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, EndsWithItsStatusAndLogLine) {
    const auto& t = GetParam();
    Line line("16F84");
    std::vector<std::string> words = t.words;
    for (auto& word : words) {
        if (word == "FILE") word = "/F:" + line.assemble(t.source);
        if (word == "EMPTY") {
            std::ofstream(line.file("empty.hex")) << "";
            word = "/F:" + line.file("empty.hex");
        }
        if (word == "BYTES") {
            std::ofstream(line.file("bytes.hex")) << ":0400000001020304F2\n:00000001FF\n";
            word = "/F:" + line.file("bytes.hex");
        }
        if (word == "UNSUPPORTED") { // a catalogue line of a part no family programs yet
            std::ofstream(line.file("device.ini"), std::ios::binary | std::ios::app)
                << "PIC16F999       1FFF    00FF       0      12     0      40       1    1  4.0  5.5\r\n";
            word = "/D:16F999";
        }
        if (word == "TEXT") {
            std::ofstream(line.file("notes.hex")) << "this is not a HEX file\n";
            word = "/F:" + line.file("notes.hex");
        }
    }
    words.insert(words.end(), {"/Q", "/W"});
    const auto run = line.run(words);
    EXPECT_EQ(run.status, t.status) << run.err;
    EXPECT_TRUE(run.switchedOff);
    EXPECT_EQ(line.log(), t.logLine.empty() ? "" : t.logLine + "\r\n");
    EXPECT_NE(run.err.find(t.told), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        Refusal{"EmptyFile", {"--simulate=16F628A", "/D:16F628A", "EMPTY"}, "", 12, "Arquivo sem dados HEX", "HEX"},
        Refusal{"NotHexFile", {"--simulate=16F628A", "/D:16F628A", "TEXT"}, "", 12, "Arquivo sem dados HEX", "HEX"},
        Refusal{"EmptySocketFlash",
                {"--simulate=empty", "/D:16F628A", "FILE"},
                "examples/button_16f628a.asm",
                11,
                "Nenhum chip responde",
                "No chip answers: check that it sits at the lever end and the lever is closed"},
        Refusal{"EmptySocketPic18",
                {"--simulate=empty", "/D:18F452", "FILE"},
                "examples/blink_18f452.asm",
                11,
                "Nenhum chip responde",
                "No chip answers"},
        Refusal{"EmptySocketOtp12",
                {"--simulate=empty", "/D:12C508A", "FILE"},
                "examples/blink_12c508a.asm",
                4,
                "Erro gravando dados",
                ""},
        Refusal{"EmptySocketOtp14",
                {"--simulate=empty", "/D:16C558", "FILE"},
                "tests/e2e/data/count_16c558.asm",
                4,
                "Erro gravando dados",
                ""},
        Refusal{"EmptySocketEeprom", {"--simulate=empty", "/D:24C02", "BYTES"}, "", 4, "Erro gravando dados", ""},
        Refusal{"WrongFlashPart",
                {"--simulate=16F876", "/D:16F877", "FILE"},
                "examples/serial_16f877.asm",
                10,
                "Chip errado no soquete",
                "The chip in the socket answers as 16F876 (ID 09E0h), not 16F877"},
        Refusal{"WrongPic18Part",
                {"--simulate=18F242", "/D:18F452", "FILE"},
                "examples/blink_18f452.asm",
                10,
                "Chip errado no soquete",
                "answers as 18F242 (ID 0480h), not 18F452"},
        Refusal{"UnsupportedDevice", {"--simulate=16F877A", "UNSUPPORTED"}, "", 2, "", "Future product"}),
    [](const auto& param) { return std::string(param.param.name); });

// The window's ticks as switches, on a chip that already holds a program: the blank test finds
// it not blank, Auto Erase clears it first, Turbo Mode is refused in production mode.
TEST(Unattended, TickSwitchesActAsTheWindowsTicks) {
    struct Case {
        std::vector<std::string> extra;
        int status;
        std::string logLine;
    };
    const Case cases[] = {
        {{"--blank-test"}, session::ExitEraseError, "Erro de apagamento\r\n"},
        {{"--blank-test", "--auto-erase", "--icsp=100", "--sound"}, session::ExitSuccess, ""},
        {{"--turbo", "--production"}, session::ExitUsage, ""},
    };
    for (const auto& t : cases) {
        Line line("12C508A");
        const std::string hex = line.assemble("examples/count_16f84a.asm");
        std::filesystem::copy_file(hex, line.file("C.hex"));
        std::vector<std::string> words{"--simulate=16F84A", "--chip-file", line.file("C.hex"), "/Q", "/D:16F84A",
                                       "/F:" + hex,         "/W"};
        words.insert(words.end(), t.extra.begin(), t.extra.end());
        const auto run = line.run(words);
        EXPECT_EQ(run.status, t.status) << t.extra.front() << ": " << run.err;
        EXPECT_EQ(line.log(), t.logLine) << t.extra.front();
        EXPECT_TRUE(run.switchedOff);
    }
}

// A production verify at a VDD max the programmer's supply cannot reach compares nothing: the
// run must not end as a success.
TEST(Unattended, AVerifyWhoseLevelCannotBeSetIsNotASuccess) {
    Line line("16F84");
    {
        std::ifstream in(line.file("device.ini"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string catalogue = text.str();
        const auto row = catalogue.find("PIC16F628A ");
        const auto end = catalogue.find("\r\n", row);
        ASSERT_EQ(catalogue.substr(end - 3, 3), "5.5");
        catalogue.replace(end - 3, 3, "12.");
        std::ofstream(line.file("device.ini"), std::ios::binary) << catalogue;
    }
    const std::string hex = line.assemble("examples/button_16f628a.asm");
    const std::vector<std::string> words{"--simulate=16F628A", "--chip-file", line.file("C.hex"), "/Q",
                                         "/D:16F628A",         "/F:" + hex};
    auto program = words;
    program.insert(program.end(), {"/W", "--prototype"});
    ASSERT_EQ(line.run(program).status, session::ExitSuccess);
    auto verify = words;
    verify.insert(verify.end(), {"--verify", "--production"});
    const auto run = line.run(verify);
    EXPECT_EQ(run.status, session::ExitNotDone);
    EXPECT_EQ(line.log(), "Operação não concluída\r\n");
    EXPECT_NE(run.err.find("Supply level 12.00 V is outside the programmer's range"), std::string::npos) << run.err;
}

// --yes goes on with a part that answers as another one.
TEST(Unattended, YesProgramsAPartThatAnswersAsAnother) {
    Line line("16F84");
    const std::string hex = line.assemble("examples/serial_16f877.asm");
    const std::string chip = line.file("C.hex");
    const auto run =
        line.run({"--simulate=16F876", "--chip-file", chip, "/Q", "/D:16F877", "/F:" + hex, "/W", "--yes"});
    EXPECT_EQ(run.status, session::ExitSuccess) << run.err;
    EXPECT_NE(run.err.find("answers as 16F876"), std::string::npos) << run.err;
    EXPECT_EQ(ReadHex(chip).count(0), 1u) << "programmed";
}

// With the blank test on, the ID is read in the blank test's own session: a wrong part that
// already holds a program is still told as the wrong part (not as a part to erase), and is
// left as it was, with --yes too up to the blank test's verdict.
TEST(Unattended, AWrongPartThatHoldsAProgramIsToldAsTheWrongPart) {
    Line line("16F84");
    const std::string hex = line.assemble("examples/serial_16f877.asm");
    const std::string chip = line.file("C.hex");
    ASSERT_EQ(line.run({"--simulate=16F876", "--chip-file", chip, "/Q", "/D:16F876", "/F:" + hex, "/W"}).status,
              session::ExitSuccess);
    const auto held = ReadHex(chip);
    const auto run =
        line.run({"--simulate=16F876", "--chip-file", chip, "/Q", "/D:16F877", "/F:" + hex, "/W", "--blank-test"});
    EXPECT_EQ(run.status, session::ExitWrongChip) << run.err;
    EXPECT_EQ(line.log(), "Chip errado no soquete\r\n");
    EXPECT_TRUE(run.switchedOff);
    EXPECT_EQ(ReadHex(chip), held);
    const auto yes = line.run(
        {"--simulate=16F876", "--chip-file", chip, "/Q", "/D:16F877", "/F:" + hex, "/W", "--blank-test", "--yes"});
    EXPECT_EQ(yes.status, session::ExitEraseError) << yes.err;
    EXPECT_NE(yes.err.find("answers as 16F876"), std::string::npos) << yes.err;
    EXPECT_EQ(ReadHex(chip), held);
}

// --progress: the steps with their percentages, in quiet mode too, one line per change.
// "/W" reads back everything it wrote at the levels of the mode: a --verify after it reads
// the part no second time, unless --fuses wrote to it in between.
TEST(Unattended, AVerifyAfterTheProgramReadsNothingAgain) {
    Line line("16F84");
    const std::string hex = line.assemble("examples/button_16f628a.asm");
    const auto program = [&](const std::string& chip, std::vector<std::string> more) {
        std::vector<std::string> words{
            "--simulate=16F628A", "--chip-file", line.file(chip), "/Q",          "/D:16F628A",
            "/F:" + hex,          "/W",          "--blank-test",  "--production"};
        words.insert(words.end(), more.begin(), more.end());
        const auto run = line.run(words);
        EXPECT_EQ(run.status, session::ExitSuccess) << run.err << line.log();
        return run.deviceNs;
    };
    const std::uint64_t alone = program("a.hex", {});
    // Nothing but the production record's clock reads of the verify's line.
    const std::uint64_t verified = program("b.hex", {"--verify"});
    EXPECT_GE(verified, alone);
    EXPECT_LT(verified - alone, 1'000'000u) << "the part was read again";
    EXPECT_GT(program("c.hex", {"--fuses", "--verify"}), program("d.hex", {"--fuses"}));
}

TEST(Unattended, ProgressShowsTheStepsAndPercentages) {
    Line line("16F84");
    const std::string hex = line.assemble("examples/button_16f628a.asm");
    const auto run = line.run({"--simulate=16F628A", "/Q", "/D:16F628A", "/F:" + hex, "/W", "--progress"});
    EXPECT_EQ(run.status, session::ExitSuccess) << run.err;
    EXPECT_NE(run.err.find("\nWriting data... 0%\n"), std::string::npos) << run.err;
    EXPECT_TRUE(std::regex_search(run.err, std::regex("\nWriting data\\.\\.\\. [1-9][0-9]*%\n"))) << run.err;
    EXPECT_NE(run.err.find("\nComparing"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << "not a terminal: one line per change";
}

} // namespace
} // namespace vexor::test
