// SPDX-License-Identifier: GPL-3.0-or-later
// The serialization dialog: its panels and displays, a click on a panel or on its display
// asking for the value, the random box, OK writing the serial file and Cancel writing nothing.

#include "app/gui/frm_sqtp.h"

#include "app/gui/clickable_panel.h"
#include "hardware/recording_port.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "support/still_clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>
#include <memory>

using namespace vexor;

class FrmSqtpTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void showsTheValuesPaddedInItsFourPanels();
    void panelsAskAndOkWritesTheFile();
    void cancelWritesNothing();

private:
    QString led(gui::frmSQTP& d, const char* name) {
        return d.findChild<gui::ClickablePanel*>(QString::fromLatin1(name))->text();
    }
    void click(gui::frmSQTP& d, const char* name) {
        QTest::mouseClick(d.findChild<gui::ClickablePanel*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    std::string serialFile() const {
        std::ifstream in(folder_->filePath(QStringLiteral("board.SQT")).toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<session::ScriptedFrontend> frontend_;
    std::unique_ptr<session::Context> context_;
};

void FrmSqtpTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    frontend_ = std::make_unique<session::ScriptedFrontend>();
    context_ = std::make_unique<session::Context>(folder_->path().toStdString(), *frontend_,
                                                  std::make_unique<hardware::RecordingPort>(),
                                                  std::make_unique<test::StillClock>());
    context_->MemoryImage.ImageFile = folder_->filePath(QStringLiteral("board.HEX")).toStdString();
}

void FrmSqtpTest::showsTheValuesPaddedInItsFourPanels() {
    context_->sqtp = {1000, 1008, 2, 1, 1};
    session::SqtpDialog logic(*context_);
    gui::frmSQTP d(logic);
    QCOMPARE(d.windowTitle(), QStringLiteral("Serialized Quick Turn Programming"));
    QCOMPARE(led(d, "ledSQTP"), QStringLiteral("000000000001000"));
    QCOMPARE(led(d, "ledStart"), QStringLiteral("01008"));
    QCOMPARE(led(d, "ledSize"), QStringLiteral("002"));
    QCOMPARE(led(d, "ledInc"), QStringLiteral("001"));
    auto* random = d.findChild<QCheckBox*>(QStringLiteral("opRand"));
    QCOMPARE(random->text(), QStringLiteral("Randon"));
    QVERIFY(random->isChecked());
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("Cancel"));
    QStringList captions;
    for (const auto* label : d.findChildren<QLabel*>()) captions << label->text();
    for (const char* text : {" SQTP", " Start Address", " Size", " Increment", "decimal", "bytes"})
        QVERIFY2(captions.contains(QString::fromLatin1(text)), text);
}

void FrmSqtpTest::panelsAskAndOkWritesTheFile() {
    session::SqtpDialog logic(*context_);
    gui::frmSQTP d(logic);
    d.show();
    frontend_->inputs = {"1000", "1008", "9", "2", "1"};
    click(d, "panelSQTP");
    click(d, "ledStart");  // the display asks as its panel does
    click(d, "panelSize"); // 9: ignored
    click(d, "ledSize");
    click(d, "panelInc");
    QCOMPARE(frontend_->prompts.size(), std::size_t(5));
    QCOMPARE(led(d, "ledSQTP"), QStringLiteral("000000000001000"));
    QCOMPARE(led(d, "ledStart"), QStringLiteral("01008"));
    QCOMPARE(led(d, "ledSize"), QStringLiteral("002"));
    QCOMPARE(led(d, "ledInc"), QStringLiteral("001"));
    d.findChild<QCheckBox*>(QStringLiteral("opRand"))->click();
    QCOMPARE(context_->sqtp.SerialRandom, std::int16_t(1));
    d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(serialFile(), std::string(" 1000 \r\n 1008 \r\n 2 \r\n 1 \r\n"));
}

void FrmSqtpTest::cancelWritesNothing() {
    session::SqtpDialog logic(*context_);
    gui::frmSQTP d(logic);
    d.show();
    frontend_->inputs = {"77"};
    click(d, "panelSQTP");
    d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(context_->sqtp.SerialNumber, 77.0);
    QCOMPARE(serialFile(), std::string());
}

QTEST_MAIN(FrmSqtpTest)
#include "frm_sqtp.moc"
