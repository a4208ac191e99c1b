// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icon lives in a static library; its resource must be named once.
static void initProgramIcon() {
    Q_INIT_RESOURCE(program_icon);
}

namespace vexor::gui {

QIcon ProgramIcon() {
    initProgramIcon();
    QIcon drawn;
    QSvgRenderer svg(QStringLiteral(":/icons/vexor.svg"));
    if (svg.isValid()) {
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            svg.render(&painter);
            painter.end();
            drawn.addPixmap(pixmap);
        }
    }
    return QIcon::fromTheme(QStringLiteral("vexor"), drawn);
}

} // namespace vexor::gui
