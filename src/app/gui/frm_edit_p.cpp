// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/frm_edit_p.h"

#include "app/gui/fixed_font.h"
#include "app/gui/title_width.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace vexor::gui {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

frmEditP::frmEditP(image::MemoryEditor& editor, QWidget* parent, std::function<void(const std::string&)> refuse)
    : QDialog(parent), editor_(editor), refuse_(std::move(refuse)) {
    setObjectName(QStringLiteral("frmEditP"));
    setWindowTitle(q(editor_.caption()));
    setModal(true);
    if (!refuse_) {
        refuse_ = [this](const std::string& text) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Vexor 2 error"), q(text), QMessageBox::Ok, this);
            fitTitle(box);
            box.exec();
        };
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Address"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 1);
    txtAddress_ = new QLineEdit(this);
    txtAddress_->setObjectName(QStringLiteral("txtAddress"));
    txtAddress_->setToolTip(QStringLiteral("Type the address"));
    txtData_ = new QLineEdit(this);
    txtData_->setObjectName(QStringLiteral("txtData"));
    for (QLineEdit* box : {txtAddress_, txtData_}) {
        box->setFont(listFont());
        box->setMinimumWidth(QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("0000000000")));
    }
    grid->addWidget(txtAddress_, 1, 0);
    grid->addWidget(txtData_, 1, 1);

    auto* modes = new QHBoxLayout;
    opHexa_ = new QRadioButton(QStringLiteral("Hexa"), this);
    opHexa_->setObjectName(QStringLiteral("opHexa"));
    opDec_ = new QRadioButton(QStringLiteral("Decimal"), this);
    opDec_->setObjectName(QStringLiteral("opDec"));
    auto* group = new QButtonGroup(this);
    group->addButton(opHexa_);
    group->addButton(opDec_);
    opHexa_->setChecked(true);
    modes->addWidget(opHexa_);
    modes->addWidget(opDec_);
    modes->addStretch(1);
    grid->addLayout(modes, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    cmdPlus_ = new QPushButton(QStringLiteral("Increment address"), this);
    cmdPlus_->setObjectName(QStringLiteral("cmdPlus"));
    cmdMinus_ = new QPushButton(QStringLiteral("Decrement Address"), this);
    cmdMinus_->setObjectName(QStringLiteral("cmdMinus"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    for (QPushButton* b : {cmdPlus_, cmdMinus_, cmdOK_}) {
        b->setAutoDefault(false); // Enter is the dialog's, not a button's
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdPlus_, &QPushButton::clicked, this, [this] { step(true); });
    connect(cmdMinus_, &QPushButton::clicked, this, [this] {
        if (editor_.EditAddress() > 0) step(false);
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(opHexa_, &QRadioButton::clicked, this, [this] {
        editor_.showHexa();
        showEditor();
    });
    connect(opDec_, &QRadioButton::clicked, this, [this] {
        editor_.showDecimal();
        showEditor();
    });

    // The dialog sees every key before its controls do.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtAddress_, txtData_, opHexa_, opDec_, cmdPlus_, cmdMinus_, cmdOK_})
        w->installEventFilter(this);
    showEditor();
    txtData_->setFocus();
    fitTitle(*this);
}

void frmEditP::showEditor() {
    txtAddress_->setText(q(editor_.addressText));
    txtData_->setText(q(editor_.dataText));
}

void frmEditP::takeTexts() {
    editor_.addressText = txtAddress_->text().toStdString();
    editor_.dataText = txtData_->text().toStdString();
}

void frmEditP::step(bool up) {
    if (up)
        editor_.plus();
    else
        editor_.minus();
    showEditor();
    txtData_->selectAll();
}

bool frmEditP::enter() {
    takeTexts();
    const auto result = editor_.enter();
    if (result != image::MemoryEditor::Enter::Stored) {
        refuse_(editor_.refusalText(result));
        return false;
    }
    showEditor();
    return true;
}

void frmEditP::cmdOK_Click() {
    if (enter()) accept();
}

bool frmEditP::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == txtAddress_ || watched == txtData_)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // After the click has placed the cursor.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // In the value box "+" and "-" are typed: a sign the value check then refuses.
        const bool inValue = watched == txtData_;
        if (key->text() == QLatin1String("+") && !inValue) {
            step(true);
            return true;
        }
        if (key->text() == QLatin1String("-") && !inValue) {
            step(false);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->click();
            else if (enter())
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vexor::gui
