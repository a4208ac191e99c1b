// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the command line first (usage errors, --help and --version need no window),
// then either the main window or, with no display, the same start-up and first activation
// without any Qt object.

#include "app/application.h"
#include "app/command_line.h"
#include "app/gui/application_commands.h"
#include "app/gui/frm_vexor.h"
#include "app/gui/program_icon.h"
#include "app/gui/qt_frontend.h"
#include "app/unattended_run.h"
#include "session/program_end.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

int RunWindow(int argc, char** argv, const vexor::session::Options& options) {
    using namespace vexor;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexor"));
    // The desktop finds the program's entry (vexor.desktop) and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("vexor"));
    QApplication::setWindowIcon(gui::ProgramIcon());
    gui::QtFrontend frontend;
    app::Platform platform;
    platform.offerSimulation = true; // a port that cannot be opened: the box offers the simulator
    app::Application application(options, frontend, std::move(platform));
    gui::frmVexor window(application.window(), gui::applicationCommands(application));
    frontend.setWindow(&window);
    frontend.setRenderer([&window] { window.render(); });
    frontend.setConfigMenuOpener([&window] { window.openConfigMenu(); });
    frontend.setInterruptCheck([&application] {
        if (const auto& check = application.context().checkInterrupt) check();
    });

    application.Form_Load();
    window.render();
    if (application.window().minimized)
        window.showMinimized();
    else
        window.show();
    // Form_Activate comes with the window's activation; a minimised window, or one on a
    // display without a window manager, may never be activated, so it is asked for as well.
    window.activateWhenIdle();
    const int status = QApplication::exec();
    return window.endStatus().value_or(status);
}

} // namespace

int main(int argc, char** argv) {
    using namespace vexor;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
    if (const auto status = app::HandleImmediateOptions(parsed, std::cout, std::cerr)) return *status;
    try {
        if (!HasDisplay()) return app::RunUnattended(parsed.options, std::cerr);
        return RunWindow(argc, argv, parsed.options);
    } catch (const session::ProgramEnd& end) {
        return end.status();
    }
}
