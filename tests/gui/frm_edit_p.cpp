// SPDX-License-Identifier: GPL-3.0-or-later
// The word editor dialog: it sees "+", "-" and Enter before its boxes, its buttons and modes,
// and the close box that stores nothing.

#include "app/gui/frm_edit_p.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace vexor;

class FrmEditPTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensWithItsCaptionControlsAndHexText();
    void plusAndMinusAreTheDialogsKeys();
    void enterStoresAndMovesOn();
    void decimalModeAndOk();
    void refusedAddressStoresNothingAndKeepsTheDialog();
    void refusedTextStoresNothing_data();
    void refusedTextStoresNothing();
    void closeBoxStoresNothing();

private:
    QLineEdit* box(gui::frmEditP& d, const char* name) { return d.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void showActive(gui::frmEditP& d) {
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
    }
    std::unique_ptr<image::MemoryImage> image_;
};

void FrmEditPTest::init() {
    image_ = std::make_unique<image::MemoryImage>();
    image_->ProgramWords.fill(0x3FFF);
    image_->DataBytes.fill(0xFF);
}

void FrmEditPTest::opensWithItsCaptionControlsAndHexText() {
    image::MemoryEditor program(*image_, true, 0x12, 0x3FF, 0x3FFF);
    gui::frmEditP p(program);
    QCOMPARE(p.windowTitle(), QStringLiteral("Edit Program Memory"));
    QCOMPARE(box(p, "txtAddress")->text(), QStringLiteral("0012"));
    QCOMPARE(box(p, "txtData")->text(), QStringLiteral("3FFF"));
    QVERIFY(p.findChild<QRadioButton*>(QStringLiteral("opHexa"))->isChecked());
    QCOMPARE(p.findChild<QRadioButton*>(QStringLiteral("opDec"))->text(), QStringLiteral("Decimal"));
    QCOMPARE(p.findChild<QPushButton*>(QStringLiteral("cmdPlus"))->text(), QStringLiteral("Increment address"));
    QCOMPARE(p.findChild<QPushButton*>(QStringLiteral("cmdMinus"))->text(), QStringLiteral("Decrement Address"));
    QCOMPARE(p.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));

    image::MemoryEditor data(*image_, false, 5, 0x7F, 0xFF);
    gui::frmEditP d(data);
    QCOMPARE(d.windowTitle(), QStringLiteral("Edit Data Memory"));
    QCOMPARE(box(d, "txtAddress")->text(), QStringLiteral("05"));
}

void FrmEditPTest::plusAndMinusAreTheDialogsKeys() {
    image_->ProgramWords[0x3FF] = 0x42;
    image::MemoryEditor editor(*image_, true, 0x3FE, 0x3FF, 0x3FFF);
    gui::frmEditP d(editor);
    showActive(d);
    QLineEdit* address = box(d, "txtAddress");
    QLineEdit* data = box(d, "txtData");
    auto* hexa = d.findChild<QRadioButton*>(QStringLiteral("opHexa"));
    QTest::keyClick(address, Qt::Key_Plus);
    QTest::keyClick(hexa, Qt::Key_Plus); // stays at the last address
    QCOMPARE(address->text(), QStringLiteral("03FF"));
    QCOMPARE(data->text(), QStringLiteral("0042"));
    QCOMPARE(data->selectedText(), QStringLiteral("0042"));
    QTest::keyClick(address, Qt::Key_Minus);
    QCOMPARE(address->text(), QStringLiteral("03FE"));
    QCOMPARE(data->text(), QStringLiteral("3FFF")); // no "-" typed into the box
    QCOMPARE(image_->ProgramWords[0x3FE], 0x3FFF);

    // In the value box the signs are the value's: "-1" typed on word 3FE moves nothing, and
    // its Enter stores nothing anywhere.
    std::vector<std::string> told;
    image::MemoryEditor typed(*image_, true, 3, 0x3FF, 0x3FFF);
    gui::frmEditP t(typed, nullptr, [&told](const std::string& text) { told.push_back(text); });
    showActive(t);
    QLineEdit* value = box(t, "txtData");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("-1"));
    QCOMPARE(value->text(), QStringLiteral("-1"));
    QCOMPARE(box(t, "txtAddress")->text(), QStringLiteral("0003"));
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(image_->ProgramWords[2], 0x3FFF);
    QCOMPARE(image_->ProgramWords[3], 0x3FFF);

    image::MemoryEditor first(*image_, true, 0, 0x3FF, 0x3FFF);
    gui::frmEditP low(first);
    low.findChild<QPushButton*>(QStringLiteral("cmdMinus"))->click();
    QCOMPARE(first.EditAddress(), 0);
    low.findChild<QPushButton*>(QStringLiteral("cmdPlus"))->click();
    QCOMPARE(box(low, "txtAddress")->text(), QStringLiteral("0001"));
}

