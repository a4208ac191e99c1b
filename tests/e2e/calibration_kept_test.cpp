// SPDX-License-Identifier: GPL-3.0-or-later
// The factory calibration of the parts that carry one, end to end on the simulated board: an
// erase whose write-back does not take fails with the word and its old value (quiet: status 19),
// Program stops before writing a part whose calibration word reads erased unless the image
// supplies it or --yes is given, a read keeps every bit the part holds, and neither the window's
// Stop at any moment nor a Program that fails after its erase leaves the calibration erased.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/stop_request.h"
#include "session/exit_status.h"
#include "sim/icsp_chip.h"
#include "support/app_run.h"

namespace vexor::test {
namespace {

sim::FaultSpec Faults(const std::string& text) {
    sim::FaultSpec faults;
    std::string error;
    EXPECT_TRUE(sim::parseFault(text, faults, error)) << error;
    return faults;
}

// The chip's word at address, as a 4-digit hexadecimal text with "h".
std::string Held(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04Xh", static_cast<unsigned>(value));
    return text;
}

// A seed whose factory bandgap bits are not the erased 11, so that losing them shows.
std::uint64_t BandgapSeed(const std::string& device) {
    for (std::uint64_t seed = 1; seed < 64; ++seed) {
        auto chip = sim::makeChip(device, seed, {});
        if ((dynamic_cast<sim::IcspChip&>(*chip).cell(0x2007) & 0x3000) != 0x3000) return seed;
    }
    ADD_FAILURE() << "no seed for " << device;
    return 1;
}

// A calibration word or bandgap bits that do not take: the erase says which and what it held,
// the other is written back all the same, and the board ends off.
TEST(EraseCalibration, AWriteBackThatDoesNotTakeIsToldWithItsOldValue) {
    for (const char* device : {"12F675", "16F630"}) {
        for (const std::uint32_t hard : {0x3FFu, 0x2007u}) {
            SCOPED_TRACE(std::string(device) + (hard == 0x3FF ? " word" : " bandgap"));
            char fault[24];
            std::snprintf(fault, sizeof fault, "hard-word:%X", static_cast<unsigned>(hard));
            PicRig rig(device, Faults(fault), {}, BandgapSeed(device));
            auto& c = *rig.context;
            auto& chip = dynamic_cast<sim::IcspChip&>(rig.chip());
            const std::uint16_t cal = chip.cell(0x3FF);
            const std::uint16_t bandGap = chip.cell(0x2007) & 0x3000;

            EXPECT_FALSE(operations::cmdFill_MouseUp(c, 0));
            ASSERT_EQ(rig.messageTexts().size(), 1u);
            const std::string told = rig.messageTexts().front();
            const std::string expected =
                hard == 0x3FF ? "3FFh held " + Held(cal) : "bits 13-12 of 2007h held " + Held(bandGap);
            EXPECT_NE(told.find(expected), std::string::npos) << told;
            EXPECT_EQ(c.window.Statusbar.caption, "Erased; calibration not kept");
            if (hard == 0x3FF) {
                EXPECT_EQ(chip.cell(0x2007) & 0x3000, bandGap) << "the bandgap bits still go back";
            } else {
                EXPECT_EQ(chip.cell(0x3FF), cal) << "the calibration word still goes back";
            }
            EXPECT_TRUE(rig.boardOff());
        }
    }
}

// Quiet --erase of a part whose calibration write-back fails: the log line and status 19.
TEST(EraseCalibration, QuietEraseThatLosesItEndsWithItsStatus) {
    for (const char* device : {"12F675", "12F508"}) {
        SCOPED_TRACE(device);
        TempFolder folder;
        const std::string last = std::string(device) == "12F508" ? "hard-word:0x1FF" : "hard-word:0x3FF";
        const AppRun run = RunApplication(folder, {"--simulate=" + std::string(device), "--sim-fault", last, "/Q",
                                                   "/D:" + std::string(device), "--erase"});
        EXPECT_EQ(run.status, session::ExitCalibrationError);
        EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro na palavra de calibração\r\n");
        ASSERT_FALSE(run.messages.empty());
        EXPECT_NE(run.messages.back().find("write it back by hand"), std::string::npos) << run.messages.back();
        // The record's line names the word.
        const std::string word = std::string(device) == "12F508" ? "1FFh" : "3FFh";
        EXPECT_NE(
            ReadText(folder.file("vexor-record.csv")).find(",erase,,Erro na palavra de calibração,," + word + ",19,"),
            std::string::npos)
            << ReadText(folder.file("vexor-record.csv"));
    }
}

// A code-protected 16F77 erased from the command line is blank afterwards, its configuration
// word and ID words included.
TEST(EraseCalibration, AProtected16F77IsErasedWithItsConfiguration) {
    TempFolder folder;
    const std::string chipFile = folder.file("chip.hex");
    const AppRun run = RunApplication(folder, {"--simulate=16F77", "--sim-fault", "code-protected", "--chip-file",
                                               chipFile, "/Q", "/D:16F77", "--erase", "--blank"});
    EXPECT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.back());
    const sim::ByteMap chip = ReadHex(chipFile);
    for (std::uint32_t a = 0x2000; a <= 0x2007; ++a) {
        EXPECT_EQ(chip.count(2 * a), 0u) << std::hex << a << " not erased";
    }
}

// A part whose calibration word reads erased before Program: stopped before anything is
// written (status 19), unless --yes or the image supplies the word.
struct ErasedCase {
    const char* device;
    const char* gpasmPart;
    const char* calibration; // the word the file supplies at the last address, or nullptr
    bool yes;
    int status;
};

std::ostream& operator<<(std::ostream& out, const ErasedCase& c) {
    return out << c.device << (c.calibration ? " supplied" : "") << (c.yes ? " --yes" : "");
}

class ErasedCalibration : public ::testing::TestWithParam<ErasedCase> {};

TEST_P(ErasedCalibration, ProgramStopsBeforeWriting) {
    const auto& k = GetParam();
    TempFolder folder;
    const bool core12 = std::string(k.gpasmPart).find("12f5") == 0 || std::string(k.gpasmPart).find("12c5") == 0;
    const std::string source = folder.file("prog.asm");
    {
        std::ofstream out(source);
        out << "        list    p=" << k.gpasmPart
            << "\n        __idlocs 0x123\n        org     0\nloop    goto    loop\n";
        if (k.calibration)
            out << "        org     " << (core12 ? "0x1FF" : "0x3FF") << "\n        dw      " << k.calibration << "\n";
        out << "        end\n";
    }
    const std::string hex = Assemble(folder, source, core12 ? "inhx8m" : "inhx32");
    // A chip file with nothing in it: a chip erased whole, its calibration word included.
    const std::string chipFile = folder.file("chip.hex");
    std::ofstream(chipFile) << ":00000001FF\r\n";
    std::vector<std::string> words{"--simulate=" + std::string(k.device), "--chip-file", chipFile, "/Q",
                                   "/D:" + std::string(k.device),         "/F:" + hex,   "/W"};
    if (k.yes) words.push_back("--yes");
    const AppRun run = RunApplication(folder, words);
    EXPECT_EQ(run.status, k.status) << (run.messages.empty() ? "" : run.messages.back());
    const sim::ByteMap chip = ReadHex(chipFile);
    if (k.status == session::ExitCalibrationError) {
        EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Erro na palavra de calibração\r\n");
        EXPECT_TRUE(chip.empty()) << "nothing written";
        ASSERT_FALSE(run.messages.empty());
        EXPECT_NE(run.messages.back().find("calibration word at"), std::string::npos) << run.messages.back();
    } else {
        EXPECT_EQ(chip.count(0), 1u) << "programmed";
    }
    if (k.calibration && k.status == session::ExitSuccess) {
        const std::uint32_t at = 2 * (core12 ? 0x1FFu : 0x3FFu);
        EXPECT_EQ(chip.at(at) | chip.at(at + 1) << 8, std::stoi(k.calibration, nullptr, 16)) << "the word written";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ErasedCalibration,
                         ::testing::Values(ErasedCase{"12F675", "12f675", nullptr, false, 19},
                                           ErasedCase{"16F630", "16f630", nullptr, false, 19},
                                           ErasedCase{"12F508", "12f508", nullptr, false, 19},
                                           ErasedCase{"12C508A", "12c508a", nullptr, false, 19},
                                           ErasedCase{"12F675", "12f675", nullptr, true, 0},
                                           ErasedCase{"12F675", "12f675", "0x3480", false, 0},
                                           ErasedCase{"12C508A", "12c508a", "0x0C70", false, 0}),
                         [](const ::testing::TestParamInfo<ErasedCase>& p) {
                             return std::string(p.param.device) + (p.param.calibration ? "Supplied" : "") +
                                    (p.param.yes ? "Yes" : "");
                         });

// --read keeps every bit of the configuration word, the 12F675's factory bits 13-12 among them,
// and the file programmed back into the erased part gives the same part.
TEST(ReadCalibration, KeepsTheBandgapBitsAndProgramsBackTheSamePart) {
    TempFolder folder;
    const std::string chipFile = folder.file("chip.hex");
    const std::string read = folder.file("read.hex");
    const std::string program =
        Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/examples/blink_12f675.asm", "inhx32");
    AppRun run = RunApplication(folder, {"--simulate=12F675", "--chip-file", chipFile, "/Q", "/D:12F675",
                                         "/F:" + program, "/W", "--read", read});
    ASSERT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.back());
    const sim::ByteMap original = ReadHex(chipFile);
    const sim::ByteMap bytes = ReadHex(read);
    ASSERT_EQ(bytes.count(0x400F), 1u);
    EXPECT_EQ(bytes.at(0x400E) | bytes.at(0x400F) << 8, original.at(0x400E) | original.at(0x400F) << 8);

    run = RunApplication(
        folder, {"--simulate=12F675", "--chip-file", chipFile, "/Q", "/D:12F675", "--erase", "/F:" + read, "/W"});
    ASSERT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.back());
    EXPECT_EQ(ReadHex(chipFile), original);
}

