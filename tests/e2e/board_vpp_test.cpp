// SPDX-License-Identifier: GPL-3.0-or-later
// The programmer's 13 V against the VPP maximum of a part's document, through the whole
// application: the note under the device panel of such a part, and a quiet run that writes it
// on standard error and programs the part all the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "session/exit_status.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

struct Started {
    int status = -1;
    std::string err;
    session::WindowModel window;
};

// Start-up and first activation with these words in a program folder with the shipped
// catalogue; the frontend of a run with a window, or of one without a display.
Started Start(const TempFolder& home, const std::vector<std::string>& words, bool display) {
    std::filesystem::copy_file(CataloguePath(), home.file("device.ini"), std::filesystem::copy_options::skip_existing);
    std::vector<std::string> args{"--home", home.path()};
    args.insert(args.end(), words.begin(), words.end());
    const auto parsed = app::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream err;
    session::ScriptedFrontend scripted;
    session::HeadlessFrontend headless(err);
    app::Platform platform;
    platform.err = &err;
    app::Application application(parsed.options, display ? static_cast<session::Frontend&>(scripted) : headless,
                                 std::move(platform));
    Started started;
    try {
        application.Form_Load();
        application.Form_Activate();
    } catch (const session::ProgramEnd& end) {
        started.status = end.status();
    }
    started.err = err.str();
    started.window = application.context().window;
    return started;
}

TEST(BoardVpp, TheDevicePanelShowsTheNoteOfAPartWhoseDocumentAllowsLess) {
    const struct {
        const char* device;
        const char* note; // nullptr: none
    } cases[] = {
        {"16F887", "VPP 10-12 V by DS41287C; this board gives 13 V"},
        {"18F4550", "VPP VDD + 4.0 to 12.5 V by DS39622K; this board gives 13 V"},
        {"16F877A", nullptr},
        {"12F683", nullptr}, // DS41204G: 10-13 V, the board's 13 V at its maximum
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.device);
        TempFolder home;
        const Started s = Start(home, {"--simulate", "/D:" + std::string(k.device)}, true);
        EXPECT_EQ(s.window.lblVppNote.visible, k.note != nullptr);
        EXPECT_EQ(s.window.lblVppNote.caption, k.note ? k.note : "");
    }
}

TEST(BoardVpp, AQuietRunWritesTheNoteOnStandardErrorAndProgramsThePart) {
    TempFolder home;
    const std::string hex = Assemble(home, std::string(VEXOR_SOURCE_DIR) + "/examples/blink_16f886.asm", "inhx32");
    const std::string chip = home.file("C.hex");
    const Started s =
        Start(home, {"--simulate=16F886", "--chip-file", chip, "/Q", "/D:16F886", "/F:" + hex, "/W"}, false);
    EXPECT_EQ(s.status, session::ExitSuccess) << s.err;
    // Beside the note that numbering is off (no serial file), the one line of the programming voltage.
    EXPECT_NE(s.err.find("vexor: VPP 10-12 V by DS41287C; this board gives 13 V\n"), std::string::npos) << s.err;
    const std::string full = home.file("full.hex");
    WriteWithBlanks(ReadHex(chip), hex, false, full);
    EXPECT_EQ(CompareWithAssembler(home, full, hex), "") << "programmed all the same";
}

} // namespace
} // namespace vexor::test
