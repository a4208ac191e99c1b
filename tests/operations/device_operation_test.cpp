// SPDX-License-Identifier: GPL-3.0-or-later
// The frame around every device operation: the window's commands stay disabled while it runs,
// the window gets its events at least every 100 ms of device time with a progress bar that
// does not go back within a pass, and every way out (an exception, SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) leaves the programmer switched off.

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "operations/device_operation.h"
#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

void FillCode(session::Context& c, std::size_t words) {
    for (std::size_t a = 0; a < words; ++a)
        c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2000 | (a & 0x7FF));
    c.MemoryImage.DataBytes.fill(0x5A);
    c.MemoryImage.ConfigWord = 0x3FF1;
}

TEST(DeviceOperation, KeepsTheWindowAliveWithProgressThatNeverGoesBack) {
    for (const char* device : {"16F84A", "16C558"}) {
        SCOPED_TRACE(device);
        PicRig rig(device);
        auto& c = *rig.context;
        FillCode(c, c.DeviceRecord.LastProgramAddress + 1u);
        c.window.chkTestBlank.checked = true;
        c.window.opEEdata.checked = true;
        // Busy device time between two event passes: the clock's time less what it jumped over.
        const auto busyNs = [&] { return rig.clock->nowNs() - rig.clock->idledNs; };
        std::uint64_t lastEventNs = busyNs();
        std::uint64_t longestGapNs = 0;
        int lastPercent = 0;
        std::string lastStep;
        int backwards = 0;
        bool disabled = true;
        rig.frontend.onEvents = [&] {
            const std::uint64_t now = busyNs();
            if (rig.board->vddOn()) longestGapNs = std::max(longestGapNs, now - lastEventNs);
            lastEventNs = now;
            disabled = disabled && c.window.operationRunning;
            const int percent = c.window.Barra.percent;
            if (c.window.txtStatus.caption == lastStep && percent < lastPercent && percent != 0) ++backwards;
            lastStep = c.window.txtStatus.caption;
            lastPercent = percent;
        };
        operations::cmdWrite_Click(c);
        rig.frontend.onEvents = nullptr;
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_GT(rig.frontend.processed, 20);
        EXPECT_LE(longestGapNs, 100'000'000u) << "events at least every 100 ms of device time";
        EXPECT_EQ(backwards, 0);
        EXPECT_TRUE(disabled) << "commands disabled while the device operation runs";
        EXPECT_FALSE(c.window.operationRunning);
    }
}

TEST(DeviceOperation, AnExceptionInTheMiddleLeavesTheProgrammerOff) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    FillCode(c, 0x100);
    rig.frontend.onEvents = [&] {
        if (rig.board->vddOn()) throw std::runtime_error("window gone");
    };
    EXPECT_THROW(operations::cmdWrite_Click(c), std::runtime_error);
    rig.frontend.onEvents = nullptr;
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_EQ(rig.afterOperations, 1);
}

class Interrupted : public ::testing::TestWithParam<int> {};

TEST_P(Interrupted, ASignalSwitchesOffAndEndsWith128PlusItsNumber) {
    const int signal = GetParam();
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    PicRig rig("16F877");
    auto& c = *rig.context;
    FillCode(c, 0x400);
    bool sent = false;
    rig.frontend.onEvents = [&] {
        if (!sent && rig.board->vddOn() && !rig.board->vpp2On()) return;
        if (!sent && rig.board->vddOn()) {
            sent = true;
            std::raise(signal); // caught by the operation's handler: only recorded
        }
    };
    try {
        operations::cmdWrite_Click(c);
        FAIL() << "the program did not end";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), session::SignalStatus(signal));
    }
    EXPECT_TRUE(sent);
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_EQ(rig.afterOperations, 1);
    struct sigaction after {};
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the program's own handling is back";
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT));

} // namespace
} // namespace vexor::test
