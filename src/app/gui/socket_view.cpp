#include "app/gui/socket_view.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vexor::gui {

QString socketResource(model::Socket socket) {
    switch (socket) {
    case model::Socket::Pin8:
        return QStringLiteral(":/sockets/socket_8.svg");
    case model::Socket::Pin14:
        return QStringLiteral(":/sockets/socket_14.svg");
    case model::Socket::Pin18:
        return QStringLiteral(":/sockets/socket_18.svg");
    case model::Socket::Pin28:
        return QStringLiteral(":/sockets/socket_28.svg");
    case model::Socket::Pin40:
        return QStringLiteral(":/sockets/socket_40.svg");
    case model::Socket::Pic14000:
        return QStringLiteral(":/sockets/socket_14000.svg");
    case model::Socket::Eeprom:
        return QStringLiteral(":/sockets/socket_eeprom.svg");
    case model::Socket::Generic:
        break;
    }
    return QStringLiteral(":/sockets/socket_generic.svg");
}

SocketView::SocketView(QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(socketResource(model::Socket::Generic), this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SocketView::setSocket(model::Socket socket) {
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
