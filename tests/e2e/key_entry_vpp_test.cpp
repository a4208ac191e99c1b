// SPDX-License-Identifier: GPL-3.0-or-later
// The key-entry parts take at most 9 V on MCLR, and this board's VPP outputs give 13 V: no
// operation may switch one on for them. Every operation of every such part, in both modes, in
// the window and in quiet runs, is watched at the socket: no VPP output is ever on, the supply
// stays inside the part's range, and the part still answers with its ID at the end (the
// simulated part is destroyed by MCLR above its document's maximum, and a destroyed part answers
// with nothing).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "catalogue/enhanced_programming.h"
#include "hardware/adjust_dialog.h"
#include "key_entry_support.h"
#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/device_identity.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/result_status.h"
#include "operations/write_fuses_command.h"
#include "support/app_run.h"

namespace vexor::test {
namespace {

const char* const Devices[] = {"16F1826",  "16F1827",  "16LF1826", "16LF1827", "16F1933",  "16F1934",
                               "16F1936",  "16F1937",  "16F1938",  "16F1939",  "16LF1933", "16LF1934",
                               "16LF1936", "16LF1937", "16LF1938", "16LF1939"};

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A short program with data EEPROM; protection off, LVP on.
std::string SmallProgram(const TempFolder& folder, const std::string& device) {
    return Assemble(folder, KeyEntrySource(folder, Lower(device), 64, 5, 0x3FE4, 0x3FFF, 16), "inhx32");
}

// Whether a trace of the socket lines ever shows a VPP output on.
bool TraceShowsVpp(const std::string& vcd) {
    std::ifstream in(vcd);
    std::string line;
    std::map<std::string, std::string> vpp; // code -> name
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string var, wire, width, code, name;
        if (words >> var >> wire >> width >> code >> name && var == "$var" && name.rfind("vpp", 0) == 0)
            vpp[code] = name;
        if (line.size() >= 2 && line[0] == '1' && vpp.count(line.substr(1))) return true;
    }
    EXPECT_EQ(vpp.size(), 3u) << "the trace names vpp1-vpp3";
    return false;
}

class EveryOperation : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryOperation, InTheWindowInBothModesLeavesVppOffAndThePartWhole) {
    const std::string device = GetParam();
    PicRig rig(device);
    auto& c = *rig.context;
    SocketWatch watch(*rig.board);
    c.lines.setPort(watch);
    const auto row = catalogue::FindEnhancedPart(device);
    ASSERT_TRUE(row.has_value());
    rig.load(SmallProgram(rig.folder, device));
    auto& w = c.window;
    w.opEEdata.checked = true;

    for (const bool production : {false, true}) {
        SCOPED_TRACE(production ? "production" : "prototype");
        c.settings.OperatingMode = production ? "PROD" : "PROT";
        w.chkTestBlank.checked = true;
        w.chkErase.checked = true;
        operations::cmdWrite_Click(c);
        EXPECT_EQ(w.Statusbar.caption, "Operation OK");
        operations::cmdCompare_Click(c);
        EXPECT_EQ(w.Statusbar.caption, operations::VerifyOkStatus);
        operations::cmdWriteFuse_Click(c);
        EXPECT_EQ(w.Statusbar.caption, "Fuse OK");
        EXPECT_TRUE(operations::cmdRead_MouseUp(c, 1)); // the configuration memory alone
        EXPECT_TRUE(operations::cmdRead_MouseUp(c, 0));
        EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
        EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
        w.chkErase.checked = false;
        operations::cmdWrite_Click(c); // the erase before writing, without Auto Erase
        EXPECT_EQ(w.Statusbar.caption, "Operation OK");
        EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
        ASSERT_FALSE(rig.frontend.messages.empty());
        EXPECT_EQ(rig.frontend.messages.back().text, "PIC not erased");
        rig.frontend.messages.pop_back();
        for (const auto& m : rig.frontend.messages) ADD_FAILURE() << m.text;
        rig.frontend.messages.clear();
    }
    EXPECT_EQ(watch.vppWrites, 0) << "VPP switched on for a part that allows no more than 9 V on MCLR";
    EXPECT_LE(watch.highestVdd, static_cast<double>(row->vddMax)) << "supply above the part's range";
    EXPECT_TRUE(rig.boardOff());
    operations::Session s(c);
    EXPECT_EQ(operations::ReadDeviceIdentity(s).outcome, operations::IdentityOutcome::Match) << "the part is whole";
}

// The quiet runs' trace, for a part of each document, pin count and supply range (the window's
// runs above watch every part at every write).
class QuietRun : public ::testing::TestWithParam<const char*> {};

TEST_P(QuietRun, InBothModesShowsNoVppOnTheTrace) {
    const std::string device = GetParam();
    TempFolder folder;
    const std::string hex = SmallProgram(folder, device);
    const std::string chip = folder.file("chip.hex");
    for (const char* mode : {"--prototype", "--production"}) {
        SCOPED_TRACE(mode);
        const std::string trace = folder.file(std::string("trace") + mode + ".vcd");
        const AppRun run = RunApplication(folder, {mode, "--simulate=" + device, "--chip-file", chip, "--trace", trace,
                                                   "/Q", "/D:" + device, "/F:" + hex, "--erase", "--blank", "/W",
                                                   "--fuses", "--verify", "--read", folder.file("out.hex")});
        EXPECT_EQ(run.status, 0) << (run.messages.empty() ? std::string() : run.messages.front());
        EXPECT_FALSE(TraceShowsVpp(trace));
        EXPECT_EQ(CompareWithAssembler(folder, folder.file("out.hex"), hex), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, EveryOperation, ::testing::ValuesIn(Devices),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });
INSTANTIATE_TEST_SUITE_P(Parts, QuietRun, ::testing::Values("16F1826", "16LF1827", "16F1934", "16LF1933"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// What the watch guards against: VPP on the MCLR pin of such a part, here by the hardware test,
// destroys it; from then on it answers with nothing.
TEST(KeyEntryVpp, ThirteenVoltsOnMclrDestroysThePart) {
    PicRig rig("16F1827");
    auto& c = *rig.context;
    {
        operations::Session s(c);
        ASSERT_EQ(operations::ReadDeviceIdentity(s).outcome, operations::IdentityOutcome::Match);
    }
    {
        hardware::AdjustDialog dialog(c.lines);
        dialog.toggle(hardware::AdjustLine::Vpp1); // pin 4, the 18-pin part's MCLR
        dialog.toggle(hardware::AdjustLine::Vpp1);
        EXPECT_EQ(dialog.status(), "Check for 0V on Textool pin 4");
    }
    operations::Session s(c);
    const auto identity = operations::ReadDeviceIdentity(s);
    EXPECT_EQ(identity.outcome, operations::IdentityOutcome::NoChip);
    EXPECT_EQ(identity.word, 0) << "a destroyed part holds DATA low";
    EXPECT_NE(identity.message.find("LVP is on"), std::string::npos) << identity.message;
}

} // namespace
} // namespace vexor::test
