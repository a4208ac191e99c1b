// SPDX-License-Identifier: GPL-3.0-or-later
// The frontends a run's switches put in front of the window's or the headless one: --yes
// answers the questions itself, --progress reports the window's step and percentage.
#include <gtest/gtest.h>

#include <sstream>

#include "app/progress_report.h"
#include "app/yes_frontend.h"
#include "session/scripted_frontend.h"

namespace vexor::app {
namespace {

TEST(YesFrontend, AnswersQuestionsAndPassesEverythingElseOn) {
    session::ScriptedFrontend inner;
    inner.answers = {session::Answer::No};
    std::ostringstream err;
    YesFrontend yes(inner, err);
    EXPECT_EQ(yes.message("Continue ?", "Vexor 2 Alert", session::Icon::Critical, session::Buttons::YesNo),
              session::Answer::Yes);
    EXPECT_EQ(err.str(), "Vexor 2 Alert: Continue ? Yes (--yes)\n");
    EXPECT_TRUE(inner.messages.empty()) << "the question is not shown";

    EXPECT_EQ(yes.message("Operation OK", "Vexor 2", session::Icon::None, session::Buttons::Ok), session::Answer::No);
    ASSERT_EQ(inner.messages.size(), 1u);
    EXPECT_EQ(inner.messages.front().text, "Operation OK");
    yes.processEvents();
    EXPECT_EQ(inner.processed, 1);

    // Not answering (a window left open after the command line): the question is the user's.
    yes.answer(false);
    inner.answers = {session::Answer::No};
    EXPECT_EQ(yes.message("Continue ?", "Vexor 2 Alert", session::Icon::Critical, session::Buttons::YesNo),
              session::Answer::No);
    EXPECT_EQ(inner.messages.size(), 2u);
}

// Each change of step or percentage is printed once: as a line of its own, or on a terminal as
// the one line rewritten in place (a shorter text blanks the rest of the longer one).
TEST(ProgressFrontend, PrintsEachChangeOnce) {
    for (const bool terminal : {false, true}) {
        session::ScriptedFrontend inner;
        std::ostringstream err;
        session::WindowModel window;
        {
            ProgressFrontend progress(inner, err, terminal);
            progress.watch(window);
            window.txtStatus.visible = false;
            window.Barra.visible = false;
            progress.processEvents(); // nothing shown yet
            window.txtStatus.visible = window.Barra.visible = true;
            window.txtStatus.caption = "Writing data...";
            for (const int percent : {0, 0, 50, 100}) {
                window.Barra.percent = percent;
                progress.processEvents();
            }
            window.txtStatus.caption = "Verify";
            window.Barra.visible = false;
            progress.processEvents();
            progress.message("Done", "", session::Icon::None, session::Buttons::Ok);
            progress.processEvents(); // the step again, on a line of its own after the message
            EXPECT_EQ(inner.processed, 7);
            EXPECT_EQ(inner.messages.size(), 1u);
        }
        EXPECT_EQ(err.str(), terminal ? "\rWriting data... 0%\rWriting data... 50%\rWriting data... 100%"
                                        "\rVerify              \n\rVerify\n"
                                      : "Writing data... 0%\nWriting data... 50%\nWriting data... 100%\nVerify\n");
    }
}

// Each operation's first line comes before its first progress line, and its last line is ended
// when it ends, so that a failure told after it starts on a line of its own.
TEST(ProgressFrontend, AnOperationStartsWithItsHeaderAndEndsItsLine) {
    session::ScriptedFrontend inner;
    std::ostringstream err;
    session::WindowModel window;
    window.txtStatus.visible = window.Barra.visible = false;
    ProgressFrontend progress(inner, err, true);
    progress.watch(window);
    int asked = 0;
    progress.begin([&asked] {
        ++asked;
        return std::string("Program 16F628A, file prog.hex, serial number 1000");
    });
    progress.processEvents(); // nothing to show: no header yet
    EXPECT_EQ(err.str(), "");
    window.txtStatus.visible = window.Barra.visible = true;
    window.txtStatus.caption = "Comparing at VDD max...";
    progress.processEvents();
    progress.end();
    err << "vexor: Erro de comparação de dados\n";
    EXPECT_EQ(err.str(), "Program 16F628A, file prog.hex, serial number 1000\n\rComparing at VDD max... 0%\n"
                         "vexor: Erro de comparação de dados\n");
    EXPECT_EQ(asked, 1);

    // An operation that shows no progress still names itself, at its end.
    progress.begin([] { return std::string("Verify 16F628A"); });
    progress.end();
    EXPECT_NE(err.str().find("de dados\nVerify 16F628A\n"), std::string::npos) << err.str();
}

} // namespace
} // namespace vexor::app
