// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window on the real application shell, in a temporary program folder holding
// the shipped catalogue, help and sound, on a recording port and a stepping clock (so
// start-up takes no wall time): Form_Load run, the window shown and its first activation
// done. FrontendT answers the boxes.

#include "app/application.h"
#include "app/gui/application_commands.h"
#include "app/gui/frm_vexor.h"
#include "hardware/recording_port.h"
#include "support/step_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace vexor::gui::test {

template <class FrontendT> struct StartedWindow {
    using Adjust = std::function<void(session::Options&, const QTemporaryDir&)>;
    // files: more files of the program folder (relative path and contents), e.g. a kernel port
    // under proc/.
    using Files = std::vector<std::pair<QString, QByteArray>>;
    // settings: the text of vexor2.ini to start with; none when empty. adjust may change the
    // command line's options (the program folder is already set).
    StartedWindow(const QByteArray& settings, const Adjust& adjust) : StartedWindow(settings, Files{}, adjust) {}
    explicit StartedWindow(const QByteArray& settings = {}, const Files& files = {}, const Adjust& adjust = {}) {
        for (const auto& [name, contents] : files) {
            const QString path = folder.filePath(name);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) file.write(contents);
        }
        for (const char* name : {"device.ini", "vexor2.hlp", "ok.wav"}) {
            const QString from = QStringLiteral(VEXOR_RUNTIME_DIR "/") + QLatin1String(name);
            if (QFile::exists(from)) QFile::copy(from, folder.filePath(QLatin1String(name)));
        }
        if (!settings.isEmpty()) {
            QFile ini(folder.filePath(QStringLiteral("vexor2.ini")));
            if (ini.open(QIODevice::WriteOnly)) ini.write(settings);
        }
        session::Options options;
        options.home = folder.path().toStdString();
        if (adjust) adjust(options, folder);
        app::Platform platform;
        // No kernel ports: the folder has no proc or dev.
        platform.portPaths = {folder.filePath(QStringLiteral("proc")).toStdString(),
                              folder.filePath(QStringLiteral("dev")).toStdString()};
        platform.openPort = [](std::uint32_t) {
            hardware::PortChoice choice;
            choice.port = std::make_unique<hardware::RecordingPort>();
            choice.opened = true;
            return choice;
        };
        platform.clock = std::make_unique<vexor::test::StepClock>();
        platform.err = &errors;
        application = std::make_unique<app::Application>(options, frontend, std::move(platform));
        window = std::make_unique<gui::frmVexor>(application->window(), gui::applicationCommands(*application));
        application->Form_Load();
        window->render();
        window->show();
        window->activateWhenIdle();
        QTRY_VERIFY(application->context().Activated);
    }

    QTemporaryDir folder;
    std::ostringstream errors;
    FrontendT frontend;
    std::unique_ptr<app::Application> application;
    std::unique_ptr<gui::frmVexor> window;
};

} // namespace vexor::gui::test
