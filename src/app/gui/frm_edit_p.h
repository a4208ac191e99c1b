// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The word editor dialog over a MemoryEditor: one program word or data byte, its address and
// value in hexadecimal or decimal. The dialog sees every key first: "+" and "-" step the
// address (typed in the value box they are the value's own characters), Enter stores the value
// and moves on (a focused button takes Enter as its own click); other keys go to the control
// with the focus.
// Closing it with the close box (or Escape) stores nothing that was not stored with Enter.

#include "image/memory_editor.h"

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexor::gui {

class frmEditP : public QDialog {
    Q_OBJECT
public:
    // refuse shows the message of a refused Enter (default: a warning box over the dialog).
    explicit frmEditP(image::MemoryEditor& editor, QWidget* parent = nullptr,
                      std::function<void(const std::string&)> refuse = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(bool up);
    // Enter: true when the value was stored.
    bool enter();
    void cmdOK_Click();
    void showEditor();
    void takeTexts();

    image::MemoryEditor& editor_;
    std::function<void(const std::string&)> refuse_;
    QLineEdit* txtAddress_ = nullptr;
    QLineEdit* txtData_ = nullptr;
    QRadioButton* opHexa_ = nullptr;
    QRadioButton* opDec_ = nullptr;
    QPushButton* cmdPlus_ = nullptr;
    QPushButton* cmdMinus_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

} // namespace vexor::gui
