// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/frm_sqtp.h"

#include "app/gui/clickable_panel.h"
#include "app/gui/fixed_font.h"
#include "app/gui/title_width.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexor::gui {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A display: cyan digits on black, as the main window's indicators.
void makeDisplay(ClickablePanel* led) {
    led->setFont(listFont());
    led->setAutoFillBackground(true);
    led->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    led->setMinimumWidth(QFontMetrics(led->font()).horizontalAdvance(QStringLiteral("0000000000000000")));
    QPalette palette = led->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, QColor(0, 255, 255));
        palette.setColor(group, QPalette::Window, Qt::black);
    }
    led->setPalette(palette);
}

} // namespace

frmSQTP::frmSQTP(session::SqtpDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("frmSQTP"));
    setWindowTitle(QString::fromLatin1(session::SqtpCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    ledSQTP_ = addPanel("panelSQTP", "ledSQTP", " SQTP", "", [](session::SqtpDialog& d) { d.panelSQTP_Click(); });
    ledStart_ = addPanel("panelStart", "ledStart", " Start Address", "decimal",
                         [](session::SqtpDialog& d) { d.panelStart_Click(); });
    ledSize_ = addPanel("panelSize", "ledSize", " Size", "bytes", [](session::SqtpDialog& d) { d.panelSize_Click(); });
    ledInc_ =
        addPanel("panelInc", "ledInc", " Increment", "decimal", [](session::SqtpDialog& d) { d.panelInc_Click(); });

    opRand_ = new QCheckBox(QStringLiteral("Randon"), this);
    opRand_->setObjectName(QStringLiteral("opRand"));
    connect(opRand_, &QCheckBox::clicked, this, [this](bool checked) { dialog_.opRand_Click(checked); });
    layout->addWidget(opRand_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (dialog_.cmdOK_Click()) accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    showValues();
    fitTitle(*this);
}

ClickablePanel* frmSQTP::addPanel(const char* panelName, const char* ledName, const char* caption, const char* unit,
                                  std::function<void(session::SqtpDialog&)> click) {
    auto* panel = new ClickablePanel(this);
    panel->setObjectName(QString::fromLatin1(panelName));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSizeConstraint(QLayout::SetMinimumSize); // a label's own size knows nothing of its row
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QStringLiteral(" Start Address  ")));
    label->setAttribute(Qt::WA_TransparentForMouseEvents); // a click on the caption is the panel's
    row->addWidget(label);
    auto* led = new ClickablePanel(panel);
    led->setObjectName(QString::fromLatin1(ledName));
    makeDisplay(led);
    row->addWidget(led, 1);
    auto* units = new QLabel(QString::fromLatin1(unit), panel);
    units->setMinimumWidth(QFontMetrics(units->font()).horizontalAdvance(QStringLiteral("decimal ")));
    units->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(units);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);

    const auto run = [this, click] {
        click(dialog_);
        showValues();
    };
    connect(panel, &ClickablePanel::clicked, this, run);
    connect(led, &ClickablePanel::clicked, this, run);
    return led;
}

void frmSQTP::showValues() {
    ledSQTP_->setText(q(dialog_.ledSQTPText()));
    ledStart_->setText(q(dialog_.ledStartText()));
    ledSize_->setText(q(dialog_.ledSizeText()));
    ledInc_->setText(q(dialog_.ledIncText()));
    opRand_->setChecked(dialog_.opRandChecked());
}

} // namespace vexor::gui
