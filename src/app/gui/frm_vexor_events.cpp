// Window events: activation, the close box, clicks in the buffer lists and the focus of the
// ID boxes.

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

bool frmVexor::deviceListKey(QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter) {
        const QModelIndex current = MList3_->currentIndex();
        if (!current.isValid() || !commands_.MList3_Click || !commandsAllowed()) return true;
        model_.MList3.selected = current.row();
        run(commands_.MList3_Click);
        return true;
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Escape) {
        deviceSearch_.reset();
        return key->key() == Qt::Key_Backspace;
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

bool frmVexor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(MList3_)) {
        // Return is the window's "Write PIC" shortcut; in the device list it applies the device.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && deviceListKey(static_cast<QKeyEvent*>(event))) return true;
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
        } else if (event->type() == QEvent::FocusOut && commands_.txtID_LostFocus && !endStatus_) {
            session::TextBox* boxes[4] = {&model_.txtID0, &model_.txtID1, &model_.txtID2, &model_.txtID3};
            boxes[i]->text = txtID_[i]->text().toStdString();
            const int box = static_cast<int>(i);
            run([this, box] { commands_.txtID_LostFocus(box); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vexor::gui
