// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/help_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vexor::gui {

HelpKey::HelpKey(std::function<void()> showHelp, QObject* parent) : QObject(parent), showHelp_(std::move(showHelp)) {
    QCoreApplication::instance()->installEventFilter(this);
}

HelpKey::~HelpKey() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // The key reaches the filter once per widget on its way up; only the first, at a widget
    // of a window, counts.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
            showHelp_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vexor::gui
