// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/title_width.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

#include <algorithm>

namespace vexor::gui {

namespace {

// Three title-bar buttons, the window icon and the frame's margins.
constexpr int DecorationInFontHeights = 9;

QFont titleFont() {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true); // most window managers draw the title bold
    // and in a larger size than the dialogs' text (twm, the desktops' defaults)
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return font;
}

} // namespace

int titleWidth(const QString& title) {
    const QFontMetrics metrics(titleFont());
    return metrics.horizontalAdvance(title) + DecorationInFontHeights * metrics.height();
}

void fitTitle(QDialog& dialog) {
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), titleWidth(dialog.windowTitle())));
}

void fitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    // The box's own margins and icon column are inside the width its layout is given.
    const int width = titleWidth(box.windowTitle()) - grid->contentsMargins().left() - grid->contentsMargins().right();
    grid->addItem(new QSpacerItem(std::max(width, 0), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void fitTitle(QInputDialog& dialog) {
    // The dialog's layout sets its minimum size from its contents: the prompt is made as wide as
    // the title needs.
    if (auto* label = dialog.findChild<QLabel*>()) {
        const QMargins m =
            dialog.contentsMargins() + (dialog.layout() ? dialog.layout()->contentsMargins() : QMargins());
        label->setMinimumWidth(
            std::max(label->minimumWidth(), titleWidth(dialog.windowTitle()) - m.left() - m.right()));
    }
    fitTitle(static_cast<QDialog&>(dialog));
}

void fitColumns(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    for (auto* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setMinimumSectionSize(QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("00000000")));
    }
    const QFontMetrics metrics(dialog.font());
    QSize wanted(metrics.horizontalAdvance(QLatin1Char('0')) * 110, metrics.height() * 30);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize() * 9 / 10;
        wanted = wanted.boundedTo(room);
    }
    dialog.resize(wanted.expandedTo(dialog.minimumSizeHint()));
    fitTitle(static_cast<QDialog&>(dialog));
}

} // namespace vexor::gui
