// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a chip answers decides what the commands report, from the command line on the
// simulated board: a blank part that answers with its device ID (or a serial EEPROM that
// acknowledges) reads as the blank part it is, and an empty socket is never blank nor erased.

#include <gtest/gtest.h>

#include "session/exit_status.h"
#include "support/app_run.h"

namespace vexor::test {
namespace {

// The first 32 bytes of the file read erased: FFh low bytes, and high bytes of 3Fh on a 14-bit
// part, FFh on a PIC18 (a serial EEPROM's file may hold its bytes as words, with a 00h high byte).
bool StartsErased(const std::string& path, std::uint8_t high) {
    const sim::ByteMap bytes = ReadHex(path);
    for (std::uint32_t a = 0; a < 32; ++a) {
        const auto it = bytes.find(a);
        if (it == bytes.end()) return false;
        if (it->second != 0xFF && (a % 2 == 0 || it->second != high)) return false;
    }
    return true;
}

class BlankPartRead : public ::testing::TestWithParam<const char*> {};

TEST_P(BlankPartRead, WritesTheFileAndEndsWithSuccess) {
    const std::string device = GetParam();
    TempFolder folder;
    const std::string out = folder.file("read.hex");
    const AppRun run = RunApplication(folder, {"--simulate=" + device, "/Q", "/D:" + device, "--read", out});
    EXPECT_EQ(run.status, session::ExitSuccess) << (run.messages.empty() ? "" : run.messages.front());
    const std::uint8_t high = device.rfind("24", 0) == 0 ? 0x00 : device.rfind("18", 0) == 0 ? 0xFF : 0x3F;
    EXPECT_TRUE(StartsErased(out, high)) << ReadText(out).substr(0, 200);
}

// The parts whose blank read failed with "Nothing was read" although they answered.
INSTANTIATE_TEST_SUITE_P(Parts, BlankPartRead,
                         ::testing::Values("18F452", "18F2520", "12F683", "16F84A", "16F73", "16F88", "16F886",
                                           "16F887", "16F630", "24C256"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string("P") + p.param; });

// A part without an ID in an empty socket reads as nothing; a part with one is told that no chip
// answers; the file is not written either way.
TEST(EmptySocket, ReadWritesNoFile) {
    struct Case {
        const char* device;
        int status;
    };
    for (const Case& k : {Case{"16C74A", session::ExitNotDone}, Case{"16F877A", session::ExitNoChip},
                          Case{"24C16", session::ExitNoChip}}) {
        SCOPED_TRACE(k.device);
        TempFolder folder;
        const std::string out = folder.file("read.hex");
        const AppRun run =
            RunApplication(folder, {"--simulate=empty", "/Q", std::string("/D:") + k.device, "--read", out});
        EXPECT_EQ(run.status, k.status);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// An empty socket reads all ones, which is blank, and erases without a word: a part with a
// device ID (or a serial EEPROM) is asked for its answer first.
TEST(EmptySocket, IsNeitherBlankNorErased) {
    for (const char* device : {"16F877A", "18F452", "12F675", "24C16"}) {
        for (const char* command : {"--blank", "--erase"}) {
            if (std::string(device) == "24C16" && std::string(command) == "--erase") continue; // writes
            SCOPED_TRACE(std::string(device) + " " + command);
            TempFolder folder;
            const AppRun run = RunApplication(folder, {"--simulate=empty", "/Q", std::string("/D:") + device, command});
            EXPECT_EQ(run.status, session::ExitNoChip);
            EXPECT_EQ(ReadText(folder.file("vexor2.err")), "Nenhum chip responde\r\n");
        }
    }
}

} // namespace
} // namespace vexor::test
