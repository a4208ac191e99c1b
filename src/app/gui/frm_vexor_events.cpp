// SPDX-License-Identifier: GPL-3.0-or-later
// Window events: activation, the close box, clicks in the buffer lists and the focus of the
// ID boxes; keys go to frm_vexor_keys.cpp first.

#include "app/gui/clickable_panel.h"
#include "app/gui/frm_vexor.h"
#include "app/gui/twips.h"
#include "session/program_end.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>

namespace vexor::gui {

void frmVexor::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ++activations_;
        run(commands_.Form_Activate);
    }
}

void frmVexor::closeEvent(QCloseEvent* event) {
    // While a device operation runs the port is in use; the window stays until it ends.
    if (model_.operationRunning && !endStatus_) {
        event->ignore();
        return;
    }
    if (!endStatus_ && commands_.Form_QueryUnload && !commands_.Form_QueryUnload()) {
        event->ignore();
        render();
        return;
    }
    if (!endStatus_ && commands_.Form_Unload) {
        try {
            commands_.Form_Unload();
        } catch (const session::ProgramEnd& end) {
            endProgram(end.status());
        }
    }
    event->accept();
}

void frmVexor::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeDeviceList();
}

void frmVexor::listMouseDown(QListView* view, session::ListBox& list,
                             const std::function<void(int, int, int, int)>& handler, QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid()) return;
    list.selected = index.row();
    int button = 0;
    if (event->button() == Qt::LeftButton) button = 1;
    if (event->button() == Qt::RightButton) button = 2;
    if (event->button() == Qt::MiddleButton) button = 4;
    const int shift = event->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0;
    const QScreen* s = screen();
    const double dpi = s != nullptr ? s->logicalDotsPerInch() : 96.0;
    const int x = pixelsToTwips(pos.x(), dpi);
    const int y = pixelsToTwips(pos.y(), dpi);
    view->setCurrentIndex(index);
    run([&handler, button, shift, x, y] { handler(button, shift, x, y); });
}

void frmVexor::commitIdBox(std::size_t i) {
    if (!commands_.txtID_LostFocus || endStatus_) return;
    session::TextBox* boxes[4] = {&model_.txtID0, &model_.txtID1, &model_.txtID2, &model_.txtID3};
    boxes[i]->text = txtID_[i]->text().toStdString();
    const int box = static_cast<int>(i);
    run([this, box] { commands_.txtID_LostFocus(box); });
    // The box shows what was stored (or, refused, what it holds), also while it keeps the focus.
    txtID_[i]->setText(QString::fromStdString(boxes[i]->text));
}

bool frmVexor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(MList3_) && event->type() == QEvent::KeyPress &&
        deviceListKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier && enterOnControl(watched)) return true;
    }
    if (watched == static_cast<QObject*>(panelDevice_) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeDeviceList();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && commandsAllowed()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == MList1_->viewport() && commands_.MList1_MouseDown) {
            listMouseDown(MList1_, model_.MList1, commands_.MList1_MouseDown, mouse);
            return true;
        }
        if (watched == MList2_->viewport() && commands_.MList2_MouseDown) {
            listMouseDown(MList2_, model_.MList2, commands_.MList2_MouseDown, mouse);
            return true;
        }
    }
    for (std::size_t i = 0; i < txtID_.size(); ++i) {
        if (watched != txtID_[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            // Entering a box selects its whole text (after the click has placed the cursor).
            QMetaObject::invokeMethod(txtID_[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            // The focus leaves the box for another control of the window; a message box or
            // menu taking it for a moment is no leaving.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) commitIdBox(i);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vexor::gui
