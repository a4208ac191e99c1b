// SPDX-License-Identifier: GPL-3.0-or-later
// Every operation of each part run through the command line against the simulated programmer
// with --trace, and the recorded socket lines decoded and checked against the part's
// programming document: entry and exit order, the supply of program, erase and production
// verify passes, the commands, the cycle times, the memory the writes rebuild and the serial
// EEPROM bus; and --check-trace on the same trace ends with status 0. A case the wire is known
// to break is listed in KnownBreaks with what the document asks; it fails as soon as the wire
// keeps the rule, so the list stays true.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hardware/board_waits.h"
#include "support/app_run.h"
#include "support/pic_rig.h"
#include "trace_support.h"
#include "wire/board_timings.h"
#include "wire/memory_check.h"
#include "wire/vcd_reader.h"
#include "wire/wire_checks.h"

namespace vexor::test {
namespace {

using wire::Operation;
using wire::Rule;

struct PartCase {
    const char* device;
    const char* input; // a gpasm source or a HEX file, from the source folder
};

std::ostream& operator<<(std::ostream& out, const PartCase& c) {
    return out << c.device;
}

const PartCase Sockets[] = {
    {"16F84A", "examples/count_16f84a.asm"},          {"16F877", "examples/serial_16f877.asm"},
    {"16F873A", "tests/e2e/data/count_16f873a.asm"},  {"16F628A", "examples/button_16f628a.asm"},
    {"12F675", "examples/blink_12f675.asm"},          {"16F88", "tests/e2e/data/count_16f88.asm"},
    {"16F77", "tests/e2e/data/count_16f77.asm"},      {"16C74", "tests/e2e/data/count_16c74.asm"},
    {"12C508A", "examples/blink_12c508a.asm"},        {"18F452", "examples/blink_18f452.asm"},
    {"24C16", "tests/wire/data/pages_24c16.hex"},     {"24LC515", "tests/wire/data/pages_24lc515.hex"},
    {"16F877A", "tests/e2e/data/count_16f877a.asm"},  {"12F615", "tests/wire/data/count_12f615.asm"},
    {"16F716", "tests/wire/data/count_16f716.asm"},   {"16F737", "tests/wire/data/count_16f737.asm"},
    {"16F72", "tests/wire/data/count_16f72.asm"},     {"18F2431", "tests/wire/data/blink_18f2431.asm"},
    {"16F1827", "tests/wire/data/count_16f1827.asm"}, {"16LF1939", "tests/wire/data/count_16lf1939.asm"},
};

struct Step {
    const char* name;
    Operation op;
    bool production;
    bool keepsData = false; // a Program that leaves the data EEPROM as the part holds it
    bool blankTest = false; // a Program with the blank test, on a blank part
    bool newChip = false;   // on a blank part of its own
};

const Step Blank{"Blank", Operation::Blank, false};
const Step ProgramPrototype{"Program in prototype mode", Operation::Program, false};
const Step VerifyProduction{"Verify in production mode", Operation::Verify, true};
const Step Read{"Read", Operation::Read, false};
const Step Erase{"Erase", Operation::Erase, false};
const Step ProgramProduction{"Program in production mode", Operation::Program, true};
const Step ProgramKeepingData{"Program keeping the data EEPROM", Operation::Program, false, true};
const Step ProgramBlankPrototype{
    "Program with the blank test in prototype mode", Operation::Program, false, false, true, true};
const Step ProgramBlankProduction{
    "Program with the blank test in production mode", Operation::Program, true, false, true, true};

// Where the wire breaks a document's rule today: the part, the operation, the rule, and what
// the document asks.
struct KnownBreak {
    const char* device;
    const char* step;
    Rule rule;
    const char* asks;
};

// Cases the wire is known to break, each with what its document asks; none at present.
const std::vector<KnownBreak> KnownBreaks = {};

const KnownBreak* Known(const std::string& device, const std::string& step, Rule rule) {
    for (const auto& k : KnownBreaks)
        if (device == k.device && step == k.step && rule == k.rule) return &k;
    return nullptr;
}

std::vector<std::string> StepArguments(const Step& step, const std::string& file, const TempFolder& folder) {
    switch (step.op) {
    case Operation::Blank:
        return {"--blank"};
    case Operation::Program:
        if (step.keepsData) return {"/F:" + file, "/W", "--prototype", "--no-data-eeprom"};
        if (step.blankTest)
            return {"/F:" + file, "/W", "--blank-test", step.production ? "--production" : "--prototype"};
        return {"/F:" + file, "/W", step.production ? "--production" : "--prototype"};
    case Operation::Verify:
        return {"/F:" + file, "--verify", step.production ? "--production" : "--prototype"};
    case Operation::Read:
        return {"--read", folder.file("read.hex")};
    case Operation::Erase:
        return {"--erase"};
    }
    return {};
}

// A part switched on again before the board's supply has fallen may not have reset (its
// address counter stays where it was): every power-off between two sessions of a run lasts at
// least the board's power-off wait.
void ExpectFullPowerOffs(const std::vector<wire::Lines>& lines) {
    const wire::BoardTimings board = wire::MeasureBoard(lines);
    if (board.offGaps.count == 0) return;
    EXPECT_GE(board.offGaps.minUs, 1000.0 * hardware::BoardWaits{}.powerOffMs) << wire::DescribeBoard(board);
}

class WireRules : public testing::TestWithParam<PartCase> {};

TEST_P(WireRules, EveryOperationKeepsTheDocumentsRules) {
    const PartCase& part = GetParam();
    const wire::PartRules* rules = wire::FindPartRules(part.device);
    ASSERT_NE(rules, nullptr) << part.device;
    TempFolder folder;
    const std::string source = std::string(VEXOR_SOURCE_DIR) + "/" + part.input;
    const std::string file = source.ends_with(".asm") ? Assemble(folder, source, "inhx32") : source;
    const sim::ByteMap fileBytes = ReadHex(file);
    const bool erasable = !rules->erase.empty();

    std::vector<Step> steps = {Blank, ProgramPrototype, VerifyProduction, Read};
    if (erasable) steps.push_back(Erase);
    steps.push_back(ProgramProduction);
    // A used part programmed again without its data EEPROM: program memory alone is erased.
    const std::uint32_t data = 2 * rules->dataWord; // the data EEPROM's bytes in the file
    const bool dataEeprom = std::any_of(fileBytes.begin(), fileBytes.end(), [&](const auto& b) {
        return (rules->family == wire::Family::Flash14 || rules->family == wire::Family::KeyEntry14) &&
               b.first >= data && b.first < data + 0x200;
    });
    if (dataEeprom) steps.push_back(ProgramKeepingData);
    // The blank test's session, with the erase after it and the level raised inside it.
    if (rules->family != wire::Family::Eeprom24) {
        steps.push_back(ProgramBlankPrototype);
        steps.push_back(ProgramBlankProduction);
    }

    std::string chip = folder.file("chip.hex");
    int run = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(part.device) + ", " + step.name);
        if (step.newChip || (step.name == ProgramProduction.name && !erasable)) // a new blank part
            chip = folder.file("chip" + std::to_string(run + 1) + ".hex");
        const std::string vcd = folder.file("run" + std::to_string(++run) + ".vcd");
        std::vector<std::string> args = {"--simulate=" + std::string(part.device), "--chip-file", chip, "/Q",
                                         "/D:" + std::string(part.device),         "--trace",     vcd};
        for (auto& a : StepArguments(step, file, folder)) args.push_back(a);
        const AppRun result = RunApplication(folder, args);
        EXPECT_EQ(result.status, 0) << ReadText(folder.file("vexor2.err"));

