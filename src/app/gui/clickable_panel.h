// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sunken panel with a caption that reports left clicks (the device panel, the supply
// limit panels and their indicators, the serialization indicator).

#include <QLabel>

namespace vexor::gui {

class ClickablePanel : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePanel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace vexor::gui
