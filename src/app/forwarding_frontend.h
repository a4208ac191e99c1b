// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frontend that hands every call to another one. The frontends that change one behaviour of
// a run (YesFrontend, ProgressFrontend) derive from it and override that call only.

#include "session/frontend.h"

namespace vexor::app {

class ForwardingFrontend : public session::Frontend {
public:
    explicit ForwardingFrontend(session::Frontend& inner) : inner_(inner) {}

    session::Answer message(const std::string& text, const std::string& title, session::Icon icon,
                            session::Buttons buttons) override {
        return inner_.message(text, title, icon, buttons);
    }
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override {
        return inner_.input(prompt, title, defaultText);
    }
    std::optional<std::string> openFile(const session::FileDialog& dialog) override { return inner_.openFile(dialog); }
    std::optional<std::string> saveFile(const session::FileDialog& dialog) override { return inner_.saveFile(dialog); }
    void playSound(const std::string& path) override { inner_.playSound(path); }
    void processEvents() override { inner_.processEvents(); }
    bool shiftHeld() override { return inner_.shiftHeld(); }
    void showSplash() override { inner_.showSplash(); }
    void closeSplash() override { inner_.closeSplash(); }
    void showAbout() override { inner_.showAbout(); }
    void showHelp(const std::string& path) override { inner_.showHelp(path); }
    void openConfigMenu() override { inner_.openConfigMenu(); }
    void editMemory(image::MemoryEditor& editor) override { inner_.editMemory(editor); }
    void showSerialDialog(session::SqtpDialog& dialog) override { inner_.showSerialDialog(dialog); }

protected:
    session::Frontend& inner_;
};

} // namespace vexor::app
