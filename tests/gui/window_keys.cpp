// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard: Enter belongs to the focused control when the control uses it (a
// button is clicked, a list opens the editor, a drop-down list opens, an ID box takes its
// value) and runs Write PIC anywhere else; Ctrl+O opens a file whatever has the focus; the
// device list is reached and left from the keyboard.

#include "started_window.h"

#include "app/gui/frm_vexor.h"
#include "session/scripted_frontend.h"
#include "session/window_defaults.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vexor;

namespace {

// The window over a plain model whose every command records its name.
struct Recorded {
    Recorded() : model(session::InitialWindowModel()) {
        model.MList1.assign({"0000: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF ", "0008: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF"});
        model.MList2.assign({"00: FF FF FF FF FF FF FF FF "});
        model.cmbOSC.items = {"LP", "XT", "HS", "RC"};
        model.cmb18.resize(1);
        model.cmb18[0].caption = "Oscillator";
        model.cmb18[0].items = {"LP", "XT", "HS"};
        model.frame18.visible = true;
        model.mnuCheck.enabled = true;
        gui::WindowCommands& c = commands;
        const std::pair<gui::WindowCommands::Handler*, const char*> handlers[] = {
            {&c.cmdOpen_Click, "cmdOpen"},         {&c.cmdSave_Click, "cmdSave"},
            {&c.cmdWrite_Click, "cmdWrite"},       {&c.cmdRead_Click, "cmdRead"},
            {&c.cmdCompare_Click, "cmdCompare"},   {&c.cmdBlank_Click, "cmdBlank"},
            {&c.cmdFill_Click, "cmdFill"},         {&c.cmdWriteFuse_Click, "cmdWriteFuse"},
            {&c.cmdBuff_Click, "cmdBuff"},         {&c.cmdStat_Click, "cmdStat"},
            {&c.cmdHex16to8_Click, "cmdHex16to8"}, {&c.cmdAjuste_Click, "cmdAjuste"},
            {&c.cmdCfg_Click, "cmdCfg"},           {&c.cmdHelp_Click, "cmdHelp"},
            {&c.cmdFim_Click, "cmdFim"},           {&c.Command1_Click, "Command1"},
            {&c.mnuOpen_Click, "mnuOpen"},         {&c.panelDevice_Click, "panelDevice"},
            {&c.cmbOSC_Click, "cmbOSC"},
        };
        for (const auto& [handler, name] : handlers)
            *handler = [this, name = std::string(name)] { calls.push_back(name); };
        c.txtID_LostFocus = [this](int box) { calls.push_back("id " + std::to_string(box) + " " + model.txtID0.text); };
        c.cmb18_Click = [this](int slot) { calls.push_back("cmb18 " + std::to_string(slot)); };
        c.MList1_MouseDown = [this](int button, int, int, int) {
            calls.push_back("edit program " + std::to_string(button) + " line " +
                            std::to_string(model.MList1.selected));
        };
        c.MList2_MouseDown = [this](int button, int, int, int) {
            calls.push_back("edit data " + std::to_string(button) + " line " + std::to_string(model.MList2.selected));
        };
        session::Element* shown[] = {&model.cmdHex16to8, &model.Command1, &model.frameID, &model.frameOSC1,
                                     &model.cmbOSC};
        for (session::Element* e : shown) e->visible = true;
        model.frameID.top = 600;
        window = std::make_unique<gui::frmVexor>(model, commands);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    // Focuses w and presses Enter on it; returns what ran.
    std::vector<std::string> enterOn(QWidget* w) {
        calls.clear();
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Return);
        return calls;
    }

    session::WindowModel model;
    gui::WindowCommands commands;
    std::vector<std::string> calls;
    std::unique_ptr<gui::frmVexor> window;
};

struct Started : gui::test::StartedWindow<session::ScriptedFrontend> {
    using StartedWindow::StartedWindow;
    session::Context& context() { return application->context(); }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
};

using Calls = std::vector<std::string>;

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    void enterOnAFocusedButtonIsThatButton();
    void enterOnControlsThatUseIt();
    void enterElsewhereRunsWritePic();
    void ctrlOOpensAFileFromEveryFocus();
    void deviceListFromTheKeyboard();
};

void WindowKeysTest::enterOnAFocusedButtonIsThatButton() {
    Recorded r;
    int buttons = 0;
    for (QPushButton* button : r.window->findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled()) continue;
        const std::string name = button->objectName().toStdString();
        QCOMPARE(r.enterOn(button), Calls{name});
        ++buttons;
    }
    QCOMPARE(buttons, 16);
    // Enter on the keypad too.
    r.calls.clear();
    r.find<QPushButton>("cmdRead")->setFocus();
    QTest::keyClick(r.find<QPushButton>("cmdRead"), Qt::Key_Enter);
    QCOMPARE(r.calls, Calls{"cmdRead"});
}

