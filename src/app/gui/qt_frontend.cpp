// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/qt_frontend.h"

#include "app/gui/file_dialog_filter.h"
#include "app/gui/frm_add2.h"
#include "app/gui/frm_edit_p.h"
#include "app/gui/frm_sqtp.h"
#include "app/gui/help_window.h"
#include "app/gui/title_width.h"
#include "app/program_file_commands.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "operations/interrupt_watch.h"

namespace vexor::gui {

namespace {

constexpr int SoundTimeLimitMs = 10000;

QMessageBox::Icon boxIcon(session::Icon icon) {
    switch (icon) {
    case session::Icon::Critical:
        return QMessageBox::Critical;
    case session::Icon::Question:
        return QMessageBox::Question;
    case session::Icon::Exclamation:
        return QMessageBox::Warning;
    case session::Icon::Information:
        return QMessageBox::Information;
    case session::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(session::Buttons buttons) {
    switch (buttons) {
    case session::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case session::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case session::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case session::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QString proposedPath(const session::FileDialog& dialog) {
    const QString folder = dialogFolder(q(dialog.initialFolder));
    if (dialog.fileName.empty()) return folder;
    return QDir(folder).filePath(q(dialog.fileName));
}

// How often a signal is looked for while a box is open.
constexpr int SignalPollMs = 20;

} // namespace

int QtFrontend::execBox(QDialog& box) {
    bool closedBySignal = false;
    QTimer poll;
    poll.setInterval(SignalPollMs);
    QObject::connect(&poll, &QTimer::timeout, &box, [&box, &closedBySignal] {
        if (operations::InterruptWatch::pending() == 0) return;
        closedBySignal = true;
        box.done(QDialog::Rejected);
    });
    poll.start();
    const int result = box.exec();
    poll.stop();
    // Out of the box's event loop: the end may pass through the operation's code from here.
    if (closedBySignal && interruptCheck_) interruptCheck_();
    return result;
}

QWidget* QtFrontend::dialogParent() const {
    // The window is brought up to date before a dialog covers it.
    if (render_) render_();
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return window_.data();
}

session::Answer QtFrontend::message(const std::string& text, const std::string& title, session::Icon icon,
                                    session::Buttons buttons) {
    QMessageBox box(boxIcon(icon), q(title), q(text), boxButtons(buttons), dialogParent());
    // A question whose Yes could lose work or a part's content ("Discard them?", "Go on
    // anyway?", "PIC not erased, continue?") waits for a Yes: Enter answers No. Saving the ID
    // and configuration records with the file loses nothing, and keeps its Yes.
    if (buttons == session::Buttons::YesNo || buttons == session::Buttons::YesNoCancel)
        box.setDefaultButton(text == app::IdQuestion ? QMessageBox::Yes : QMessageBox::No);
    fitTitle(box);
    return answerOf(box, execBox(box), buttons);
}

session::Answer QtFrontend::failure(const std::string& text, const std::string& cause, const std::string& title,
                                    session::Icon icon) {
    QMessageBox box(boxIcon(icon), q(title), q(text), QMessageBox::Ok, dialogParent());
    box.setInformativeText(q(cause));
    fitTitle(box);
    return answerOf(box, execBox(box), session::Buttons::Ok);
}

session::Answer QtFrontend::answerOf(const QMessageBox& box, int pressed, session::Buttons buttons) {
    switch (pressed) {
    case QMessageBox::Yes:
        return session::Answer::Yes;
    case QMessageBox::No:
        return session::Answer::No;
    case QMessageBox::Cancel:
        return session::Answer::Cancel;
    default:
        break;
    }
    // Closing the box without a button answers like its escape button.
    if (box.clickedButton() == nullptr && buttons != session::Buttons::Ok) {
        return buttons == session::Buttons::YesNo ? session::Answer::No : session::Answer::Cancel;
    }
    return session::Answer::Ok;
}

std::optional<std::string> QtFrontend::input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(q(title));
    dialog.setLabelText(q(prompt));
    dialog.setTextValue(q(defaultText));
    fitTitle(dialog);
    if (execBox(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<std::string> QtFrontend::openFile(const session::FileDialog& dialog) {
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtFrontend::saveFile(const session::FileDialog& dialog) {
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

std::optional<std::string> QtFrontend::runFileDialog(const session::FileDialog& dialog, int mode) {
    const bool save = mode == QFileDialog::AcceptSave;
    QFileDialog box(dialogParent(), q(dialog.title), proposedPath(dialog), qtFileFilter(q(dialog.filter)));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fitColumns(box);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = box.selectedFiles().front();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void QtFrontend::playSound(const std::string& path) {
    // Played to its end before the command goes on. No file, no sound device or a file Qt
    // cannot play simply means no sound.
    if (!QFileInfo(q(path)).isFile()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QSoundEffect effect(device);
    QEventLoop loop;
    bool done = false;
    auto finish = [&done, &loop] {
        done = true;
        loop.quit();
    };
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&effect, &finish] {
        if (!effect.isPlaying()) finish();
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&effect, &finish] {
        if (effect.status() == QSoundEffect::Error) finish();
    });
    effect.setSource(QUrl::fromLocalFile(q(path)));
    effect.play();
    // A sound device that never reports the end must not hold the program: the OK sound
    // lasts well under this.
    QTimer::singleShot(SoundTimeLimitMs, &loop, finish);
    // The window's commands wait: no click reaches them while the sound plays.
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
}

void QtFrontend::processEvents() {
    if (render_) render_();
    QCoreApplication::processEvents();
}

QtFrontend::~QtFrontend() {
    delete splash_.data();
    delete help_.data();
}

void QtFrontend::showSplash() {
    if (splash_) return;
    splash_ = new frmAdd2(nullptr);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    splash_->setModal(false);
    splash_->show();
    QCoreApplication::processEvents();
}

void QtFrontend::closeSplash() {
    if (splash_) splash_->close();
}

void QtFrontend::showAbout() {
    frmAdd2 about(dialogParent());
    about.exec();
}

void QtFrontend::showHelp(const std::string& path) {
    const QString file = q(path);
    if (help_ && help_->property("helpFile").toString() != file) delete help_.data();
    if (!help_) {
        help_ = new HelpWindow(file, dialogParent());
        help_->setProperty("helpFile", file);
        help_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        help_->reload();
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtFrontend::openConfigMenu() {
    if (openConfigMenu_) openConfigMenu_();
}

bool QtFrontend::shiftHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void QtFrontend::editMemory(image::MemoryEditor& editor) {
    frmEditP dialog(editor, dialogParent());
    dialog.exec();
}

void QtFrontend::showSerialDialog(session::SqtpDialog& logic) {
    frmSQTP dialog(logic, dialogParent());
    dialog.exec();
}

} // namespace vexor::gui
