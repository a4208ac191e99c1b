// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frontend for tests: answers message boxes, input boxes and file dialogs from queues and
// keeps a transcript of everything shown. An empty queue answers Ok (or the first button
// offered), a cancelled input box and a cancelled dialog.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/frontend.h"

namespace vexor::session {

struct ShownMessage {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::string cause{}; // the line of cause under a failure's text
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

class ScriptedFrontend : public Frontend {
public:
    // --- Script ----------------------------------------------------------------------------
    std::deque<Answer> answers;                         // for message boxes
    std::deque<std::optional<std::string>> inputs;      // for input boxes (nullopt: cancelled)
    std::deque<std::optional<std::string>> fileAnswers; // for open and save dialogs
    bool shift = false;
    // Acts on the word editor in place of the dialog (none: the editor closes untouched).
    std::function<void(image::MemoryEditor&)> editScript;
    // Called as each message box is shown, before it is answered.
    std::function<void()> onMessage;

    // --- Transcript --------------------------------------------------------------------------
    std::vector<ShownMessage> messages;
    std::vector<std::string> prompts; // input-box prompts, in order
    std::vector<FileDialog> dialogs;
    std::vector<std::string> sounds;
    // Every hook and box in order: "message:TEXT", "input:PROMPT", "open", "save", "sound",
    // "events", "splash", "close splash", "about", "help:PATH", "config menu".
    std::vector<std::string> events;
    int processed = 0; // processEvents calls

    Answer message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    // Kept as a message whose text is the failure's own and whose cause is kept beside it.
    Answer failure(const std::string& text, const std::string& cause, const std::string& title, Icon icon) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<std::string> openFile(const FileDialog& dialog) override;
    std::optional<std::string> saveFile(const FileDialog& dialog) override;
    void playSound(const std::string& path) override;
    void processEvents() override;
    bool shiftHeld() override { return shift; }
    void showSplash() override { events.push_back("splash"); }
    void closeSplash() override { events.push_back("close splash"); }
    void showAbout() override { events.push_back("about"); }
    void showHelp(const std::string& path) override { events.push_back("help:" + path); }
    void openConfigMenu() override { events.push_back("config menu"); }
    void editMemory(image::MemoryEditor& editor) override {
        if (editScript) editScript(editor);
    }
};

} // namespace vexor::session