// The window's Stop pressed at each event pass of an Erase, and of a Program (which erases the
// part before it writes it), of a part with factory calibration: whenever the operation takes
// it, the part ends switched off with its calibration words and bandgap bits as they were.
struct StopCase {
    const char* device;
    std::set<std::uint32_t> factoryWords; // word addresses of factory calibration
    bool bandgap = false;                 // bits 13-12 of the configuration word are the factory's
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) {
    return out << c.device;
}

enum class Command { Erase, Program };

// One command with Stop pressed at event pass `at` (0: never); the event passes it made.
int RunWithStop(const StopCase& k, std::uint64_t seed, Command command, int at) {
    PicRig rig(k.device, {}, {}, seed);
    auto& c = *rig.context;
    const sim::ByteMap factory = rig.chip().exportMemory();
    for (std::size_t a = 0; a < 16; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x0800 | a);
    int passes = 0;
    rig.frontend.onEvents = [&] {
        if (++passes == at && c.window.operationRunning) c.window.stopRequested = true;
    };
    operations::RunStoppable(c, [&] {
        if (command == Command::Erase)
            operations::cmdFill_MouseUp(c, 0);
        else
            operations::cmdWrite_Click(c);
    });
    const std::string moment = "Stop at event pass " + std::to_string(at) + ", " + c.window.Statusbar.caption;
    EXPECT_TRUE(rig.boardOff()) << moment;
    const sim::ByteMap chip = rig.chip().exportMemory();
    const auto byte = [](const sim::ByteMap& m, std::uint32_t a) { return m.count(a) != 0 ? m.at(a) : 0xFF; };
    for (const std::uint32_t word : k.factoryWords)
        for (const std::uint32_t b : {2 * word, 2 * word + 1})
            EXPECT_EQ(byte(chip, b), byte(factory, b)) << moment << ": factory word " << std::hex << word;
    if (k.bandgap) {
        EXPECT_EQ(byte(chip, 2 * 0x2007 + 1) & 0x30, byte(factory, 2 * 0x2007 + 1) & 0x30) << moment << ": bandgap";
    }
    return passes;
}

