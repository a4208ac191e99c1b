// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 frame on the real window and the simulated programmer: the lists show the part's
// configuration, choosing an oscillator changes the configuration bytes shown in txtFuses and
// what Program writes into the chip.

#include "session/scripted_frontend.h"
#include "sim/chip_file.h"
#include "started_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <fstream>

namespace vexor {
namespace {

struct Started : gui::test::StartedWindow<session::ScriptedFrontend> {
    explicit Started(const QByteArray& settings)
        : StartedWindow(settings, [](session::Options& options, const QTemporaryDir& home) {
              options.simulate = true;
              options.simulateChip = "18F452";
              options.chipFile = home.filePath(QStringLiteral("chip.hex")).toStdString();
          }) {}
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    sim::ByteMap chip() {
        sim::ByteMap bytes;
        std::ifstream in(folder.filePath(QStringLiteral("chip.hex")).toStdString());
        std::string error;
        if (!sim::readIntelHex(in, bytes, error)) qWarning("%s", error.c_str());
        return bytes;
    }
};

} // namespace
} // namespace vexor

class Pic18ListsTest : public QObject {
    Q_OBJECT
private slots:
    void choosingAnOscillatorChangesTheBytesShownAndWritten();
};

void Pic18ListsTest::choosingAnOscillatorChangesTheBytesShownAndWritten() {
    vexor::Started s("LPT1\r\nPROT\r\n18F452\r\n");
    QCOMPARE(s.find<QLabel>("panelDevice")->text().trimmed(), QStringLiteral("18F452"));
    QVERIFY(!s.find<QWidget>("frame18")->isHidden());
    QCOMPARE(s.find<QLabel>("lbl18_0")->text(), QStringLiteral("Oscillator"));
    auto* oscillator = s.find<QComboBox>("cmb18_0");
    QVERIFY(oscillator->isEnabled());
    // A part fresh from the factory: the RC oscillator, every implemented bit set.
    QCOMPARE(oscillator->currentText(), QStringLiteral("RC (OSC2 as RA6)"));
    QCOMPARE(s.find<QLabel>("txtFuses")->text().trimmed(), QStringLiteral("Fuse=27 0F 0F 01 85 0F C0 0F E0 0F 40"));

    const int hs = oscillator->findText(QStringLiteral("HS"));
    QVERIFY(hs >= 0);
    oscillator->setCurrentIndex(hs);
    emit oscillator->activated(hs);
    QCOMPARE(s.find<QLabel>("txtFuses")->text().trimmed(), QStringLiteral("Fuse=22 0F 0F 01 85 0F C0 0F E0 0F 40"));
    QCOMPARE(oscillator->currentText(), QStringLiteral("HS"));

    QTest::mouseClick(s.find<QPushButton>("cmdWrite"), Qt::LeftButton);
    QTRY_COMPARE(QString::fromStdString(s.application->window().Statusbar.caption), QStringLiteral("Operation OK"));
    const auto chip = s.chip();
    QVERIFY(chip.count(0x300001) == 1);
    QCOMPARE(int(chip.at(0x300001)), 0x22);
    QCOMPARE(int(chip.at(0x300000 + 6)), 0x85); // the other bytes as they were
}

QTEST_MAIN(Pic18ListsTest)
#include "pic18_lists.moc"
