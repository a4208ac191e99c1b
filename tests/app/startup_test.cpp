// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, first activation and the ways out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/command_line.h"
#include "app/no_port_message.h"
#include "app/simulated_board.h"
#include "app_fixture.h"
#include "operations/read_operation.h"
#include "session/program_end.h"

namespace vexor::app::test {
namespace {

using ::testing::ElementsAre;

std::ptrdiff_t Index(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) - events.begin();
}

std::ptrdiff_t LastIndex(const std::vector<std::string>& events, const std::string& event) {
    const auto it = std::find(events.rbegin(), events.rend(), event);
    return it == events.rend() ? -1 : events.rend() - it - 1;
}

TEST(StartUp, RunsItsStepsInOrder) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    const auto& events = run.frontend.events;
    // The port is open before the splash, the splash is painted before the lines move, and
    // it closes after the last idle write.
    ASSERT_EQ(run.bases, std::vector<std::uint32_t>{0x378});
    EXPECT_LT(Index(events, "splash"), Index(events, "events"));
    EXPECT_LT(Index(events, "events"), Index(events, "port"));
    EXPECT_EQ(LastIndex(events, "close splash"), static_cast<std::ptrdiff_t>(events.size()) - 1);
    // The mode entry's InitLines, start-up's own InitLines, then Vdd(false) and VppOn(false).
    std::vector<std::uint8_t> expected{0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x7C};
    expected.insert(expected.end(), expected.begin(), expected.end());
    expected.insert(expected.end(), 6, 0x7C);
    EXPECT_EQ(run.port->values(), expected);
    EXPECT_EQ(run.port->writes().front().address, 0x378);
    // The settings were read (and written) before the first port write: a port write comes
    // only after the file exists, so the mode entry ran from the file.
    EXPECT_TRUE(folder.exists("vexor2.ini"));

    const auto& w = run.window();
    EXPECT_EQ(w.caption, "Vexor XP      V" + run.context().AppVersion);
    EXPECT_EQ(run.context().AppVersion,
              std::to_string(VEXOR_VERSION_MAJOR) + "." + std::to_string(VEXOR_VERSION_MINOR));
    EXPECT_THAT(w.cmbICSP.items,
                ElementsAre("  0 ms", " 50 ms", "100 ms", "150 ms", "200 ms", "300 ms", "400 ms", "500 ms"));
    EXPECT_EQ(w.cmbICSP.text, "  0 ms");
    EXPECT_FALSE(w.cmbICSP.visible);
    EXPECT_EQ(w.MList3.height, 5550);
    EXPECT_EQ(w.LVP.frame.left, 5640);
    EXPECT_EQ(w.frameBodenV.left, 5640);
    EXPECT_EQ(w.frame18.left, 0);
    EXPECT_FALSE(w.minimized);
    EXPECT_EQ(run.context().HelpFile, folder.path() + "/vexor2.hlp");
    // SQTP and the calibration files wait for a device that has them.
    const std::vector<const session::Element*> notYet{&w.mnuSQTP, &w.mnuLoadCal};
    for (const session::Element* e : notYet) EXPECT_FALSE(e->enabled) << e->caption;
    EXPECT_TRUE(w.Command1.enabled);
    EXPECT_TRUE(w.cmdFim.enabled && w.cmdHelp.enabled && w.cmdCfg.enabled && w.mnuchangeadd.enabled);
    EXPECT_TRUE(w.cmdWrite.enabled && w.cmdCompare.enabled && w.cmdWriteFuse.enabled);
    EXPECT_TRUE(w.cmdRead.enabled && w.cmdBlank.enabled && w.cmdFill.enabled && w.cmdAjuste.enabled &&
                w.chkErase.enabled);
    EXPECT_TRUE(w.cmdOpen.enabled && w.cmdSave.enabled && w.mnuOpen.enabled && w.mnuSave.enabled);
    EXPECT_TRUE(w.cmdStat.enabled && w.ledSQTP.enabled && w.Label4.enabled);
}

TEST(StartUp, FirstActivationMovesFrame18AndLaterActivationsOnlyTheSoundFile) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    run.app->Form_Activate();
    EXPECT_TRUE(run.context().Activated);
    EXPECT_EQ(run.window().frame18.left, 5640);
    EXPECT_EQ(run.context().SoundFile, folder.path() + "/ok.wav");
    EXPECT_TRUE(run.frontend.messages.empty()); // the port worked: no driver message
    run.window().frame18.left = 10;
    run.context().SoundFile.clear();
    run.app->Form_Activate();
    EXPECT_EQ(run.window().frame18.left, 10);
    EXPECT_EQ(run.context().SoundFile, folder.path() + "/ok.wav");
}

// One box tells what failed, why and how to reach the programmer; start-up goes on.
TEST(StartUp, MissingPortIsToldOnceWithItsReasonAndFixAndStartUpGoesOn) {
    TempFolder folder;
    AppRun run(folder, {}, /*portOpens=*/false);
    run.app->Form_Load();
    EXPECT_TRUE(run.frontend.messages.empty()); // not at start-up
    EXPECT_EQ(run.context().lines.LastPortResult(), 0);
    run.app->Form_Activate();
    run.app->Form_Activate();
    ASSERT_EQ(run.frontend.messages.size(), 1u);
    const session::ShownMessage& box = run.frontend.messages[0];
    EXPECT_EQ(box.title, "Vexor 2 error");
    EXPECT_EQ(box.buttons, session::Buttons::Ok);
    for (const char* part : {"parallel port at 378h could not be opened",
                             "Why: no kernel parallel port at base "
                             "address 378h",
                             "sudo modprobe parport_pc ppdev", "sudo usermod -aG lp", "Config menu"})
        EXPECT_NE(box.text.find(part), std::string::npos) << part;
    EXPECT_EQ(box.text.find("simulated"), std::string::npos); // offered by the window only
    EXPECT_EQ(run.window().Statusbar.caption, "no kernel parallel port at base address 378h");
    EXPECT_NE(run.err.str().find("no kernel parallel port at base address 378h"), std::string::npos);
    EXPECT_TRUE(folder.exists("vexor2.ini"));
}

