// SPDX-License-Identifier: GPL-3.0-or-later
// The window's device commands leave their lines in the production record as the command line's
// do: the result, the step and the address of a failure, and a record that cannot be written
// told once while it stays so, never stopping the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/operation_record.h"
#include "operations/compare_command.h"
#include "operations/program_command.h"
#include "sim/fault_spec.h"
#include "sim/make_chip.h"
#include "support/pic_rig.h"

namespace vexor::app {
namespace {

using test::PicRig;
using test::ReadText;

// Runs the write and compare commands through RunRecorded on a PicRig and reads back the record
// they leave in the rig's folder. Fault turns a fault's text into the specification the rig's chip
// starts with, and Lines splits the record so that a test can address its rows by index, the first
// run's row being at index 1. The context carries recordWriteFailed from one run to the next, so
// the order of the runs inside a test matters.
sim::FaultSpec Fault(const char* text) {
    sim::FaultSpec faults;
    std::string error;
    EXPECT_TRUE(sim::parseFault(text, faults, error)) << error;
    return faults;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

TEST(OperationRecord, AWindowFailureKeepsItsStepAndAddress) {
    PicRig rig("16F84A", Fault("hard-word:0x3F1"));
    auto& c = *rig.context;
    // The image holds data at the very word the fault names, and the same address must come back
    // in the record as 3F1h.
    c.MemoryImage.ProgramWords[0x3F1] = 0x1234;
    c.MemoryImage.ImageFile = rig.folder.file("board.HEX");

    RunRecorded(c, Operation::Program, [&c] { operations::cmdWrite_Click(c); });
    // A chip without the injected fault takes the socket, so the same image can now be programmed
    // and compared; with the first chip left in, the two later rows would not read OK.
    rig.board->insertChip(sim::makeChip("16F84A", 8, {}), {});
    RunRecorded(c, Operation::Program, [&c] { operations::cmdWrite_Click(c); });
    RunRecorded(c, Operation::Verify, [&c] { operations::cmdCompare_Click(c); });

    const auto lines = Lines(ReadText(rig.folder.file("vexor-record.csv")));
    // Three runs give three rows after the file's first line, 3 + 1 = 4. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 4u);
    const std::string prefix = ",16F84A," + rig.folder.file("board.HEX") + ",";
    EXPECT_NE(lines[1].find(prefix), std::string::npos) << lines[1];
    // The fields after the result are step, address and exit status. Here they read "Writing
    // data", "3F1h" and nothing, while a successful run has the first two empty and 0 in the
    // third.
    EXPECT_NE(lines[1].find(",prototype,program,,Erro gravando dados,Writing data,3F1h,,"), std::string::npos)
        << "a window failure has no exit status: " << lines[1];
    EXPECT_NE(lines[2].find(",prototype,program,,OK,,,0,"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find(",prototype,verify,,OK,,,0,"), std::string::npos) << lines[3];
    EXPECT_EQ(rig.frontend.messages.size(), 1u) << "only the writing error";
}

TEST(OperationRecord, ARecordThatCannotBeWrittenIsToldOnceAndStopsNothing) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    // A directory under the record's name makes opening it as a file fail, whatever the rights of
    // the user running the test.
    std::filesystem::create_directory(rig.folder.file("vexor-record.csv"));
    // The first run meets the failure and tells it; the second meets the same failure with
    // recordWriteFailed already set and must stay silent. Both must still end with the operation's
    // own status.
    for (int run = 0; run < 2; ++run) {
        RunRecorded(c, Operation::Program, [&c] { operations::cmdWrite_Click(c); });
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    }
    EXPECT_TRUE(c.recordWriteFailed);
    ASSERT_EQ(rig.frontend.messages.size(), 1u) << "told once while it stays so";
    EXPECT_NE(rig.frontend.messages[0].text.find("could not be written"), std::string::npos);

    std::filesystem::remove(rig.folder.file("vexor-record.csv"));
    RunRecorded(c, Operation::Program, [&c] { operations::cmdWrite_Click(c); });
    EXPECT_FALSE(c.recordWriteFailed);
    // The first line and the third run's row: the two runs that could not be recorded are not
    // added afterwards.
    EXPECT_EQ(Lines(ReadText(rig.folder.file("vexor-record.csv"))).size(), 2u);
}

} // namespace
} // namespace vexor::app
