// SPDX-License-Identifier: GPL-3.0-or-later
// The program-memory checksum beside the file name: shown for the device at start, and following
// the configuration bits as they are clicked.

#include "started_window.h"

#include "session/checksum_view.h"
#include "session/scripted_frontend.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace vexor;

namespace {

struct Started : gui::test::StartedWindow<session::ScriptedFrontend> {
    using StartedWindow::StartedWindow;
    session::Context& context() { return application->context(); }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
};

} // namespace

class ChecksumLabelTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheImageAndItsConfiguration();
};

void ChecksumLabelTest::followsTheImageAndItsConfiguration() {
    Started s; // the settings' default device, the 16F84, with a blank image
    auto* label = s.find<QLabel>("lblChecksum");
    QVERIFY(label != nullptr);
    // DS30262E Table 4-1: a blank 16F84 sums to 3BFFh.
    QCOMPARE(label->text(), QStringLiteral("Checksum 3BFFh"));
    QVERIFY(label->isVisible());

    auto* protect = s.find<QRadioButton>("CP0_ON");
    QVERIFY(protect != nullptr);
    protect->click();
    QCOMPARE(label->text(), QString::fromStdString("Checksum " + session::ChecksumText(s.context())));
    QVERIFY(label->text() != QStringLiteral("Checksum 3BFFh"));
}

QTEST_MAIN(ChecksumLabelTest)
#include "checksum_label.moc"
