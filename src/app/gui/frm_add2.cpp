// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/frm_add2.h"

#include "app/about_text.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexor::gui {

frmAdd2::frmAdd2(QWidget* parent) : QDialog(parent), cmdOK_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmAdd2"));
    setWindowTitle(QString::fromUtf8(app::AboutTitle));

    auto* title = new QLabel(QString::fromUtf8(app::AboutTitle), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* systems = new QLabel(QString::fromUtf8(app::AboutPlatformLine), this);
    systems->setObjectName(QStringLiteral("lblSystems"));
    systems->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);

    auto* licence = new QLabel(licenceText(), this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setAlignment(Qt::AlignCenter);
    licence->setTextFormat(Qt::PlainText);
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 18);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(systems);
    layout->addWidget(version);
    layout->addWidget(licence);
    layout->addSpacing(8);
    layout->addWidget(cmdOK_, 0, Qt::AlignHCenter);
    setFixedSize(sizeHint());
}

QString frmAdd2::versionText() {
    return QString::fromStdString(app::AboutVersionText());
}

QString frmAdd2::licenceText() {
    return QString::fromUtf8(app::CopyrightLine) + QLatin1Char('\n') + QString::fromUtf8(app::LicenceLines);
}

} // namespace vexor::gui
