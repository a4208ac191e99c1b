// SPDX-License-Identifier: GPL-3.0-or-later
// Stop on the real window: a 16F877 (and a 24C256) on the simulated programmer, programmed with
// a whole image; in the middle of the writing the Stop button (or Escape) is pressed while the
// window processes its events. The operation ends at its next word (or page), the part is
// switched off, the status line says so, the part holds only what was written before the stop,
// and the window is ready for the next command with its buffer as it was.

#include "started_window.h"

#include "app/simulated_board.h"
#include "operations/device_operation.h"
#include "session/scripted_frontend.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vexor;

namespace {

// The scripted answers, and a hook run each time the operation lets the window catch up.
struct PacedFrontend : session::ScriptedFrontend {
    std::function<void()> whileRunning;
    void processEvents() override {
        ScriptedFrontend::processEvents();
        if (whileRunning) whileRunning();
    }
};

struct Started : gui::test::StartedWindow<PacedFrontend> {
    explicit Started(const QByteArray& device)
        : StartedWindow("LPT1\r\nPROT\r\n" + device + "\r\n",
                        [](session::Options& o, const QTemporaryDir&) { o.simulate = true; }) {}
    session::Context& context() { return application->context(); }
    sim::SimulatedPort& board() { return static_cast<app::SimulatedBoard&>(context().port()).board(); }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
};

// The word (or byte) the test image holds at address a.
std::int32_t Word(std::size_t a, std::int32_t mask) {
    return static_cast<std::int32_t>((a * 7 + 1) & mask);
}

} // namespace

class StopOperationTest : public QObject {
    Q_OBJECT
private slots:
    void stopInTheMiddleOfAProgram_data();
    void stopInTheMiddleOfAProgram();
};

void StopOperationTest::stopInTheMiddleOfAProgram_data() {
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("writing");
    QTest::addColumn<bool>("escape");
    QTest::newRow("16F877, Stop button") << QByteArray("16F877") << QStringLiteral("Writing data...") << false;
    QTest::newRow("16F877, Escape") << QByteArray("16F877") << QStringLiteral("Writing data...") << true;
    QTest::newRow("24C256, Stop button") << QByteArray("24C256") << QStringLiteral("Writing EE data...") << false;
}

void StopOperationTest::stopInTheMiddleOfAProgram() {
    QFETCH(QByteArray, device);
    QFETCH(QString, writing);
    QFETCH(bool, escape);
    Started s(device);
    auto& image = s.context().MemoryImage;
    const bool eeprom = device.startsWith("24");
    const std::uint32_t last = s.context().DeviceRecord.LastProgramAddress;
    QCOMPARE(last, eeprom ? 0x7FFFu : 0x1FFFu);
    const std::int32_t mask = eeprom ? 0xFF : 0x3FFF;
    for (std::size_t a = 0; a <= last; ++a) image.ProgramWords[a] = Word(a, mask);
    image.ImageFile.clear();
    const std::int32_t before = image.ProgramWords[0x100];

    auto* stop = s.find<QPushButton>("cmdStop");
    QVERIFY(!stop->isEnabled());
    bool pressed = false;
    int percentAtStop = -1;
    s.frontend.whileRunning = [&] {
        s.window->render();
        const auto& w = s.context().window;
        if (pressed || QString::fromStdString(w.txtStatus.caption) != writing || w.Barra.percent < 30) return;
        pressed = true;
        percentAtStop = w.Barra.percent;
        QVERIFY(stop->isEnabled());
        if (escape)
            QTest::keyClick(s.window.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(stop, Qt::LeftButton);
        // Pressed once, Stop waits for the operation to take it.
        QVERIFY(!stop->isEnabled());
    };
    s.find<QPushButton>("cmdWrite")->click();
    s.frontend.whileRunning = nullptr;

    QVERIFY(pressed);
    QCOMPARE(QString::fromStdString(s.context().window.Statusbar.caption), QStringLiteral("Operation stopped"));
    // Supply and programming voltages off, on the board and in the lines' latch.
    QVERIFY(!s.board().vddOn() && !s.board().vpp1On() && !s.board().vpp2On() && !s.board().vpp3On());
    QVERIFY(!operations::DevicePowered(s.context().lines));
    // The part holds the words before the stop, not those after it.
    const sim::ByteMap chip = s.board().chip()->exportMemory();
    const auto word = [&chip, eeprom](std::uint32_t a) {
        if (eeprom) return chip.count(a) != 0 ? int(chip.at(a)) : -1;
        const auto low = chip.find(2 * a), high = chip.find(2 * a + 1);
        return low == chip.end() || high == chip.end() ? -1 : (low->second | high->second << 8);
    };
    QCOMPARE(word(0), Word(0, mask));
    QVERIFY(word(last) != Word(last, mask));
    QVERIFY(percentAtStop < 100);
    // The window is ready again: no progress shown, the commands back, Stop disabled, and the
    // buffer as it was.
    QVERIFY(!s.context().window.operationRunning);
    QVERIFY(!s.find<QWidget>("Barra")->isVisible());
    QVERIFY(s.find<QPushButton>("cmdWrite")->isEnabled());
    QVERIFY(!stop->isEnabled());
    QCOMPARE(image.ProgramWords[0x100], before);
    QCOMPARE(s.find<QLabel>("Statusbar")->toolTip(), QStringLiteral("Operation stopped"));
}

QTEST_MAIN(StopOperationTest)
#include "stop_operation.moc"
