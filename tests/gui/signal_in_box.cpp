// SPDX-License-Identifier: GPL-3.0-or-later
// A signal while a device operation waits for an answer in a message box: the box closes by
// itself, the lines are off and the program ends through the window's normal end with 128 + N.

#include "app/gui/qt_frontend.h"
#include "gui/started_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>

namespace {

using namespace vexor;

constexpr std::uint8_t Switches = hardware::VddLine | hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;

} // namespace

class SignalInBoxTest : public QObject {
    Q_OBJECT
private slots:
    void theQuestionBeforeProgrammingClosesAndTheProgramEnds();
};

void SignalInBoxTest::theQuestionBeforeProgrammingClosesAndTheProgramEnds() {
    // A part that cannot be erased, code protection ticked: Program asks before it starts.
    gui::test::StartedWindow<gui::QtFrontend> w("LPT1\r\nPROT\r\n12C508\r\n");
    auto& context = w.application->context();
    w.frontend.setInterruptCheck([&context] {
        if (const auto& check = context.checkInterrupt) check();
    });
    QCOMPARE(context.DeviceRecord.CpWarning, std::int16_t{1});
    context.window.CP0.on.checked = true;

    bool asked = false;
    std::function<void()> once;
    once = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return QTimer::singleShot(5, once);
        asked = true;
        std::raise(SIGTERM); // and no answer
    };
    QTimer::singleShot(0, once);
    w.window->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();

    QVERIFY(asked);
    QCOMPARE(w.window->endStatus().value_or(-1), 128 + SIGTERM);
    QVERIFY((context.lines.PortLatch() & Switches) == Switches);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(SignalInBoxTest)
#include "signal_in_box.moc"
