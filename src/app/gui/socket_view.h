// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The socket picture Image1: how the chip of the selected device sits in the programmer's
// 40-pin ZIF socket. The pictures are SVG drawings among the program's resources.

#include "session/window_model.h"

#include <QWidget>

class QSvgRenderer;

namespace vexor::gui {

// The resource path of the picture (":/sockets/...svg").
QString socketResource(session::Socket socket);

class SocketView : public QWidget {
    Q_OBJECT
public:
    explicit SocketView(QWidget* parent = nullptr);

    void setSocket(session::Socket socket);
    session::Socket socket() const { return socket_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    session::Socket socket_ = session::Socket::Generic;
    QSvgRenderer* renderer_;
};

} // namespace vexor::gui
