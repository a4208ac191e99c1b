// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Frontend of the window: Qt message boxes, input boxes and file dialogs, the OK sound
// played through Qt Multimedia, and event processing that first renders the window model.

#include "session/frontend.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMessageBox;

namespace vexor::gui {

class frmAdd2;
class HelpWindow;

class QtFrontend : public session::Frontend {
public:
    QtFrontend() = default;
    ~QtFrontend() override;
    QtFrontend(const QtFrontend&) = delete;
    QtFrontend& operator=(const QtFrontend&) = delete;

    // The window the dialogs belong to and the way to bring it up to date with the model.
    void setWindow(QWidget* window) { window_ = window; }
    void setRenderer(std::function<void()> render) { render_ = std::move(render); }
    void setConfigMenuOpener(std::function<void()> open) { openConfigMenu_ = std::move(open); }
    // Called after a message or input box that a signal closed during a device operation (it
    // switches off and ends the program: session::Context::checkInterrupt).
    void setInterruptCheck(std::function<void()> check) { interruptCheck_ = std::move(check); }

    session::Answer message(const std::string& text, const std::string& title, session::Icon icon,
                            session::Buttons buttons) override;
    // The cause goes under the text as the box's informative text.
    session::Answer failure(const std::string& text, const std::string& cause, const std::string& title,
                            session::Icon icon) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<std::string> openFile(const session::FileDialog& dialog) override;
    std::optional<std::string> saveFile(const session::FileDialog& dialog) override;
    void playSound(const std::string& path) override;
    void processEvents() override;
    bool shiftHeld() override;

    void showSplash() override;
    void closeSplash() override;
    void showAbout() override;
    void showHelp(const std::string& path) override;
    void openConfigMenu() override;
    void editMemory(image::MemoryEditor& editor) override;
    void showSerialDialog(session::SqtpDialog& dialog) override;

private:
    QWidget* dialogParent() const;
    static session::Answer answerOf(const QMessageBox& box, int pressed, session::Buttons buttons);
    // mode: QFileDialog::AcceptOpen or AcceptSave.
    std::optional<std::string> runFileDialog(const session::FileDialog& dialog, int mode);
    // Runs the box modally; a signal during a device operation closes it as its escape would,
    // and then ends the program through interruptCheck_ instead of waiting for an answer that
    // may never come.
    int execBox(QDialog& box);

    QPointer<QWidget> window_;
    std::function<void()> render_;
    std::function<void()> openConfigMenu_;
    std::function<void()> interruptCheck_;
    QPointer<frmAdd2> splash_;
    QPointer<HelpWindow> help_;
};

} // namespace vexor::gui