class StopKeepsCalibration : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopKeepsCalibration, AtEveryMomentOfEraseAndProgram) {
    const auto& k = GetParam();
    const std::uint64_t seed = k.bandgap ? BandgapSeed(k.device) : 7;
    for (const Command command : {Command::Erase, Command::Program}) {
        SCOPED_TRACE(command == Command::Erase ? "Erase" : "Program");
        const int passes = RunWithStop(k, seed, command, 0);
        ASSERT_GT(passes, 0);
        for (int at = 1; at <= passes; ++at) RunWithStop(k, seed, command, at);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, StopKeepsCalibration,
                         ::testing::Values(StopCase{"12F675", {0x3FF}, true}, StopCase{"16F630", {0x3FF}, true},
                                           StopCase{"12F508", {0x1FF, 0x204}}, StopCase{"12F683", {0x2008}},
                                           StopCase{"16F886", {0x2008, 0x2009}}),
                         [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.device); });

// A Program that fails after its erase, before its configuration word (a word that never
// programs; a word that reads wrong at VDD max), with the data EEPROM left alone: the part keeps
// its calibration word and its bandgap bits.
TEST(ProgramCalibration, AFailureAfterTheEraseKeepsTheBandgapBits) {
    struct Case {
        const char* fault;
        bool production;
    };
    for (const char* device : {"12F675", "16F630"}) {
        for (const Case& k : {Case{"hard-word:5", false}, Case{"weak-cell:5:above:5.2", true}}) {
            SCOPED_TRACE(std::string(device) + " " + k.fault);
            PicRig rig(device, Faults(k.fault), {}, BandgapSeed(device));
            auto& c = *rig.context;
            auto& chip = dynamic_cast<sim::IcspChip&>(rig.chip());
            const std::uint16_t cal = chip.cell(0x3FF);
            const std::uint16_t bandGap = chip.cell(0x2007) & 0x3000;
            for (std::size_t a = 0; a < 16; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x0800 | a);
            if (k.production) rig.production();
            operations::cmdWrite_Click(c);
            EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
            EXPECT_EQ(chip.cell(0x3FF), cal);
            EXPECT_EQ(chip.cell(0x2007) & 0x3000, bandGap);
            EXPECT_TRUE(rig.boardOff());
        }
    }
}

} // namespace
} // namespace vexor::test
