// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serialization dialog frmSQTP over its logic (session::SqtpDialog): four panels, each with
// its display, that ask for a value when clicked; the "Randon" box; OK writes the serial file
// and closes, Cancel (or the close box) closes without writing.

#include "session/sqtp_dialog.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace vexor::gui {

class ClickablePanel;

class frmSQTP : public QDialog {
    Q_OBJECT
public:
    explicit frmSQTP(session::SqtpDialog& dialog, QWidget* parent = nullptr);

private:
    // A panel with its caption, its display and its unit label, below the ones before; returns
    // the display.
    ClickablePanel* addPanel(const char* panelName, const char* ledName, const char* caption, const char* unit,
                             std::function<void(session::SqtpDialog&)> click);
    void showValues();

    session::SqtpDialog& dialog_;
    ClickablePanel* ledSQTP_ = nullptr;
    ClickablePanel* ledStart_ = nullptr;
    ClickablePanel* ledSize_ = nullptr;
    ClickablePanel* ledInc_ = nullptr;
    QCheckBox* opRand_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

} // namespace vexor::gui
