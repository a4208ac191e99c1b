// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the whole application (start-up, first activation with its command-line steps) with a
// scripted frontend, as a script would run the program, and keeps what it said.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "support/pic_rig.h"

namespace vexor::test {

struct AppRun {
    int status = -1; // ProgramEnd's status; -1 when the steps ended without one
    std::string out; // standard output
    std::string err; // what the run told on standard error
    std::vector<std::string> messages;
    std::vector<std::string> causes; // the cause line of each message (empty for most)
};

// Start-up and first activation with these words, in a program folder that holds the shipped
// catalogue (copied there unless the folder has one).
inline AppRun RunApplication(const TempFolder& folder, const std::vector<std::string>& args) {
    std::filesystem::copy_file(std::filesystem::path(VEXOR_RUNTIME_DIR) / "device.ini", folder.file("device.ini"),
                               std::filesystem::copy_options::skip_existing);
    const auto parsed = app::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    session::ScriptedFrontend frontend;
    std::ostringstream err;
    app::Platform platform;
    platform.programFolder = folder.path();
    platform.err = &err;
    app::Application application(parsed.options, frontend, std::move(platform));
    AppRun run;
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    try {
        application.Form_Load();
        application.Form_Activate();
    } catch (const session::ProgramEnd& end) {
        run.status = end.status();
    }
    std::cout.rdbuf(old);
    run.err = err.str();
    run.out = out.str();
    for (const auto& m : frontend.messages) {
        run.messages.push_back(m.text);
        run.causes.push_back(m.cause);
    }
    return run;
}

} // namespace vexor::test
