// SPDX-License-Identifier: GPL-3.0-or-later
// A bare --simulate with --chip-file keeps the chip for whatever part /D: selects: a part
// programmed in one run is the part a later run verifies and reads, though the start-up device
// of the settings is another one.

#include <gtest/gtest.h>

#include "session/exit_status.h"
#include "support/app_run.h"

namespace vexor::test {
namespace {

TEST(ChipFileRuns, ProgramThenVerifyAndReadInRunsOfTheirOwn) {
    struct Case {
        const char* device;
        const char* source;
    };
    for (const Case& k : {Case{"16F877", "examples/serial_16f877.asm"}, Case{"12F675", "examples/blink_12f675.asm"},
                          Case{"18F452", "examples/blink_18f452.asm"}}) {
        SCOPED_TRACE(k.device);
        TempFolder folder;
        const std::string hex = Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/" + k.source, "inhx32");
        const std::string chip = folder.file("chip.hex");
        const std::vector<std::string> base{"--simulate", "--chip-file", chip, "/Q", "/D:" + std::string(k.device),
                                            "/F:" + hex};
        auto with = [&base](std::vector<std::string> more) {
            more.insert(more.begin(), base.begin(), base.end());
            return more;
        };
        AppRun run = RunApplication(folder, with({"/W"}));
        ASSERT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.back());
        run = RunApplication(folder, with({"--verify", "--read", folder.file("read.hex")}));
        EXPECT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.back());
        const auto first = *ReadHex(hex).begin();
        const sim::ByteMap read = ReadHex(folder.file("read.hex"));
        ASSERT_EQ(read.count(first.first), 1u);
        EXPECT_EQ(read.at(first.first), first.second) << "the programmed part was read";
    }
}

} // namespace
} // namespace vexor::test