void WindowKeysTest::enterOnControlsThatUseIt() {
    Recorded r;
    // A list opens the editor on its current line.
    auto* program = r.find<QListView>("MList1");
    program->setCurrentIndex(program->model()->index(1, 0));
    QCOMPARE(r.enterOn(program), Calls{"edit program 1 line 1"});
    auto* data = r.find<QListView>("MList2");
    data->setCurrentIndex(data->model()->index(0, 0));
    QCOMPARE(r.enterOn(data), Calls{"edit data 1 line 0"});

    // A drop-down list opens; choosing in it with Enter is the list's choice, never Write PIC.
    for (const char* name : {"cmbOSC", "cmb18_0"}) {
        auto* combo = r.find<QComboBox>(name);
        QVERIFY(r.enterOn(combo).empty());
        QTRY_VERIFY2(combo->view()->isVisible(), name);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(r.calls, Calls{name == std::string("cmbOSC") ? "cmbOSC" : "cmb18 0"});
    }

    // The device panel opens the device list.
    QCOMPARE(r.enterOn(r.find<QLabel>("panelDevice")), Calls{"panelDevice"});

    // An ID box takes its value and keeps the focus.
    auto* id = r.find<QLineEdit>("txtID0");
    id->setFocus();
    id->selectAll();
    QTest::keyClicks(id, QStringLiteral("1A"));
    r.calls.clear();
    QTest::keyClick(id, Qt::Key_Return);
    QCOMPARE(r.calls, Calls{"id 0 1A"});
    QVERIFY(id->hasFocus());
}

void WindowKeysTest::enterElsewhereRunsWritePic() {
    Recorded r;
    // A tick box does not use Enter: it goes to the window, which runs Write PIC.
    QCOMPARE(r.enterOn(r.find<QCheckBox>("chkSound")), Calls{"cmdWrite"});
    // Write PIC hidden or an operation running: nothing.
    r.model.operationRunning = true;
    r.window->render();
    QVERIFY(r.enterOn(r.window.get()).empty());
    r.model.operationRunning = false;
    r.model.cmdWrite.visible = false;
    r.window->render();
    QVERIFY(r.enterOn(r.find<QCheckBox>("chkSound")).empty());
}

void WindowKeysTest::ctrlOOpensAFileFromEveryFocus() {
    Recorded r;
    for (const char* name : {"MList1", "MList2", "txtID1", "cmbOSC", "panelDevice", "cmdRead", "chkSound"}) {
        auto* w = r.find<QWidget>(name);
        w->setFocus();
        QVERIFY2(w->hasFocus(), name);
        r.calls.clear();
        QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(r.calls, Calls{"mnuOpen"});
    }
}

void WindowKeysTest::deviceListFromTheKeyboard() {
    Started s;
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    auto* panel = s.find<QLabel>("panelDevice");
    auto* list = s.find<QListView>("MList3");
    // The window opens with Write PIC focused; Tab reaches the device panel.
    QVERIFY(s.find<QPushButton>("cmdWrite")->hasFocus());
    for (int tabs = 0; tabs < 60 && !panel->hasFocus(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(panel->hasFocus());

    // Enter opens the list; typing finds the common spelling of a 32 KB EEPROM.
    QTest::keyClick(panel, Qt::Key_Return);
    QVERIFY(!list->isHidden());
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClicks(list, QStringLiteral("24LC256"));
    QCOMPARE(list->currentIndex().data().toString().trimmed(), QStringLiteral("24LC256"));

    // Escape closes it without applying a device: the panel keeps its device and the focus.
    const QString device = panel->text();
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(list->isHidden());
    QCOMPARE(panel->text(), device);
    QVERIFY(panel->hasFocus());

    // Ctrl+D opens it again from anywhere; Return applies the entry.
    s.find<QPushButton>("cmdRead")->setFocus();
    QTest::keyClick(s.find<QPushButton>("cmdRead"), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!list->isHidden());
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClicks(list, QStringLiteral("24lc256"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(list->isHidden());
    QCOMPARE(panel->text().trimmed(), QStringLiteral("24LC256"));
    QCOMPARE(s.context().settings.DeviceName, std::string("24LC256"));
    QCOMPARE(s.context().DeviceRecord.LastProgramAddress, 0x7FFFu);
    QVERIFY(s.context().window.Statusbar.caption.empty()); // Return did not run Write PIC
    QVERIFY(panel->hasFocus());
}

QTEST_MAIN(WindowKeysTest)
#include "window_keys.moc"
