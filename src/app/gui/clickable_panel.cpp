// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/clickable_panel.h"

#include <QMouseEvent>

namespace vexor::gui {

ClickablePanel::ClickablePanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
}

void ClickablePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

} // namespace vexor::gui
