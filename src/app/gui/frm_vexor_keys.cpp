// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard. Enter belongs to the control that has the focus when that control uses
// it (a button clicks itself, a list opens the editor on its line, a drop-down list opens, an ID
// box takes its value, the device panel opens the device list); anywhere else it runs Write PIC.
// Escape stops a running device operation and closes the device list; Ctrl+D opens the device
// list.

#include "app/gui/clickable_panel.h"
#include "app/gui/frm_vexor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>

namespace vexor::gui {

namespace {

bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

} // namespace

void frmVexor::buildKeys() {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("keyEscape"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (model_.operationRunning)
            requestStop();
        else if (!MList3_->isHidden())
            closeDeviceList();
    });
    auto* devices = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    devices->setObjectName(QStringLiteral("keyDeviceList"));
    connect(devices, &QShortcut::activated, this, [this] { openDeviceList(); });
}

void frmVexor::requestStop() {
    if (!model_.operationRunning || model_.stopRequested) return;
    model_.stopRequested = true;
    render();
}

void frmVexor::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        auto* write = findChild<QPushButton*>(QStringLiteral("cmdWrite"));
        if (write != nullptr && write->isEnabled() && write->isVisible()) write->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmVexor::enterOnControl(QObject* watched) {
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (button->isEnabled() && button->isVisible()) button->click();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        if (combo->isEnabled() && combo->count() > 0) combo->showPopup();
        return true;
    }
    for (std::size_t i = 0; i < txtID_.size(); ++i) {
        if (watched != txtID_[i]) continue;
        commitIdBox(i);
        txtID_[i]->selectAll();
        return true;
    }
    const std::pair<QListView*, session::ListBox*> lists[] = {{MList1_, &model_.MList1}, {MList2_, &model_.MList2}};
    for (const auto& [view, list] : lists) {
        if (watched != view) continue;
        const auto& handler = view == MList1_ ? commands_.MList1_MouseDown : commands_.MList2_MouseDown;
        const QModelIndex current = view->currentIndex();
        if (!current.isValid() || !handler || !commandsAllowed()) return true;
        list->selected = current.row();
        // As a left click left of the line's first value: the editor opens on that value.
        run([&handler] { handler(1, 0, 0, 0); });
        return true;
    }
    if (watched == panelDevice_) {
        if (panelDevice_->isEnabled() && commands_.panelDevice_Click) run(commands_.panelDevice_Click);
        return true;
    }
    return false;
}

void frmVexor::openDeviceList() {
    if (!MList3_->isHidden()) {
        MList3_->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (!commandsAllowed() || !panelDevice_->isEnabled() || !commands_.panelDevice_Click) return;
    run(commands_.panelDevice_Click);
}

void frmVexor::closeDeviceList() {
    // Nothing is applied: the device and its buffer stay as they are.
    model_.MList3.visible = false;
    deviceSearch_.reset();
    render();
    panelDevice_->setFocus(Qt::OtherFocusReason);
}

bool frmVexor::deviceListKey(QKeyEvent* key) {
    if (IsEnter(key)) {
        const QModelIndex current = MList3_->currentIndex();
        if (!current.isValid() || !commands_.MList3_Click || !commandsAllowed()) return true;
        model_.MList3.selected = current.row();
        run(commands_.MList3_Click);
        if (MList3_->isHidden()) panelDevice_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        closeDeviceList();
        return true;
    }
    if (key->key() == Qt::Key_Backspace) {
        deviceSearch_.reset();
        return true;
    }
    const QString text = key->text();
    const bool plain = !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (plain && text.size() == 1 && text.at(0).isPrint() && text.at(0).unicode() < 128) {
        const int row = deviceSearch_.type(model_.MList3.items, text.at(0).toLatin1());
        if (row >= 0) {
            const QModelIndex index = MList3_->model()->index(row, 0);
            MList3_->setCurrentIndex(index);
            MList3_->scrollTo(index);
        }
        return true;
    }
    return false; // arrows, Page Up/Down, Home, End: the list's own
}

} // namespace vexor::gui