void FrmEditPTest::enterStoresAndMovesOn() {
    image::MemoryEditor editor(*image_, true, 0, 0x3FF, 0xFFFF);
    gui::frmEditP d(editor);
    showActive(d);
    QLineEdit* data = box(d, "txtData");
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, QStringLiteral("ffff"));
    QTest::keyClick(data, Qt::Key_Return);
    QCOMPARE(image_->ProgramWords[0], 65535);
    QCOMPARE(data->text(), QStringLiteral("FFFF"));
    QVERIFY(QApplication::focusWidget() != data);
    QVERIFY(d.isVisible());

    // A focused button takes Enter as its click: "Increment address" steps, OK stores and closes.
    auto* plus = d.findChild<QPushButton*>(QStringLiteral("cmdPlus"));
    plus->setFocus();
    QTest::keyClick(plus, Qt::Key_Return);
    QCOMPARE(editor.EditAddress(), 1);
    QVERIFY(d.isVisible());
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Enter);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
}

void FrmEditPTest::decimalModeAndOk() {
    image::MemoryEditor editor(*image_, true, 0x10, 0x3FF, 0x3FFF);
    gui::frmEditP d(editor);
    showActive(d);
    d.findChild<QRadioButton*>(QStringLiteral("opDec"))->click();
    QCOMPARE(box(d, "txtAddress")->text(), QStringLiteral("16"));
    QCOMPARE(box(d, "txtData")->text(), QStringLiteral("16383"));
    box(d, "txtData")->setText(QStringLiteral("100"));
    d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(image_->ProgramWords[0x10], 0x64);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
}

void FrmEditPTest::refusedAddressStoresNothingAndKeepsTheDialog() {
    std::vector<std::string> told;
    image::MemoryEditor editor(*image_, false, 0, 0x7F, 0xFF);
    gui::frmEditP d(editor, nullptr, [&told](const std::string& text) { told.push_back(text); });
    showActive(d);
    box(d, "txtAddress")->setText(QStringLiteral("80"));
    box(d, "txtData")->setText(QStringLiteral("12"));
    d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(told.size(), std::size_t(1));
    QVERIFY(told[0].find("7Fh") != std::string::npos);
    QVERIFY(d.isVisible());
    QCOMPARE(image_->DataBytes[0x80], std::int16_t(0xFF));
    QCOMPARE(image_->DataBytes[0], std::int16_t(0xFF));
}

// Typed text that the cell cannot hold, each followed by Enter: told, nothing stored, and the
// keyboard stays in the data box.
void FrmEditPTest::refusedTextStoresNothing_data() {
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("typed");
    QTest::newRow("not hexadecimal") << true << QStringLiteral("zz");
    QTest::newRow("wider than the core") << true << QStringLiteral("4000");
    QTest::newRow("wider than a byte") << false << QStringLiteral("1FF");
}

void FrmEditPTest::refusedTextStoresNothing() {
    QFETCH(bool, program);
    QFETCH(QString, typed);
    std::vector<std::string> told;
    image::MemoryEditor editor(*image_, program, 2, program ? 0x3FF : 0x7F, program ? 0x3FFF : 0xFF);
    gui::frmEditP d(editor, nullptr, [&told](const std::string& text) { told.push_back(text); });
    showActive(d);
    QLineEdit* data = box(d, "txtData");
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, typed);
    QTest::keyClick(data, Qt::Key_Return);
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(image_->ProgramWords[2], 0x3FFF);
    QCOMPARE(image_->DataBytes[2], std::int16_t(0xFF));
    QVERIFY(!editor.changedImage());
    QCOMPARE(QApplication::focusWidget(), data);
}

void FrmEditPTest::closeBoxStoresNothing() {
    image::MemoryEditor editor(*image_, true, 3, 0x3FF, 0x3FFF);
    gui::frmEditP d(editor);
    showActive(d);
    box(d, "txtData")->setText(QStringLiteral("1234"));
    d.close();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(image_->ProgramWords[3], 0x3FFF);
}

QTEST_MAIN(FrmEditPTest)
#include "frm_edit_p.moc"
