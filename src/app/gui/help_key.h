// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F1 in any window of the program opens the help window.

#include <QObject>

#include <functional>

namespace vexor::gui {

class HelpKey : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application while it lives.
    HelpKey(std::function<void()> showHelp, QObject* parent = nullptr);
    ~HelpKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> showHelp_;
};

} // namespace vexor::gui
