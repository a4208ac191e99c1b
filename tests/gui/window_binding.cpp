// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over a plain window model with recording handlers: what each click hands
// to its handler, where the program's twips put the frames, and how a handler that ends the
// program stops the window.

#include "app/gui/frm_vexor.h"
#include "app/gui/twips.h"
#include "session/program_end.h"
#include "session/window_defaults.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace vexor;

namespace {

struct Bound {
    Bound() : model(session::InitialWindowModel()) {
        model.MList1.enabled = true;
        model.cmdWrite.enabled = true;
        model.panelDevice.enabled = true;
        model.MList3.enabled = true;
        model.WDTE.frame.enabled = model.WDTE.on.enabled = model.WDTE.off.enabled = true;
        model.frameID.enabled = model.txtID2.enabled = true;
        gui::WindowCommands c;
        c.cmdWrite_Click = [this] { calls.push_back("write"); };
        c.panelDevice_Click = [this] { calls.push_back("panel"); };
        c.MList3_Click = [this] { calls.push_back("device " + std::to_string(model.MList3.selected)); };
        c.option_Click = [this](gui::FuseOption option, bool on) {
            calls.push_back("option " + std::to_string(static_cast<int>(option)) + (on ? " on" : " off"));
        };
        c.txtID_LostFocus = [this](int box) { calls.push_back("id " + std::to_string(box) + " " + model.txtID2.text); };
        c.MList1_MouseDown = [this](int button, int shift, int x, int y) {
            calls.push_back("list " + std::to_string(model.MList1.selected));
            mouse = {button, shift, x, y};
        };
        c.cmdRead_Click = [] { throw session::ProgramEnd(5); };
        window = std::make_unique<gui::frmVexor>(model, c);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    int px(int twips) const { return gui::twipsToPixels(twips, window->screen()->logicalDotsPerInch()); }

    session::WindowModel model;
    std::vector<std::string> calls;
    std::vector<int> mouse;
    std::unique_ptr<gui::frmVexor> window;
};

} // namespace

class WindowBindingTest : public QObject {
    Q_OBJECT
private slots:
    void framesStandWhereTheTwipsSay();
    void deviceListOpensBelowThePanel();
    void clicksSetTheModelThenCallTheHandler();
    void listClickGivesTheLineAndTheTwips();
    void enterRunsWritePicOnlyWhenItIsAvailable();
    void aHandlerEndingTheProgramStopsTheWindow();
    void configButtonOpensTheConfigMenu();
};

void WindowBindingTest::framesStandWhereTheTwipsSay() {
    Bound b;
    b.model.WDTE.frame = {{"WDTE", "Watchdog", true, true}, 5640, 1200};
    b.model.LVP.frame = {{"LVP", "", true, true}, 5640, 1520};
    b.model.CPD.frame.visible = false;
    b.window->render();
    auto* wdte = b.find<QWidget>("frameWDTE");
    auto* lvp = b.find<QWidget>("frameLVP");
    QCOMPARE(wdte->pos(), QPoint(0, b.px(1200)));
    QCOMPARE(lvp->pos(), QPoint(0, b.px(1520)));
    QCOMPARE(wdte->toolTip(), QStringLiteral("Watchdog"));
    QVERIFY(b.find<QWidget>("frameCPD")->isHidden());
    // Frames touch but do not overlap at the 320-twip step.
    QVERIFY(wdte->geometry().bottom() < lvp->geometry().top());
    // A frame moved right of the column's left edge moves right on screen.
    b.model.LVP.frame.left = 5640 + 300;
    b.window->render();
    QCOMPARE(lvp->pos(), QPoint(b.px(300), b.px(1520)));
}

void WindowBindingTest::deviceListOpensBelowThePanel() {
    Bound b;
    b.model.MList3.items = {"16F84 ", "16F628A ", "24C16 "};
    b.model.MList3.height = 5550;
    b.model.MList3.visible = true;
    ++b.model.MList3.revision;
    b.window->render();
    auto* list = b.find<QListView>("MList3");
    auto* panel = b.find<QWidget>("panelDevice");
    QVERIFY(list->isVisible());
    QCOMPARE(list->height(), b.px(5550));
    QCOMPARE(list->mapToGlobal(QPoint(0, 0)), panel->mapToGlobal(QPoint(0, panel->height())));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(b.calls, (std::vector<std::string>{"device 1"}));
    QTest::mouseClick(panel, Qt::LeftButton);
    QCOMPARE(b.calls.back(), "panel");
}

void WindowBindingTest::clicksSetTheModelThenCallTheHandler() {
    Bound b;
    b.model.WDTE.frame.visible = true;
    b.window->render();
    b.find<QRadioButton>("WDT_OFF")->click();
    QVERIFY(b.model.WDTE.off.checked && !b.model.WDTE.on.checked);
    b.find<QRadioButton>("WDT_ON")->click();
    QVERIFY(b.model.WDTE.on.checked && !b.model.WDTE.off.checked);
    QCOMPARE(b.calls, (std::vector<std::string>{"option 0 off", "option 0 on"}));

    // An option the model disables stays disabled although its handler exists.
    b.model.PWRTE.frame.enabled = true;
    b.model.PWRTE.on.enabled = false;
    b.window->render();
    QVERIFY(!b.find<QRadioButton>("PWRTE_ON")->isEnabled());
    QVERIFY(b.find<QRadioButton>("PWRTE_OFF")->isEnabled() == b.model.PWRTE.off.enabled);
    // A list without a handler stays disabled when its frame, disabled before, is enabled.
    b.model.frameOSC1.enabled = false;
    b.model.cmbOSC.enabled = true;
    b.window->render();
    b.model.frameOSC1.enabled = true;
    b.window->render();
    QVERIFY(b.find<QWidget>("frameOSC1")->isEnabled());
    QVERIFY(!b.find<QComboBox>("cmbOSC")->isEnabled());

    // Leaving an ID box hands its text over first.
    auto* id = b.find<QLineEdit>("txtID2");
    id->setFocus();
    // The box takes hexadecimal digits only, four at most.
    QTest::keyClicks(id, "1zG2a4F");
    b.find<QPushButton>("cmdWrite")->setFocus();
    QCOMPARE(b.calls.back(), "id 2 12a4");
}

void WindowBindingTest::listClickGivesTheLineAndTheTwips() {
    Bound b;
    std::vector<std::string> lines;
    for (int a = 0; a < 64; a += 8) lines.push_back("00" + std::to_string(a / 10) + std::to_string(a % 10) + ": ");
    b.model.MList1.assign(lines);
    b.window->render();
    auto* list = b.find<QListView>("MList1");
    const QRect line2 = list->visualRect(list->model()->index(2, 0));
    const QPoint at(line2.left() + 40, line2.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    QCOMPARE(b.calls, (std::vector<std::string>{"list 2"}));
    const double dpi = b.window->screen()->logicalDotsPerInch();
    QCOMPARE(b.mouse, (std::vector<int>{1, 1, gui::pixelsToTwips(at.x(), dpi), gui::pixelsToTwips(at.y(), dpi)}));
    QCOMPARE(b.model.MList1.selected, 2);
}

void WindowBindingTest::enterRunsWritePicOnlyWhenItIsAvailable() {
    Bound b;
    QTest::keyClick(b.window.get(), Qt::Key_Return);
    QCOMPARE(b.calls, (std::vector<std::string>{"write"}));
    b.model.operationRunning = true;
    b.window->render();
    QTest::keyClick(b.window.get(), Qt::Key_Return);
    b.model.operationRunning = false;
    b.model.cmdWrite.visible = false;
    b.window->render();
    QTest::keyClick(b.window.get(), Qt::Key_Enter);
    QCOMPARE(b.calls.size(), 1u);
}

void WindowBindingTest::aHandlerEndingTheProgramStopsTheWindow() {
    Bound b;
    b.model.cmdRead.enabled = true;
    b.window->render();
    b.find<QPushButton>("cmdRead")->click();
    QCOMPARE(b.window->endStatus(), std::optional<int>(5));
    // Nothing runs after the end.
    b.find<QPushButton>("cmdWrite")->click();
    QVERIFY(b.calls.empty());
}

void WindowBindingTest::configButtonOpensTheConfigMenu() {
    Bound b;
    b.window->activateWindow();
    b.window->openConfigMenu();
    auto* menu = b.find<QMenu>("mnuConfig");
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

QTEST_MAIN(WindowBindingTest)
#include "window_binding.moc"
