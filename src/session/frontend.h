// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything modal or platform-bound that a command needs: message boxes, input boxes,
// file dialogs, the OK sound, the Shift key and "let the user interface catch up".
// Implemented by the Qt window, by a headless frontend for unattended runs and by a
// scripted frontend in tests.

#include <optional>
#include <string>

namespace vexor::image {
class MemoryEditor;
}

namespace vexor::session {

class SqtpDialog;

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialog {
    std::string title;
    std::string filter;        // "Name|*.EXT|Name|*.EXT"
    std::string initialFolder; // empty: the home folder
    std::string fileName;      // proposed file name
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // A message box; returns the button pressed.
    virtual Answer message(const std::string& text, const std::string& title, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;
    // A failure's message box with one line of cause under its text (when cause is not empty).
    // A frontend that cannot set the cause apart shows it as the text's second line.
    virtual Answer failure(const std::string& text, const std::string& cause, const std::string& title,
                           Icon icon = Icon::None) {
        return message(cause.empty() ? text : text + "\n" + cause, title, icon);
    }
    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title = {},
                                             const std::string& defaultText = {}) = 0;
    // File dialogs; nullopt when cancelled.
    virtual std::optional<std::string> openFile(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> saveFile(const FileDialog& dialog) = 0;
    // Plays a sound file to its end; a missing file or sound device is no error.
    virtual void playSound(const std::string& path) = 0;
    // Lets the user interface render the window model and process pending events.
    virtual void processEvents() = 0;
    // Whether the Shift key is held now.
    virtual bool shiftHeld() = 0;

    // Window hooks of the application shell. A frontend without windows leaves them as they
    // are: they do nothing.
    // The About window shown without waiting, as the start-up splash; closed again by closeSplash.
    virtual void showSplash() {}
    virtual void closeSplash() {}
    // The About window, modally.
    virtual void showAbout() {}
    // The help window showing the help file at path.
    virtual void showHelp(const std::string& path) { (void)path; }
    // Opens the Config menu of the main window (the "Config Ports" button).
    virtual void openConfigMenu() {}
    // The word editor (frmEditP) over an editor opened on the clicked value, modally; it
    // returns when the dialog has closed. A frontend without windows edits nothing.
    virtual void editMemory(image::MemoryEditor& editor) { (void)editor; }
    // The serialization dialog (frmSQTP) over its logic, modally; it returns when the dialog has
    // closed. A frontend without windows shows nothing and nothing changes.
    virtual void showSerialDialog(SqtpDialog& dialog) { (void)dialog; }
};

} // namespace vexor::session
