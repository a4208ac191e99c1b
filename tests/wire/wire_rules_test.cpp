// Every operation of each part run through the command line against the simulated programmer
// with --trace, and the recorded socket lines decoded and checked against the part's
// programming document: entry and exit order, the supply of program, erase and production
// verify passes, the commands, the cycle times, the memory the writes rebuild and the serial
// EEPROM bus. A case the wire is known to break is listed in KnownBreaks with what the
// document asks; it fails as soon as the wire keeps the rule, so the list stays true.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/app_run.h"
#include "support/pic_rig.h"
#include "wire/decode/memory_check.h"
#include "wire/decode/vcd_reader.h"
#include "wire/decode/wire_checks.h"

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
    {"16F84A", "examples/count_16f84a.asm"},         {"16F877", "examples/serial_16f877.asm"},
    {"16F873A", "tests/e2e/data/count_16f873a.asm"}, {"16F628A", "examples/button_16f628a.asm"},
    {"12F675", "examples/blink_12f675.asm"},         {"16F88", "tests/e2e/data/count_16f88.asm"},
    {"16F77", "tests/e2e/data/count_16f77.asm"},     {"16C74", "tests/e2e/data/count_16c74.asm"},
    {"12C508A", "examples/blink_12c508a.asm"},       {"18F452", "examples/blink_18f452.asm"},
    {"24C16", "tests/wire/data/pages_24c16.hex"},    {"24LC515", "tests/wire/data/pages_24lc515.hex"},
};

struct Step {
    const char* name;
    Operation op;
    bool production;
};

const Step Blank{"Blank", Operation::Blank, false};
const Step ProgramPrototype{"Program in prototype mode", Operation::Program, false};
const Step VerifyProduction{"Verify in production mode", Operation::Verify, true};
const Step Read{"Read", Operation::Read, false};
const Step Erase{"Erase", Operation::Erase, false};
const Step ProgramProduction{"Program in production mode", Operation::Program, true};

// Where the wire breaks a document's rule today: the part, the operation, the rule, and what
// the document asks.
struct KnownBreak {
    const char* device;
    const char* step;
    Rule rule;
    const char* asks;
};

const KnownBreak KnownBreaks[] = {
    // The Erase run ends with a code-protect-disable sequence after Load Data 3FFFh (912.0 ms):
    // its Begin Programming is closed by the next 000001 after 8.27 ms (920.5 ms), where
    // DS30262 asks 10 ms; the two sequences before it wait 11 ms and 19.5 ms.
    {"16F84A", "Erase", Rule::Timing, "10 ms after the Begin Programming of the code-protect-disable sequence"},
    // At the ID words (200h-203h) the Program run sends 000000 with a data frame before each
    // Load Data (first at 978 ms in the prototype run); DS30190 lists only 000010, 000100,
    // 000110, 001000 and 001110, and a 12-bit part takes the frame's 16 clocks as further
    // commands.
    {"12C508A", "Program in prototype mode", Rule::Commands, "DS30190 lists no Load Configuration"},
    {"12C508A", "Program in production mode", Rule::Commands, "DS30190 lists no Load Configuration"},
    // /W in production mode programs and ends (1.58 s) without reading the part back at
    // VDD min (4.2 V) and VDD max (5.5 V); --verify --production does read at both.
    {"18F452", "Program in production mode", Rule::Supply, "production verify at VDD min and VDD max"},
    // The last acknowledge poll after the last page write is acknowledged and VDD then goes
    // off with the transfer open: no STOP ends it.
    {"24C16", "Program in prototype mode", Rule::SerialBus, "every transfer ended by a STOP"},
    {"24C16", "Program in production mode", Rule::SerialBus, "every transfer ended by a STOP"},
    {"24C16", "Erase", Rule::SerialBus, "every transfer ended by a STOP"},
    {"24LC515", "Program in prototype mode", Rule::SerialBus, "every transfer ended by a STOP"},
    {"24LC515", "Program in production mode", Rule::SerialBus, "every transfer ended by a STOP"},
    {"24LC515", "Erase", Rule::SerialBus, "every transfer ended by a STOP"},
    // The blank check reads the lower 32 KB block (control byte A1h), gives the no-acknowledge
    // after its last byte and goes on with a repeated START for the upper block (1.615 s):
    // DS21673 ends a read with the no-acknowledge and a STOP.
    {"24LC515", "Blank", Rule::SerialBus, "a read ended by a no-acknowledge and a STOP"},
};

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

    std::string chip = folder.file("chip.hex");
    int run = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(part.device) + ", " + step.name);
        if (&step == &steps.back() && !erasable) chip = folder.file("second_chip.hex"); // a new blank part
        const std::string vcd = folder.file("run" + std::to_string(++run) + ".vcd");
        std::vector<std::string> args = {"--simulate=" + std::string(part.device), "--chip-file", chip, "/Q",
                                         "/D:" + std::string(part.device),         "--trace",     vcd};
        for (auto& a : StepArguments(step, file, folder)) args.push_back(a);
        const AppRun result = RunApplication(folder, args);
        EXPECT_EQ(result.status, 0) << ReadText(folder.file("vexor2.err"));

        const wire::SocketTrace socket = wire::ToSocket(wire::ReadVcdFile(vcd));
        ASSERT_EQ(socket.error, "");
        wire::WireReport report = wire::CheckWire(socket.lines, *rules, step.op, step.production);
        if (step.op == Operation::Program) {
            wire::HexBytes bytes(fileBytes.begin(), fileBytes.end());
            wire::CheckWrittenMemory(bytes, *rules, report);
            EXPECT_GT(report.cycles, 0) << "no programming cycle decoded";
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

INSTANTIATE_TEST_SUITE_P(Socket, WireRules, testing::ValuesIn(Sockets),
                         [](const testing::TestParamInfo<PartCase>& param) {
                             return std::string("P") + param.param.device;
                         });

} // namespace
} // namespace vexor::test
