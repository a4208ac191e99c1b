// The "Vexor Adjust" window over its logic: a toggle fills its indicator and shows its message,
// the level label asks and shows the level, and every way out (OK, Escape, the close box)
// leaves every line off.

#include "app/gui/frm_adjust.h"
#include "hardware/recording_port.h"
#include "support/step_clock.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

using namespace vexor;

constexpr std::uint8_t Switches = hardware::VddLine | hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;

struct Bench {
    test::StepClock clock;
    hardware::RecordingPort port;
    hardware::Lines lines{port, clock};
    hardware::AdjustDialog logic{lines};
    int levelClicks = 0;
    gui::frmAdjust dialog{logic, [this] {
                              ++levelClicks;
                              (void)logic.enterLevel("7");
                          }};
    template <class T> T* find(const char* name) { return dialog.findChild<T*>(QString::fromLatin1(name)); }
    bool allOff() const { return (lines.PortLatch() & Switches) == Switches; }
};

} // namespace

class AdjustDialogTest : public QObject {
    Q_OBJECT
private slots:
    void togglesFillTheirIndicators();
    void levelLabelAsks();
    void everyWayOutSwitchesOff_data();
    void everyWayOutSwitchesOff();
};

void AdjustDialogTest::togglesFillTheirIndicators() {
    Bench b;
    QCOMPARE(b.dialog.windowTitle(), QStringLiteral("Vexor Adjust"));
    QCOMPARE(b.find<QLabel>("lblLevel")->text(), QStringLiteral("5.0"));
    QTest::mouseClick(b.find<QPushButton>("cmdVPP2"), Qt::LeftButton);
    QCOMPARE(b.find<QProgressBar>("ledVPP2")->value(), 100);
    QCOMPARE(b.find<QProgressBar>("ledVDD")->value(), 0);
    QCOMPARE(b.find<QLabel>("lblStatus")->text(), QStringLiteral("Check for 13V on Textool pin 1"));
    QVERIFY((b.lines.PortLatch() & hardware::Vpp2Line) == 0);
    QTest::mouseClick(b.find<QPushButton>("cmdVPP2"), Qt::LeftButton);
    QCOMPARE(b.find<QProgressBar>("ledVPP2")->value(), 0);
    QCOMPARE(b.find<QLabel>("lblStatus")->text(), QString());
    QVERIFY(b.allOff());
}

void AdjustDialogTest::levelLabelAsks() {
    Bench b;
    QTest::mouseClick(b.find<QLabel>("lblLevel"), Qt::LeftButton);
    QCOMPARE(b.levelClicks, 1);
    QCOMPARE(b.find<QLabel>("lblLevel")->text(), QStringLiteral("7.0"));
    QCOMPARE(b.lines.VddStep(), std::uint16_t{179});
}

void AdjustDialogTest::everyWayOutSwitchesOff_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void AdjustDialogTest::everyWayOutSwitchesOff() {
    QFETCH(int, way);
    Bench b;
    b.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.dialog));
    for (const char* name : {"cmdVDD", "cmdVPP1", "cmdVPP3"})
        QTest::mouseClick(b.find<QPushButton>(name), Qt::LeftButton);
    QVERIFY((b.lines.PortLatch() & Switches) == hardware::Vpp2Line);
    if (way == 0) QTest::mouseClick(b.find<QPushButton>("cmdOK"), Qt::LeftButton);
    if (way == 1) QTest::keyClick(&b.dialog, Qt::Key_Escape);
    if (way == 2) b.dialog.close();
    QVERIFY(b.allOff());
    QVERIFY(!b.dialog.isVisible());
    QCOMPARE(b.dialog.result(), way == 0 ? int{QDialog::Accepted} : int{QDialog::Rejected});
}

QTEST_MAIN(AdjustDialogTest)
#include "adjust_dialog.moc"
