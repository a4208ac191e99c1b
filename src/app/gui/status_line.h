// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status line: one line of text that never widens the window. A text longer than the
// line is shown cut with an ellipsis, and the whole text is the line's tool tip.

#include <QLabel>

namespace vexor::gui {

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // The whole text (what text() returns); the line shows as much of it as fits.
    void setFullText(const QString& text);
    QString fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QString full_;
};

} // namespace vexor::gui
