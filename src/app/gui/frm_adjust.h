// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hardware test dialog "Vexor Adjust" over its logic (hardware::AdjustDialog): the four
// line toggles with their indicators, the level label, the status text, "Set VDD to Level" and OK.
// OK acts on the release of the mouse button (Shift held: the line test first). Closing the
// dialog any other way (close box, Escape) switches every line off as OK does. When
// interrupted turns true (a signal came), the dialog closes itself the same way, within a few
// tens of milliseconds, and a running line test stops.

#include <QDialog>

#include <array>
#include <functional>

#include "hardware/adjust_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vexor::gui {

class frmAdjust : public QDialog {
    Q_OBJECT
public:
    // levelClick: the click on the level label (asks for the level and applies it).
    frmAdjust(hardware::AdjustDialog& logic, std::function<void()> levelClick, QWidget* parent = nullptr,
              std::function<bool()> interrupted = {});

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void okReleased();
    void closeIfInterrupted();

    hardware::AdjustDialog& logic_;
    std::function<void()> levelClick_;
    std::function<bool()> interrupted_;
    std::array<QProgressBar*, 4> indicators_{};
    QLabel* lblLevel_;
    QLabel* lblStatus_;
    QPushButton* cmdOK_;
    bool closing_ = false; // the line test runs: no second way out meanwhile
};

} // namespace vexor::gui
