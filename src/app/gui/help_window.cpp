// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/help_window.h"

#include "files/input_file.h"
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vexor::gui {

HelpWindow::HelpWindow(QString helpFile, QWidget* parent)
    : QDialog(parent), helpFile_(std::move(helpFile)), text_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Vexor 2 Help"));
    text_->setObjectName(QStringLiteral("txtHelp"));
    text_->setOpenExternalLinks(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(640, 560);
    reload();
}

void HelpWindow::reload() {
    // A help file is a few kilobytes of text; a folder or a device is no help file.
    constexpr std::size_t LargestHelpFile = 4u * 1024u * 1024u;
    const files::InputFile file = files::ReadInputFile(helpFile_.toStdString(), LargestHelpFile);
    if (file.status != files::InputStatus::Read) {
        text_->setPlainText(QStringLiteral("The help file %1 cannot be opened.").arg(helpFile_));
        return;
    }
    const QString content = QString::fromUtf8(file.contents.data(), static_cast<qsizetype>(file.contents.size()));
    if (content.trimmed().startsWith(QLatin1Char('<')))
        text_->setHtml(content);
    else
        text_->setPlainText(content);
}

} // namespace vexor::gui
