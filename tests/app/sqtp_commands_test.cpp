// SPDX-License-Identifier: GPL-3.0-or-later
// The SQTP menu item, the indicator and its caption, the serial-file lookup of the Open
// command, and the statistics button with the other rebuilds of the program list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

#include "app/buffer_commands.h"
#include "app/program_file_commands.h"
#include "app/sqtp_commands.h"
#include "app/statistics_command.h"
#include "catalogue/device_line.h"
#include "hardware/recording_port.h"
#include "session/buffer_views.h"
#include "session/context.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "session/sqtp_dialog.h"
#include "support/still_clock.h"

namespace vexor::app {
namespace {

struct DialogFrontend : session::ScriptedFrontend {
    int dialogs = 0;
    std::function<void(session::SqtpDialog&)> onDialog;
    int edits = 0;
    std::int32_t editedAddress = -1;
    void showSerialDialog(session::SqtpDialog& dialog) override {
        ++dialogs;
        if (onDialog) onDialog(dialog);
    }
    void editMemory(image::MemoryEditor& editor) override {
        ++edits;
        editedAddress = editor.EditAddress();
    }
};

// A context with the 16F84A selected and a program file board.HEX in a folder of its own.
struct Bench {
    Bench() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("vexor-sqtp-app-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        context =
            std::make_unique<session::Context>(folder.string(), frontend, std::make_unique<hardware::RecordingPort>(),
                                               std::make_unique<test::StillClock>());
        auto& c = *context;
        catalogue::LoadDeviceRecord(std::string(VEXOR_SOURCE_DIR) + "/data/device.ini", "16F84A", c.DeviceRecord);
        c.window.panelDevice.caption = "16F84A";
        write("board.HEX", ":020000000028D6\r\n:02400E00F13F80\r\n:00000001FF\r\n");
    }
    ~Bench() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string file(const std::string& name) const { return (folder / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void open(const std::string& name) {
        frontend.fileAnswers.push_back(file(name));
        mnuOpen_Click(*context);
    }

    DialogFrontend frontend;
    std::filesystem::path folder;
    std::unique_ptr<session::Context> context;
};

TEST(SqtpMenu, NeedsAProgramFileThenTicksAndAsksForTheValuesOnce) {
    Bench b;
    auto& c = *b.context;
    auto& w = c.window;
    mnuSQTP_Click(c);
    ASSERT_EQ(b.frontend.messages.size(), 1u);
    EXPECT_EQ(b.frontend.messages[0],
              (session::ShownMessage{OpenHexFirst, "Vexor error", session::Icon::Exclamation, session::Buttons::Ok}));
    EXPECT_FALSE(w.mnuSQTP.checked);
    ledSQTP_Click(c);
    EXPECT_EQ(b.frontend.messages.size(), 2u);
    EXPECT_EQ(b.frontend.dialogs, 0);

    b.open("board.HEX");
    b.frontend.onDialog = [&](session::SqtpDialog& d) {
        b.frontend.inputs = {"7", "2"};
        d.panelSQTP_Click();
        d.panelSize_Click(); // the increment stays 0: the next tick asks again
    };
    mnuSQTP_Click(c);
    EXPECT_TRUE(w.mnuSQTP.checked);
    EXPECT_EQ(w.ledSQTP.textColor, session::Cyan);
    EXPECT_EQ(b.frontend.dialogs, 1);
    EXPECT_EQ(w.ledSQTP.caption, "07");
    mnuSQTP_Click(c);
    EXPECT_FALSE(w.mnuSQTP.checked);
    EXPECT_EQ(w.ledSQTP.textColor, session::Grey);

    c.sqtp.SerialIncrement = 1;
    mnuSQTP_Click(c);
    EXPECT_TRUE(w.mnuSQTP.checked);
    EXPECT_EQ(b.frontend.dialogs, 1) << "all values set: no dialog";

    // The indicator and its caption open the dialog and leave the tick as it is.
    b.frontend.onDialog = [&](session::SqtpDialog& d) {
        b.frontend.inputs = {"123"};
        d.panelSQTP_Click();
    };
    Label4_Click(c);
    EXPECT_EQ(b.frontend.dialogs, 2);
    EXPECT_TRUE(w.mnuSQTP.checked);
    EXPECT_EQ(w.ledSQTP.caption, "123");
}

TEST(SqtpLookup, OpeningAProgramFileTakesItsSerialFile) {
    Bench b;
    auto& c = *b.context;
    auto& w = c.window;
    b.write("board.SQT", " 1000 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    b.open("board.HEX");
    EXPECT_TRUE(w.mnuSQTP.checked);
    EXPECT_EQ(w.ledSQTP.textColor, session::Cyan);
    EXPECT_EQ(c.sqtp.SerialNumber, 1000);
    EXPECT_EQ(c.sqtp.SerialStart, 1008);
    EXPECT_EQ(w.ledSQTP.caption, "1000");

    // A program file without a serial file: off, the values and the indicator kept.
    b.write("other.HEX", b.read("board.HEX"));
    b.open("other.HEX");
    EXPECT_FALSE(w.mnuSQTP.checked);
    EXPECT_EQ(w.ledSQTP.textColor, session::Grey);
    EXPECT_EQ(c.sqtp.SerialNumber, 1000);
    EXPECT_EQ(w.ledSQTP.caption, "1000");
    EXPECT_TRUE(b.frontend.messages.empty());
}

TEST(SqtpLookup, ASerialFileThatIsNotOneIsToldAndLeftAlone) {
    for (const bool quiet : {false, true}) {
        Bench b;
        auto& c = *b.context;
        c.QuietMode = quiet;
        c.sqtp = {5, 16, 1, 1, 0};
        c.window.mnuSQTP.checked = true;
        b.write("board.SQT", " 1000 \r\n 10");
        try {
            b.open("board.HEX");
            EXPECT_FALSE(quiet) << "the quiet run did not end";
        } catch (const session::ProgramEnd& end) {
            EXPECT_EQ(end.status(), session::ExitSerialFileError);
        }
        EXPECT_EQ(b.frontend.messages.size(), 1u);
        EXPECT_FALSE(c.window.mnuSQTP.checked) << "serialization off";
        EXPECT_EQ(c.sqtp.SerialNumber, 5);
        EXPECT_EQ(b.read("board.SQT"), " 1000 \r\n 10");
    }
}

TEST(Statistics, ButtonSwitchesTheListAndOtherRebuildsShowTheWords) {
    Bench b;
    auto& c = *b.context;
    auto& list = c.window.MList1.items;
    c.MemoryImage.ProgramWords.fill(0x3FFF);
    c.MemoryImage.CycleTable.fill(1);
    session::RefreshProgramView(c);
    const auto words = list;
    ASSERT_EQ(words.size(), 128u);

    cmdStat_Click(c);
    ASSERT_EQ(list.size(), 128u);
    EXPECT_EQ(list[127], "03F8: 0001 0001 0001 0001 0001 0001 0001 0001 ");

    // A click on a count opens the editor on the program word there; closing brings the words.
    c.window.MList1.selected = 2;
    MList1_MouseDown(c, 1, 0, 640 + 3 * 530, 0);
    EXPECT_EQ(b.frontend.editedAddress, 0x13);
    EXPECT_EQ(list, words);

    cmdStat_Click(c); // StatisticsShown was still 1: the words again
    EXPECT_EQ(list, words);
    cmdStat_Click(c);
    EXPECT_EQ(list[0], "0000: 0001 0001 0001 0001 0001 0001 0001 0001 ");
    cmdBuff_Click(c);
    EXPECT_EQ(list, words) << "Clear Buffer rebuilds the words";
}

} // namespace
} // namespace vexor::app
