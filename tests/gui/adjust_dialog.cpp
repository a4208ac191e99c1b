// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vexor Adjust" window over its logic: a toggle fills its indicator and shows its message,
// the level label asks and shows the level, and every way out (OK, Escape, the close box)
// leaves every line off. Opened by the main window's Test button: OK switches off once, and a
// SIGINT or SIGTERM closes it with the lines off and ends the program with 128 + N.

#include "app/gui/frm_adjust.h"
#include "gui/started_window.h"
#include "hardware/recording_port.h"
#include "session/scripted_frontend.h"
#include "support/step_clock.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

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

// The main window on a recording port; test() clicks its Test button and, with the dialog up,
// runs act on it inside the dialog's own event loop.
struct Window : gui::test::StartedWindow<session::ScriptedFrontend> {
    hardware::RecordingPort& port() { return dynamic_cast<hardware::RecordingPort&>(application->context().port()); }
    bool allOff() { return (application->context().lines.PortLatch() & Switches) == Switches; }
    void test(std::function<void(gui::frmAdjust&)> act) {
        bool acted = false;
        std::function<void()> once;
        once = [&] {
            auto* dialog = qobject_cast<gui::frmAdjust*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return QTimer::singleShot(5, once);
            acted = true;
            act(*dialog);
        };
        QTimer::singleShot(0, once);
        window->findChild<QPushButton*>(QStringLiteral("cmdAjuste"))->click();
        QVERIFY(acted);
    }
};

void Click(gui::frmAdjust& dialog, const char* name) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

} // namespace

class AdjustDialogTest : public QObject {
    Q_OBJECT
private slots:
    void togglesFillTheirIndicators();
    void levelLabelAsks();
    void everyWayOutSwitchesOff_data();
    void everyWayOutSwitchesOff();
    void okOfTheTestButtonSwitchesOffOnce();
    void aSignalClosesItAndEndsTheProgramWithTheLinesOff_data();
    void aSignalClosesItAndEndsTheProgramWithTheLinesOff();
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
    QCOMPARE(b.find<QLabel>("lblStatus")->text(), QStringLiteral("Check for 0V on Textool pin 1"));
    QVERIFY(b.allOff());
}

void AdjustDialogTest::levelLabelAsks() {
    Bench b;
    QTest::mouseClick(b.find<QLabel>("lblLevel"), Qt::LeftButton);
    QCOMPARE(b.levelClicks, 1);
    QCOMPARE(b.find<QLabel>("lblLevel")->text(), QStringLiteral("7.0"));
    QCOMPARE(b.lines.VddStep(), std::uint16_t{179});
    // "Set VDD to Level" puts the supply back at the level shown, and says so.
    (void)b.lines.SetVddLevel(5.0);
    auto* set = b.find<QPushButton>("cmdVariable");
    QCOMPARE(set->text(), QStringLiteral("Set VDD to Level"));
    QTest::mouseClick(set, Qt::LeftButton);
    QCOMPARE(b.lines.VddStep(), std::uint16_t{179});
    QCOMPARE(b.find<QLabel>("lblStatus")->text(), QStringLiteral("Supply level set to 7.0 V"));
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

void AdjustDialogTest::okOfTheTestButtonSwitchesOffOnce() {
    Window w;
    w.test([&w](gui::frmAdjust& dialog) {
        Click(dialog, "cmdVDD");
        Click(dialog, "cmdVPP2");
        w.port().clear();
        Click(dialog, "cmdOK");
    });
    // The dialog's one switch-off: VPP1, VPP2, VPP3, VDD, then DATA and CLOCK low.
    const std::vector<std::uint8_t> values = w.port().values();
    QCOMPARE(values.size(), std::size_t{6});
    QCOMPARE(values[2] & (hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line),
             hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line);
    QCOMPARE(values[2] & hardware::VddLine, 0);
    QVERIFY(w.allOff());
    QVERIFY(!w.window->endStatus());
    QVERIFY(!w.application->window().operationRunning);
}

void AdjustDialogTest::aSignalClosesItAndEndsTheProgramWithTheLinesOff_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void AdjustDialogTest::aSignalClosesItAndEndsTheProgramWithTheLinesOff() {
    QFETCH(int, signal);
    Window w;
    w.test([&w, signal](gui::frmAdjust& dialog) {
        Click(dialog, "cmdVDD");
        Click(dialog, "cmdVPP1");
        w.port().clear();
        std::raise(signal);
        // Left open: the signal alone closes it.
    });
    QCOMPARE(w.window->endStatus().value_or(-1), 128 + signal);
    QVERIFY(w.allOff());
    // The programming voltage went off before the supply, and nothing was switched on again.
    std::optional<std::size_t> vppOff, vddOff;
    const std::vector<std::uint8_t> values = w.port().values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!vppOff && (values[i] & hardware::Vpp1Line) != 0) vppOff = i;
        if (!vddOff && (values[i] & hardware::VddLine) != 0) vddOff = i;
        if (vddOff) QCOMPARE(values[i] & Switches, Switches);
    }
    QVERIFY(vppOff && vddOff && *vppOff < *vddOff);
    // The end left every event loop, as the program's end does; the next case needs them back.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

QTEST_MAIN(AdjustDialogTest)
#include "adjust_dialog.moc"