// The window offers the simulated programmer for the session: a Yes puts a blank chip of the
// selected device on a simulated board, and the commands work on it; a No leaves the port
// closed.
TEST(StartUp, MissingPortOffersTheSimulatedProgrammer) {
    for (const auto answer : {session::Answer::Yes, session::Answer::No}) {
        TempFolder folder;
        folder.write("vexor2.ini", "LPT1\r\nPROT\r\n16F628A\r\n");
        AppRun run(folder, {}, /*portOpens=*/false, /*offerSimulation=*/true);
        run.frontend.answers = {answer};
        run.app->Form_Load();
        run.app->Form_Activate();
        ASSERT_EQ(run.frontend.messages.size(), 1u);
        EXPECT_EQ(run.frontend.messages[0].buttons, session::Buttons::YesNo);
        EXPECT_NE(run.frontend.messages[0].text.find("Use the simulated programmer for this session?"),
                  std::string::npos);
        const bool simulated = dynamic_cast<SimulatedBoard*>(&run.context().port()) != nullptr;
        EXPECT_EQ(simulated, answer == session::Answer::Yes);
        if (!simulated) continue;
        EXPECT_EQ(run.window().Statusbar.caption, SimulatedSessionStatus);
        // The settings' device sits on the board, blank: a Read finds it by its device ID.
        run.frontend.messages.clear();
        EXPECT_TRUE(operations::cmdRead_MouseUp(run.context(), 0));
        EXPECT_EQ(run.context().MemoryImage.ProgramWords[0], 0x3FFF);
        for (const auto& m : run.frontend.messages) ADD_FAILURE() << m.title << ": " << m.text;
    }
}

TEST(StartUp, LowerCaseQuietSwitchRunsMinimisedWithoutSplashAndEndsAtActivation) {
    TempFolder folder;
    AppRun run(folder, ParseCommandLine({"/q"}).options);
    run.app->Form_Load();
    EXPECT_TRUE(run.context().QuietMode);
    EXPECT_TRUE(run.window().minimized);
    EXPECT_EQ(Index(run.frontend.events, "splash"), static_cast<std::ptrdiff_t>(run.frontend.events.size()));
    try {
        run.app->Form_Activate();
        FAIL() << "a quiet run ends at first activation";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), 0);
    }
    EXPECT_FALSE(folder.exists("vexor2.err"));
}

TEST(StartUp, QuietRunWhoseFileIsMissingDoesNotReportSuccess) {
    TempFolder folder;
    AppRun run(folder, ParseCommandLine({"/Q", "/F:a.hex", "/W"}).options);
    run.app->Form_Load();
    try {
        run.app->Form_Activate();
        FAIL() << "the run must end";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), 1); // "Arquivo não encontrado"
    }
}

TEST(Shutdown, ExitButtonAndCloseBoxSwitchOffAndCloseFileExitDoesNot) {
    TempFolder folder;
    for (int way = 0; way < 3; ++way) {
        AppRun run(folder);
        run.app->Form_Load();
        run.app->Form_Activate();
        run.context().lines.Vdd(true);
        run.port->clear();
        int status = -1;
        try {
            if (way == 0) run.app->cmdFim_Click();
            if (way == 1) run.app->Form_Unload();
            if (way == 2) run.app->mnuExit_Click();
        } catch (const session::ProgramEnd& end) {
            status = end.status();
        }
        SCOPED_TRACE(way);
        if (way == 2) {
            EXPECT_TRUE(run.port->writes().empty());
            EXPECT_EQ(run.port->closes, 0);
        } else {
            // Vdd(false): supply off, DATA and CLOCK low; VppOn(false): three writes.
            EXPECT_EQ(run.port->values(), (std::vector<std::uint8_t>{0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C}));
            EXPECT_EQ(run.port->closes, 1);
        }
        EXPECT_EQ(status, way == 1 ? -1 : 0);
        // The window closing after the Exit button does not switch or close again.
        run.port->clear();
        run.app->Form_Unload();
        EXPECT_EQ(run.port->writes().size(), way == 2 ? 6u : 0u);
    }
}

TEST(HelpMenu, HelpAboutAndConfigGoToTheFrontend) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    run.frontend.events.clear();
    run.app->cmdHelp_Click();
    run.app->mnuHelp2_Click();
    run.app->mnuAbout_Click();
    run.app->cmdCfg_Click();
    const std::string help = "help:" + folder.path() + "/vexor2.hlp";
    EXPECT_THAT(run.frontend.events, ElementsAre(help, help, "about", "config menu"));
    // The program uses no network: "Check new version" is there, disabled.
    EXPECT_FALSE(run.app->window().mnuCheck.enabled);
}

TEST(IcspBox, ShowsTheDelayListWhileTicked) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    run.window().chkICSP.checked = true;
    run.app->chkICSP_Click();
    EXPECT_TRUE(run.window().cmbICSP.visible);
    run.window().chkICSP.checked = false;
    run.app->chkICSP_Click();
    EXPECT_FALSE(run.window().cmbICSP.visible);
}

} // namespace
} // namespace vexor::app::test