        const wire::SocketTrace socket = wire::ToSocket(wire::ReadVcdFile(vcd));
        ASSERT_EQ(socket.error, "");
        ExpectFullPowerOffs(socket.lines);
        wire::WireReport report = wire::CheckWire(socket.lines, *rules, step.op, step.production);
        if (step.op == Operation::Program) {
            wire::HexBytes bytes(fileBytes.begin(), fileBytes.end());
            if (step.keepsData)
                std::erase_if(bytes, [&](const auto& b) { return b.first >= data && b.first < data + 0x200; });
            wire::CheckWrittenMemory(bytes, *rules, report);
            EXPECT_GT(report.cycles, 0) << "no programming cycle decoded";
        }
        // --check-trace keeps the same rules (all but the ones of the operation it cannot know).
        const CheckRun check = Check({"--check-trace", vcd, "/D:" + std::string(part.device)});
        const bool knownBreak = std::any_of(KnownBreaks.begin(), KnownBreaks.end(), [&](const KnownBreak& k) {
            return part.device == std::string(k.device) && step.name == std::string(k.step);
        });
        if (!knownBreak) {
            EXPECT_EQ(check.status, 0) << check.out << check.err;
        }
        for (const Rule rule :
             {Rule::Power, Rule::Supply, Rule::Commands, Rule::Timing, Rule::Memory, Rule::SerialBus}) {
            std::vector<wire::Finding> found;
            for (const auto& f : report.findings)
                if (f.rule == rule) found.push_back(f);
            const KnownBreak* known = Known(part.device, step.name, rule);
            if (known) {
                EXPECT_FALSE(found.empty()) << "the wire now keeps the " << wire::RuleName(rule) << " rule ("
                                            << known->asks << "): take it off KnownBreaks";
            } else {
                EXPECT_TRUE(found.empty()) << rules->document << ", " << wire::RuleName(rule) << ":\n"
                                           << wire::Describe(found);
            }
        }
    }
}

