// SPDX-License-Identifier: GPL-3.0-or-later
// --check-trace on recorded traces: a Program's own trace keeps every rule (the wire of every
// operation is checked the same way in wire_rules_test); the same trace with a rule broken on
// purpose (VDD switched on first for a part whose document asks VPP first, a programming cycle
// cut short, the programming voltage on a part entered by its low-voltage key, the key sent
// too soon after VDD) names the rule and what the document asks, and ends with status 23; a capture
// exported by sigrok-cli, its channels renamed as a logic analyser names them, is read through
// --trace-channels; and what the check cannot use is refused with its reason.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "session/exit_status.h"
#include "trace_support.h"
#include "wire/part_rules.h"
#include "wire/socket_lines.h"

namespace vexor::test {
namespace {

std::string MemorySection(const std::string& report) {
    const auto from = report.find("Memory the run wrote:");
    return report.substr(from, report.find("Board timings:") - from);
}

TEST(TraceCheck, AProgramsOwnTracePassesAndReportsWhatItWrote) {
    TempFolder folder;
    const ProgramRun run = RecordProgram(folder, "16F84A", "examples/count_16f84a.asm");
    const CheckRun check = Check({"--check-trace", run.vcd, "/D:16F84A"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("Rules broken: none"), std::string::npos) << check.out;
    // The program's first words, its configuration word and its data EEPROM, as the file has them.
    EXPECT_NE(check.out.find("    0000h  2805\n    0004h  0009 1683 0186"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("    2007h  3FF1\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("    00h  00 40 AB 55"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("VDD on to VPP on: "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("power off between sessions: "), std::string::npos) << check.out;
}

// A Program's own trace with one rule broken by an edit: the check names the rule, when in the
// trace, and what the document asks.
TEST(TraceCheck, AnEditedTraceNamesTheRuleItBreaks) {
    struct Case {
        const char* name;
        const char* part;
        const char* source;
        std::function<wire::Trace(wire::Trace)> edit;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"VDD first on a VPP-first part",
         "12F675",
         "examples/blink_12f675.asm",
         VddFirst,
         {"entry and exit at ", "VPP switched on with VDD already on: DS41191D asks VPP first"}},
        {"a cycle wait cut",
         "16F84A",
         "examples/count_16f84a.asm",
         [](wire::Trace t) { return CutFirstCycle(std::move(t), *wire::FindPartRules("16F84A")); },
         {"timing at ", "programming cycle 001000 at address ", " lasted 1000 us", "DS30262E asks at least 8000 us"}},
        {"VPP on a key-entry part",
         "16F1827",
         "tests/wire/data/count_16f1827.asm",
         VppOnInFirstSession,
         {"entry and exit at ",
          "VPP switched on: DS41390A allows at most 9 V on MCLR, and the key entry holds it at 0 V"}},
        {"the key sent 100 us after VDD",
         "16F1827",
         "tests/wire/data/count_16f1827.asm",
         [](wire::Trace t) { return VddOnBeforeFirstClock(std::move(t), 100'000); },
         {"timing at ", "first clock 100 us after VDD: DS41390A asks TENTH 250 us"}},
    };
    TempFolder folder;
    std::map<std::string, std::string> traces; // each part's Program recorded once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& vcd = traces[c.part];
        if (vcd.empty()) vcd = RecordProgram(folder, c.part, c.source).vcd;
        const std::string edited = folder.file("edited.vcd");
        WriteText(edited, WriteVcd(c.edit(wire::ReadVcdFile(vcd))));
        const CheckRun check = Check({"--check-trace", edited, "/D:" + std::string(c.part)});
        EXPECT_EQ(check.status, session::ExitTraceRuleBroken) << check.out << check.err;
        EXPECT_NE(check.out.find("Rules broken: 1\n"), std::string::npos) << check.out;
        for (const auto& text : c.says) EXPECT_NE(check.out.find(text), std::string::npos) << text << '\n' << check.out;
    }
}

TEST(TraceCheck, ReadsASigrokExportThroughTheChannelMap) {
    TempFolder folder;
    const ProgramRun run = RecordProgram(folder, "16F84A", "examples/count_16f84a.asm");
    // The trace through sigrok-cli's VCD input and output, its channels named D0..D15 as a
    // logic analyser names them (every channel kept, in the trace's order).
    const char* names[] = {"data",   "data_out", "clock",  "vdd",    "vpp1",   "vpp2",   "vpp3",   "step",
                           "level0", "level1",   "level2", "level3", "level4", "level5", "level6", "level7"};
    std::string rename;
    for (int i = 0; i < 16; ++i) rename += std::string(i ? "," : "") + names[i] + "=D" + std::to_string(i);
    const std::string exported = folder.file("export.vcd");
    const CommandOutput sigrok = RunCommand("sigrok-cli -i " + Quote(run.vcd) + " -I vcd:downsample=500 -C " + rename +
                                            " -O vcd -o " + Quote(exported));
    ASSERT_EQ(sigrok.status, 0) << sigrok.text;

    const CheckRun plain = Check({"--check-trace", exported, "/D:16F84A"});
    EXPECT_EQ(plain.status, session::ExitFileNotFound);
    EXPECT_NE(plain.err.find("the trace has no wire data"), std::string::npos) << plain.err;

    const CheckRun mapped =
        Check({"--check-trace", exported, "/D:16F84A", "--trace-channels", "data=D0,clock=D2,vdd=D3,vpp1=D4"});
    EXPECT_EQ(mapped.status, 0) << mapped.out << mapped.err;
    EXPECT_NE(mapped.out.find("Not in the trace, taken as their defaults: data_out vpp2 vpp3 step level"),
              std::string::npos)
        << mapped.out;
    const CheckRun own = Check({"--check-trace", run.vcd, "/D:16F84A"});
    EXPECT_EQ(MemorySection(mapped.out), MemorySection(own.out));
}

TEST(TraceCheck, RefusesWhatItCannotCheck) {
    TempFolder folder;
    const std::string garbage = folder.file("garbage.vcd"), noVpp = folder.file("no_vpp.vcd");
    WriteText(garbage, "not a trace");
    WriteText(noVpp, "$var wire 1 ! data $end\n$var wire 1 \" clock $end\n$var wire 1 # vdd $end\n"
                     "$enddefinitions $end\n#0 0! 0\" 1#\n#10 0#\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"--check-trace", garbage}, session::ExitUsage, "needs /D:PART"},
        {{"--check-trace", garbage, "/D:16F999"}, session::ExitUsage, "no rules for 16F999; it knows 16F84A"},
        {{"--check-trace", folder.path(), "/D:16F84A"}, session::ExitFileNotFound, "not a regular file"},
        {{"--check-trace", "/dev/zero", "/D:16F84A"}, session::ExitFileNotFound, "is a device"},
        {{"--check-trace", folder.file("none.vcd"), "/D:16F84A"}, session::ExitFileNotFound, "does not exist"},
        {{"--check-trace", garbage, "/D:PIC16F84A"}, session::ExitFileNotFound, "text before $enddefinitions"},
        {{"--check-trace", noVpp, "/D:16F84A"}, session::ExitFileNotFound, "no VPP wire"},
        // A key-entry part needs no VPP wire: the trace is read on, and holds no command.
        {{"--check-trace", noVpp, "/D:16F1827"}, session::ExitFileNotFound, "no command of the 16F1827's protocol"},
        {{"--check-trace", noVpp, "/D:16F84A", "--trace-channels", "vpp=clock"},
         session::ExitFileNotFound,
         "no command of the 16F84A's protocol"},
        {{"--check-trace", garbage, "/D:16F84A", "/W"}, session::ExitUsage, "runs alone"},
        {{"--trace-channels", "data=D0"}, session::ExitUsage, "needs --check-trace"},
        {{"--check-trace", garbage, "/D:16F84A", "--trace-channels", "data"}, session::ExitUsage, "not LINE=WIRE"},
    };
    for (const auto& c : cases) {
        const CheckRun run = Check(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << ' ' << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing is reported of a trace that was not checked";
    }
}

} // namespace
} // namespace vexor::test
