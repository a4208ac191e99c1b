// SPDX-License-Identifier: GPL-3.0-or-later
// A code-protected part (--sim-fault code-protected) is told as such: Read, Compare, Blank Test
// and Write say that its configuration has code protection on, quiet runs end with status 17,
// and the window's Read keeps the buffer unless the user asks for what was read.

#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/fuse_names.h"
#include "operations/code_protection.h"
#include "operations/read_operation.h"
#include "session/exit_status.h"
#include "support/app_run.h"

namespace vexor::test {
namespace {

// A few words, assembled by gpasm for the part.
std::string SmallProgram(const TempFolder& folder, const std::string& part) {
    const std::string source = folder.file("small.asm");
    std::ofstream(source) << "        list    p=" << part << "\n        org     0\nloop    goto    loop\n"
                          << "        dw      0x1234, 0x0ABC\n        end\n";
    return Assemble(folder, source, "inhx32");
}

struct ProtectedCase {
    const char* device;
    const char* gpasmPart;
    std::vector<std::string> command; // PROGRAM: /F: and the assembled file
};

std::ostream& operator<<(std::ostream& out, const ProtectedCase& c) {
    return out << c.device << " " << c.command.front();
}

class CodeProtected : public ::testing::TestWithParam<ProtectedCase> {};

TEST_P(CodeProtected, QuietRunSaysSoWithItsStatus) {
    const auto& k = GetParam();
    TempFolder folder;
    std::vector<std::string> words{"--simulate=" + std::string(k.device), "--sim-fault", "code-protected", "/Q",
                                   "/D:" + std::string(k.device)};
    for (const auto& word : k.command) {
        if (word == "PROGRAM")
            words.push_back("/F:" + SmallProgram(folder, k.gpasmPart));
        else if (word == "OUT")
            words.push_back(folder.file("read.hex"));
        else
            words.push_back(word);
    }
    const AppRun run = RunApplication(folder, words);
    EXPECT_EQ(run.status, session::ExitCodeProtected);
    EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Chip protegido contra leitura\r\n");
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages.back(), operations::CodeProtectedMessage);
    EXPECT_FALSE(std::filesystem::exists(folder.file("read.hex"))) << "no file of zeros";
}

INSTANTIATE_TEST_SUITE_P(Commands, CodeProtected,
                         ::testing::Values(ProtectedCase{"16F84A", "16f84a", {"--read", "OUT"}},
                                           ProtectedCase{"16F84A", "16f84a", {"PROGRAM", "--verify"}},
                                           ProtectedCase{"16F84A", "16f84a", {"--blank"}},
                                           ProtectedCase{"16F877", "16f877", {"--read", "OUT"}},
                                           ProtectedCase{"18F452", "18f452", {"--read", "OUT"}},
                                           ProtectedCase{"18F452", "18f452", {"PROGRAM", "--verify"}},
                                           // A part that cannot be erased refuses the words.
                                           ProtectedCase{"16C74A", "16c74a", {"PROGRAM", "/W"}}),
                         [](const ::testing::TestParamInfo<ProtectedCase>& p) {
                             std::string name = std::string(p.param.device) + "_";
                             for (const auto& word : p.param.command)
                                 if (word.rfind("--", 0) == 0 || word == "/W")
                                     name += word.substr(word == "/W" ? 1 : 2);
                             return name;
                         });

// The window asks before what was read replaces the buffer: No keeps it, Yes takes the part's
// configuration and its zeros.
TEST(CodeProtectedWindow, ReadKeepsTheBufferUnlessAsked) {
    for (const auto answer : {session::Answer::No, session::Answer::Yes}) {
        sim::FaultSpec faults;
        std::string error;
        ASSERT_TRUE(sim::parseFault("code-protected", faults, error)) << error;
        PicRig rig("16F84A", faults);
        auto& c = *rig.context;
        catalogue::LoadFuseNames(CataloguePath(), c.DeviceRecord.ConfigFamily, c.FuseNameTable,
                                 c.DeviceRecord.ParityMode);
        c.MemoryImage.ProgramWords[0] = 0x2805;
        rig.frontend.answers = {answer};
        const bool read = operations::cmdRead_MouseUp(c, 0);
        EXPECT_EQ(read, answer == session::Answer::Yes);
        ASSERT_EQ(rig.frontend.messages.size(), 1u);
        EXPECT_EQ(rig.frontend.messages[0].text.rfind(operations::CodeProtectedMessage, 0), 0u);
        EXPECT_EQ(rig.frontend.messages[0].buttons, session::Buttons::YesNo);
        EXPECT_EQ(c.MemoryImage.ProgramWords[0], answer == session::Answer::Yes ? 0 : 0x2805);
        EXPECT_NE(c.window.Statusbar.caption.rfind("Read OK", 0) == 0, answer == session::Answer::No);
        EXPECT_TRUE(rig.boardOff());
    }
}

} // namespace
} // namespace vexor::test
