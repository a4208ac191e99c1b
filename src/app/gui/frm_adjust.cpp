// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/frm_adjust.h"

#include "app/gui/title_width.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vexor::gui {

namespace {

// How often a signal is looked for while the dialog is open.
constexpr int SignalPollMs = 20;

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

frmAdjust::frmAdjust(hardware::AdjustDialog& logic, std::function<void()> levelClick, QWidget* parent,
                     std::function<bool()> interrupted)
    : QDialog(parent), logic_(logic), levelClick_(std::move(levelClick)), interrupted_(std::move(interrupted)),
      lblLevel_(new QLabel(this)), lblStatus_(new QLabel(this)), cmdOK_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmAdjust"));
    setWindowTitle(QStringLiteral("Vexor Adjust"));
    fitTitle(*this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setHorizontalSpacing(12);

    int row = 0;
    for (const auto line : hardware::AdjustLines) {
        const QString caption = Text(hardware::AdjustCaption(line));
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("cmd") + caption);
        auto* indicator = new QProgressBar(this);
        indicator->setObjectName(QStringLiteral("led") + caption);
        indicator->setRange(0, 100);
        indicator->setTextVisible(false);
        indicator->setFixedSize(60, 18);
        indicators_[static_cast<std::size_t>(row)] = indicator;
        connect(button, &QPushButton::clicked, this, [this, line] {
            logic_.toggle(line);
            render();
        });
        layout->addWidget(button, row, 0);
        layout->addWidget(indicator, row, 1);
        ++row;
    }

    // "VDD Variable": the supply moved to the level beside it (a level typed in is applied at
    // once; this puts the supply back there after anything else moved it), and said so.
    auto* variable = new QPushButton(QStringLiteral("Set VDD to Level"), this);
    variable->setObjectName(QStringLiteral("cmdVariable"));
    variable->setToolTip(QStringLiteral("Move the supply to the level shown beside the button"));
    connect(variable, &QPushButton::clicked, this, [this] {
        const bool applied = logic_.vddVariable() == hardware::VddLevelResult::Applied;
        lblStatus_->setText(
            applied ? QStringLiteral("Supply level set to %1 V").arg(lblLevel_->text())
                    : QStringLiteral("The level %1 V is outside the supply's range").arg(lblLevel_->text()));
    });
    lblLevel_->setObjectName(QStringLiteral("lblLevel"));
    lblLevel_->setFrameShape(QFrame::Panel);
    lblLevel_->setFrameShadow(QFrame::Sunken);
    lblLevel_->setAlignment(Qt::AlignCenter);
    lblLevel_->setCursor(Qt::PointingHandCursor);
    lblLevel_->setToolTip(QStringLiteral("Click to enter the level"));
    lblLevel_->installEventFilter(this);
    layout->addWidget(variable, row, 0);
    layout->addWidget(lblLevel_, row, 1);
    ++row;

    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setMinimumWidth(230);
    layout->addWidget(lblStatus_, row++, 0, 1, 2);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setAutoDefault(false);
    // OK acts on the mouse button's release (the Shift state at that moment), and on the
    // keyboard's activation of the button.
    connect(cmdOK_, &QPushButton::clicked, this, &frmAdjust::okReleased);
    layout->addWidget(cmdOK_, row, 0, 1, 2, Qt::AlignHCenter);

    if (interrupted_) {
        auto* poll = new QTimer(this);
        poll->setInterval(SignalPollMs);
        connect(poll, &QTimer::timeout, this, &frmAdjust::closeIfInterrupted);
        poll->start();
    }

    render();
    setFixedSize(sizeHint());
}

void frmAdjust::closeIfInterrupted() {
    // During the line test OK's own handler is running: it stops the test and closes.
    if (!interrupted_() || closing_) return;
    reject();
}

void frmAdjust::render() {
    for (const auto line : hardware::AdjustLines)
        indicators_[static_cast<std::size_t>(line)]->setValue(logic_.indicatorFull(line) ? 100 : 0);
    lblLevel_->setText(QString::fromStdString(logic_.level()));
    lblStatus_->setText(QString::fromStdString(logic_.status()));
}

void frmAdjust::okReleased() {
    if (closing_) return;
    closing_ = true;
    setEnabled(false);
    const bool shiftAlone = QGuiApplication::queryKeyboardModifiers() == Qt::ShiftModifier;
    logic_.ok(shiftAlone, interrupted_);
    render();
    QDialog::accept();
}

void frmAdjust::reject() {
    if (closing_) return;
    closing_ = true;
    logic_.close();
    render();
    QDialog::reject();
}

bool frmAdjust::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblLevel_ && event->type() == QEvent::MouseButtonRelease && isEnabled()) {
        levelClick_();
        render();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vexor::gui
