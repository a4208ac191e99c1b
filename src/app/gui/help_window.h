// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: shows the help file of the program folder (plain text, or HTML when the
// file starts with a tag). F1 opens it from any window of the program.

#include <QDialog>

class QTextBrowser;

namespace vexor::gui {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QString helpFile, QWidget* parent = nullptr);

    // Reads the file again and shows it (or says that it is missing).
    void reload();

private:
    QString helpFile_;
    QTextBrowser* text_;
};

} // namespace vexor::gui
