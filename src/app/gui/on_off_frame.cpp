// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/on_off_frame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace vexor::gui {

OnOffFrame::OnOffFrame(const QString& frameName, const QString& onName, const QString& offName, QWidget* parent)
    : QFrame(parent), label_(new QLabel(this)), on_(new QRadioButton(this)), off_(new QRadioButton(this)) {
    setObjectName(frameName);
    on_->setObjectName(onName);
    off_->setObjectName(offName);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* group = new QButtonGroup(this);
    group->addButton(on_);
    group->addButton(off_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(6);
    label_->setMinimumWidth(64);
    layout->addWidget(label_);
    layout->addWidget(on_);
    layout->addWidget(off_);
    layout->addStretch(1);
}

} // namespace vexor::gui
