// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One on/off option of the fuse panel: a small frame with the option's label and its two
// option buttons ("ON"/"OFF", or "EXT"/"INT" for the reset option).

#include <QFrame>

class QLabel;
class QRadioButton;

namespace vexor::gui {

class OnOffFrame : public QFrame {
    Q_OBJECT
public:
    OnOffFrame(const QString& frameName, const QString& onName, const QString& offName, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    QRadioButton* onButton() const { return on_; }
    QRadioButton* offButton() const { return off_; }

private:
    QLabel* label_;
    QRadioButton* on_;
    QRadioButton* off_;
};

} // namespace vexor::gui