// Every command of a run one after the other, on a part of its own: the power-offs inside each
// and between them.
TEST_P(WireRules, EveryPowerOffOfARunLastsTheBoardsWait) {
    const PartCase& part = GetParam();
    const wire::PartRules* rules = wire::FindPartRules(part.device);
    ASSERT_NE(rules, nullptr) << part.device;
    TempFolder folder;
    const std::string source = std::string(VEXOR_SOURCE_DIR) + "/" + part.input;
    const std::string file = source.ends_with(".asm") ? Assemble(folder, source, "inhx32") : source;
    const std::string vcd = folder.file("run.vcd");
    std::vector<std::string> args = {"--simulate=" + std::string(part.device),
                                     "--chip-file",
                                     folder.file("chip.hex"),
                                     "/Q",
                                     "/D:" + std::string(part.device),
                                     "--trace",
                                     vcd,
                                     "/F:" + file,
                                     "--blank",
                                     "/W",
                                     "--verify",
                                     "--read",
                                     folder.file("read.hex")};
    // Write Fuses is not built for the serial EEPROMs and the PIC18 parts.
    if (rules->family != wire::Family::Eeprom24 && rules->family != wire::Family::Pic18) args.push_back("--fuses");
    if (!rules->erase.empty()) args.push_back("--erase");
    const AppRun result = RunApplication(folder, args);
    EXPECT_EQ(result.status, 0) << ReadText(folder.file("vexor2.err"));
    const wire::SocketTrace socket = wire::ToSocket(wire::ReadVcdFile(vcd));
    ASSERT_EQ(socket.error, "");
    EXPECT_GE(wire::MeasureBoard(socket.lines).offGaps.count, 3) << "a run of five commands";
    ExpectFullPowerOffs(socket.lines);
}

INSTANTIATE_TEST_SUITE_P(Socket, WireRules, testing::ValuesIn(Sockets),
                         [](const testing::TestParamInfo<PartCase>& param) {
                             return std::string("P") + param.param.device;
                         });

} // namespace
} // namespace vexor::test
