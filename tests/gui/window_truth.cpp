// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells the user about itself: the operating mode beside the
// status line, the device list from the keyboard, the question before edits are discarded on
// the way out, and dialogs wide enough for their titles.

#include "started_window.h"

#include "app/gui/fixed_font.h"
#include "app/gui/frm_sqtp.h"
#include "app/gui/qt_frontend.h"
#include "app/gui/title_width.h"
#include "session/buffer_views.h"
#include "session/scripted_frontend.h"
#include "session/sqtp_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vexor;

namespace {

struct Started : gui::test::StartedWindow<session::ScriptedFrontend> {
    using StartedWindow::StartedWindow;
    session::Context& context() { return application->context(); }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
};

QString rowText(QListView* list, int row) {
    return list->model()->index(row, 0).data().toString().trimmed();
}

// The first row whose name starts with prefix.
int firstStarting(QListView* list, const QString& prefix) {
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (rowText(list, row).startsWith(prefix, Qt::CaseInsensitive)) return row;
    return -1;
}

} // namespace

class WindowTruthTest : public QObject {
    Q_OBJECT
private slots:
    // First: a test whose window ends the program leaves the event loops ending at once.
    void inputBoxesFitTheirTitles();
    void modeBesideTheStatusLine();
    void deviceListFromTheKeyboard();
    void editsAreNotDiscardedOnTheWayOutWithoutAYes();
    void titlesFitTheirDialogs();
    void hexViewsUseAFixedPitchFont();
};

void WindowTruthTest::modeBesideTheStatusLine() {
    Started s(QByteArrayLiteral("1\r\nPROT\r\n16F84A\r\n\r\n"));
    auto* mode = s.find<QLabel>("txtMode");
    QVERIFY(mode != nullptr);
    QCOMPARE(mode->text(), QStringLiteral("Prototype"));
    s.find<QAction>("mnuProd")->trigger();
    QCOMPARE(mode->text(), QStringLiteral("Production"));
    s.find<QAction>("mnuProt")->trigger();
    QCOMPARE(mode->text(), QStringLiteral("Prototype"));
}

void WindowTruthTest::deviceListFromTheKeyboard() {
    Started s;
    auto* panel = s.find<QLabel>("panelDevice");
    auto* list = s.find<QListView>("MList3");
    QTest::mouseClick(panel, Qt::LeftButton);
    QVERIFY(!list->isHidden());
    QTRY_VERIFY(list->hasFocus());

    // Typing jumps to the first name that starts with what was typed, in any case.
    QTest::keyClicks(list, QStringLiteral("16f87"));
    const int first = firstStarting(list, QStringLiteral("16F87"));
    QVERIFY(first >= 0);
    QCOMPARE(list->currentIndex().row(), first);
    // A character no name continues starts again from itself; one no name starts with leaves the
    // entry where it is and forgets what was typed.
    QTest::keyClicks(list, QStringLiteral("z"));
    QCOMPARE(list->currentIndex().row(), first);
    QTest::keyClicks(list, QStringLiteral("24c1"));
    QCOMPARE(list->currentIndex().row(), firstStarting(list, QStringLiteral("24C1")));

    // Arrows move; Return applies the entry as a click does.
    const int at = list->currentIndex().row();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), at + 1);
    const QString chosen = rowText(list, at + 1);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(list->isHidden());
    QCOMPARE(panel->text().trimmed(), chosen);
    QCOMPARE(QString::fromStdString(s.context().settings.DeviceName), chosen);
    QCOMPARE(s.context().window.Statusbar.caption, std::string()); // Return did not run Write PIC
}

void WindowTruthTest::editsAreNotDiscardedOnTheWayOutWithoutAYes() {
    Started s;
    session::ShowBufferSource(s.context(), "count.hex");
    session::MarkBufferEdited(s.context());
    s.window->render();
    QCOMPARE(s.find<QLabel>("lblArq")->text(), QStringLiteral("count.hex *"));

    const auto asked = [&s] {
        return std::count(s.frontend.events.begin(), s.frontend.events.end(),
                          std::string("message:") + session::DiscardEditsQuestion);
    };
    s.frontend.answers = {session::Answer::No, session::Answer::No, session::Answer::No};
    s.find<QPushButton>("cmdFim")->click();
    s.find<QAction>("mnuExit")->trigger();
    QVERIFY(!s.window->close());
    QCOMPARE(asked(), 3);
    QVERIFY(!s.window->endStatus());
    QVERIFY(s.window->isVisible());

    s.frontend.answers = {session::Answer::Yes};
    s.find<QPushButton>("cmdFim")->click();
    QCOMPARE(asked(), 4);
    QCOMPARE(s.window->endStatus(), std::optional<int>(0));
}

// An input box sizes itself from its prompt: the prompt is widened to the title.
void WindowTruthTest::inputBoxesFitTheirTitles() {
    gui::QtFrontend frontend;
    int inputWidth = 0, wanted = 0;
    std::function<void()> measure = [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return QTimer::singleShot(5, measure);
        inputWidth = box->width();
        wanted = gui::titleWidth(box->windowTitle());
        box->reject();
    };
    QTimer::singleShot(0, measure);
    frontend.input("Enter the increment", session::SqtpCaption, {});
    QVERIFY(wanted > 0);
    QVERIFY(inputWidth >= wanted);
}

// Each dialog is at least as wide as its title needs in the title-bar font, with room for the
// window manager's buttons: no "Ve... ror".
void WindowTruthTest::titlesFitTheirDialogs() {
    for (const char* title : {"Vexor 2 error", "Vexor 2 Alert", "Vexor error"}) {
        QMessageBox box(QMessageBox::Critical, QString::fromLatin1(title), QStringLiteral("PIC not erased"));
        gui::fitTitle(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY2(box.width() >= gui::titleWidth(box.windowTitle()), title);
    }
    Started s;
    session::SqtpDialog logic(s.context());
    gui::frmSQTP sqtp(logic);
    sqtp.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sqtp));
    QVERIFY(sqtp.width() >= gui::titleWidth(sqtp.windowTitle()));
}

// Whatever fonts the machine has (the offscreen platform draws with fontconfig's), the lists
// and hexadecimal fields are drawn in a font whose digits are equally wide: the columns of
// the program list line up.
void WindowTruthTest::hexViewsUseAFixedPitchFont() {
    Started s;
    QVERIFY(QFontInfo(gui::listFont()).fixedPitch());
    QVERIFY(gui::drawsFixedPitch(gui::listFont()));
    for (const char* name : {"MList1", "MList2", "txtFuses", "txtID0", "cmbICSP", "ledMin"}) {
        auto* w = s.find<QWidget>(name);
        QVERIFY2(w != nullptr, name);
        QVERIFY2(QFontInfo(w->font()).fixedPitch(), name);
        QVERIFY2(gui::drawsFixedPitch(w->font()), name);
    }
    // Two lines of different digits are exactly as wide.
    const QFontMetricsF metrics(s.find<QWidget>("MList1")->font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("0000: 3FFF 0000 1111")),
             metrics.horizontalAdvance(QStringLiteral("03F8: ABCD 8888 EEEE")));
}

QTEST_MAIN(WindowTruthTest)
#include "window_truth.moc"
