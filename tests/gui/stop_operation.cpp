// Stop on the real window: a 16F877 on the simulated programmer, programmed with a whole
// program; in the middle of the writing the Stop button (or Escape) is pressed while the window
// processes its events. The operation ends at its next word, the part is switched off, the
// status line says so, the part holds only what was written before the stop, and the window is
// ready for the next command.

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
    Started()
        : StartedWindow(QByteArrayLiteral("LPT1\r\nPROT\r\n16F877\r\n"),
                        [](session::Options& o, const QTemporaryDir&) { o.simulate = true; }) {}
    session::Context& context() { return application->context(); }
    sim::SimulatedPort& board() { return static_cast<app::SimulatedBoard&>(context().port()).board(); }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
};

// The word the test program holds at address a.
std::int32_t Word(std::size_t a) {
    return static_cast<std::int32_t>((a * 7 + 1) & 0x3FFF);
}

} // namespace

class StopOperationTest : public QObject {
    Q_OBJECT
private slots:
    void stopInTheMiddleOfAProgram_data();
    void stopInTheMiddleOfAProgram();
};

void StopOperationTest::stopInTheMiddleOfAProgram_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Stop button") << false;
    QTest::newRow("Escape") << true;
}

void StopOperationTest::stopInTheMiddleOfAProgram() {
    QFETCH(bool, escape);
    Started s;
    auto& image = s.context().MemoryImage;
    QCOMPARE(s.context().DeviceRecord.LastProgramAddress, 0x1FFFu);
    for (std::size_t a = 0; a <= 0x1FFF; ++a) image.ProgramWords[a] = Word(a);
    image.ImageFile.clear();
    const std::int32_t before = image.ProgramWords[0x100];

    auto* stop = s.find<QPushButton>("cmdStop");
    QVERIFY(!stop->isEnabled());
    bool pressed = false;
    int percentAtStop = -1;
    s.frontend.whileRunning = [&] {
        s.window->render();
        const auto& w = s.context().window;
        if (pressed || w.txtStatus.caption != "Writing data..." || w.Barra.percent < 30) return;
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
    const auto word = [&chip](std::uint32_t a) {
        const auto low = chip.find(2 * a), high = chip.find(2 * a + 1);
        return low == chip.end() || high == chip.end() ? -1 : (low->second | high->second << 8);
    };
    QCOMPARE(word(0), Word(0));
    QVERIFY(word(0x1FFF) != Word(0x1FFF));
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
