// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: program title, the platform, version, copyright and licence, and an OK
// button. Shown without waiting as the
// splash screen during start-up, and modally from Help > About.

#include <QDialog>

class QPushButton;

namespace vexor::gui {

class frmAdd2 : public QDialog {
    Q_OBJECT
public:
    explicit frmAdd2(QWidget* parent = nullptr);

    // "Version " and the major, minor and revision numbers, for example "Version 2.1.0".
    static QString versionText();
    // The copyright line and the licence (GPL version 3 or later).
    static QString licenceText();

private:
    QPushButton* cmdOK_;
};

} // namespace vexor::gui
