// SPDX-License-Identifier: GPL-3.0-or-later
// The Program command's hold on the serial file: the number comes from the file as it is now,
// not as it was when the program file was opened, and a file another copy holds too long is
// told instead of waited for, ending a quiet run with its own status.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "hardware/recording_port.h"
#include "session/context.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "session/serial_file.h"
#include "session/serial_file_hold.h"
#include "support/still_clock.h"

namespace vexor::session {
namespace {

using namespace std::chrono_literals;

struct Bench {
    Bench() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("vexor-hold-test-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        context.MemoryImage.ImageFile = (folder / "board.HEX").string();
        context.sqtp = {1000, 20, 2, 1, 0}; // as read when the program file was opened
        EXPECT_EQ(WriteSerialFile(serialFile(), {1007, 20, 2, 1}), "");
    }
    ~Bench() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string serialFile() const { return (folder / "board.SQT").string(); }

    std::filesystem::path folder;
    ScriptedFrontend frontend;
    Context context{"", frontend, std::make_unique<hardware::RecordingPort>(), std::make_unique<test::StillClock>()};
};

TEST(SerialFileHold, TakesTheNumberTheFileHoldsNowAndKeepsItLocked) {
    Bench b;
    files::FileLock lock;
    EXPECT_TRUE(TakeSerialFile(b.context, lock));
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(b.context.sqtp.SerialNumber, 1007);
    EXPECT_EQ(b.context.window.ledSQTP.caption, "1007");
    EXPECT_EQ(files::FileLock::Take(b.serialFile(), 10ms).status(), files::LockStatus::Busy);
}

TEST(SerialFileHold, AFileHeldTooLongIsToldAndEndsAQuietRun) {
    Bench b;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const files::FileLock lock = files::FileLock::Take(b.serialFile(), 1000ms);
        (void)::write(ready[1], lock.locked() ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const std::string told = "The serial file " + b.serialFile() + " is in use by another copy of the program";

    files::FileLock lock;
    EXPECT_FALSE(TakeSerialFile(b.context, lock, 50ms));
    ASSERT_EQ(b.frontend.messages.size(), 1u);
    EXPECT_EQ(b.frontend.messages[0].text, told);
    EXPECT_EQ(b.context.sqtp.SerialNumber, 1000); // nothing taken

    b.context.QuietMode = true;
    try {
        TakeSerialFile(b.context, lock, 50ms);
        ADD_FAILURE() << "the quiet run went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status(), ExitSerialFileBusy);
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace vexor::session
