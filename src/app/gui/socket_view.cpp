// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/socket_view.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vexor::gui {

QString socketResource(session::Socket socket) {
    switch (socket) {
    case session::Socket::Pin8:
        return QStringLiteral(":/sockets/socket_8.svg");
    case session::Socket::Pin14:
        return QStringLiteral(":/sockets/socket_14.svg");
    case session::Socket::Pin18:
        return QStringLiteral(":/sockets/socket_18.svg");
    case session::Socket::Pin28:
        return QStringLiteral(":/sockets/socket_28.svg");
    case session::Socket::Pin40:
        return QStringLiteral(":/sockets/socket_40.svg");
    case session::Socket::Pic14000:
        return QStringLiteral(":/sockets/socket_14000.svg");
    case session::Socket::Eeprom:
        return QStringLiteral(":/sockets/socket_eeprom.svg");
    case session::Socket::Icsp:
        return QStringLiteral(":/sockets/socket_icsp.svg");
    case session::Socket::Generic:
        break;
    }
    return QStringLiteral(":/sockets/socket_generic.svg");
}

SocketView::SocketView(QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(socketResource(session::Socket::Generic), this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SocketView::setSocket(session::Socket socket) {
    if (socket == socket_) return;
    socket_ = socket;
    renderer_->load(socketResource(socket));
    update();
}

QSize SocketView::sizeHint() const {
    return renderer_->defaultSize();
}

void SocketView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QSizeF size = renderer_->defaultSize();
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF target((width() - size.width()) / 2.0, 0.0, size.width(), size.height());
    renderer_->render(&painter, target);
}

} // namespace vexor::gui
