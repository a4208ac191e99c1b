// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window on the real application shell, in a temporary program folder, on a
// recording port and a stepping clock (so start-up takes no wall time), with a scripted
// frontend answering every box.

#include "started_window.h"

#include "app/gui/line_list_model.h"
#include "app/gui/socket_view.h"
#include "hardware/recording_port.h"
#include "session/scripted_frontend.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

using namespace vexor;

namespace {

// A started window, with the look-ups the tests use.
struct Started : gui::test::StartedWindow<session::ScriptedFrontend> {
    using StartedWindow::StartedWindow;

    session::WindowModel& model() { return application->window(); }
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    QAction* action(const char* name) { return find<QAction>(name); }
    std::size_t portWrites() {
        return static_cast<hardware::RecordingPort&>(application->context().port()).writes().size();
    }
};

QStringList texts(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

QColor textColor(QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionAndMenus();
    void checkMarksFollowTheSettingsFile_data();
    void checkMarksFollowTheSettingsFile();
    void kernelPortsStandInTheConfigMenu();
    void modeSwitchThroughTheMenu();
    void commandsWithoutHandlersAndDuringOperationsAreDisabled();
    void icspTickShowsTheDelayList();
    void bigListRendersAndIsNotRebuiltWhenUnchanged();
    void optionButtonsChangeTheWord_data();
    void optionButtonsChangeTheWord();
    void deviceChosenFromTheList_data();
    void deviceChosenFromTheList();
    void noDeviceMakesFramesOverlap();
    void waysOut();
    void helpKeyAndConfigButton();
};

void MainWindowTest::captionAndMenus() {
    Started s;
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Vexor XP      V2.1"));

    const QList<QAction*> top = s.window->menuBar()->actions();
    QCOMPARE(top.size(), 5);
    QCOMPARE(top[0]->text(), QStringLiteral("&File"));
    QVERIFY(top[1]->text().trimmed().isEmpty());
    QCOMPARE(top[2]->text(), QStringLiteral("&Config"));
    QVERIFY(top[3]->text().trimmed().isEmpty());
    QCOMPARE(top[4]->text(), QStringLiteral("Help"));

    QCOMPARE(texts(top[0]->menu()->actions()),
             (QStringList{"&Load Hex", "&Save Hex", "Load Calibration Data", "Save Calibration Data", "-", "E&xit"}));
    QCOMPARE(texts(top[2]->menu()->actions()),
             (QStringList{"Prototype mode", "Production mode", "-", "LPT1 on 378h", "LPT2 on 278h", "LPT? on ",
                          "Change Address", "-", "SQTP"}));
    QCOMPARE(texts(top[4]->menu()->actions()), (QStringList{"Help", "About", "Check new version"}));

    QCOMPARE(s.action("mnuOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(s.action("mnuSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(s.action("mnuExit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));

    // A few elements of the window with their captions and tool tips.
    QCOMPARE(s.find<QPushButton>("cmdWrite")->text(), QStringLiteral("Write PIC"));
    QCOMPARE(s.find<QPushButton>("cmdWrite")->toolTip(), QStringLiteral("Write"));
    QCOMPARE(s.find<QPushButton>("cmdFim")->toolTip(), QStringLiteral("End"));
    QCOMPARE(s.find<QLabel>("panelMin")->text(), QStringLiteral(" VDD Min             V"));
    QCOMPARE(s.find<QLabel>("ledMax")->text(), QString::fromStdString(s.model().ledMax.caption));
    QCOMPARE(s.find<QLabel>("Label4")->toolTip(), QStringLiteral("click to edit"));
    QCOMPARE(s.find<QListView>("MList1")->toolTip(), QStringLiteral("Click to edit"));
    // The program's own icon; no network, so no version check; no button without its caption.
    QVERIFY(!s.window->windowIcon().isNull());
    QVERIFY(!s.action("mnuCheck")->isEnabled());
    for (QPushButton* button : s.window->findChildren<QPushButton*>())
        QVERIFY2(!button->text().isEmpty() && button->text() != QLatin1String("Command1"),
                 qPrintable(button->objectName()));
}

void MainWindowTest::checkMarksFollowTheSettingsFile_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("customCaption");
    QTest::newRow("first start") << QByteArray() << QStringList{"mnuLpt1", "mnuProt"} << "LPT? on ";
    QTest::newRow("LPT2, production") << QByteArray("LPT2\r\nPROD\r\n16F84\r\n/tmp\r\n")
                                      << QStringList{"mnuLpt2", "mnuProd"} << "LPT? on ";
    QTest::newRow("typed address") << QByteArray("LPT 3BC\r\nPROT\r\n16F84\r\n") << QStringList{"mnuLpt", "mnuProt"}
                                   << "LPT? on 3BCh";
}

void MainWindowTest::checkMarksFollowTheSettingsFile() {
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, checked);
    QFETCH(QString, customCaption);
    Started s(settings);
    for (const char* name : {"mnuProt", "mnuProd", "mnuLpt1", "mnuLpt2", "mnuLpt"}) {
        QAction* item = s.action(name);
        QVERIFY2(item->isCheckable(), name);
        QCOMPARE(item->isChecked(), checked.contains(QLatin1String(name)));
    }
    QCOMPARE(s.action("mnuLpt")->text(), customCaption);
    QVERIFY(!s.action("mnuAbout")->isCheckable());
}

void MainWindowTest::kernelPortsStandInTheConfigMenu() {
    Started s("LPT1\r\nPROT\r\n16F84\r\n", {{"proc/parport0/base-addr", "53264\t53272\n"},
                                            {"proc/parport0/modes", "PCSPP,TRISTATE\n"},
                                            {"proc/parport1/base-addr", "888\t1912\n"}});
    QCOMPARE(texts(s.find<QMenu>("mnuConfig")->actions()),
             (QStringList{"Prototype mode", "Production mode", "-", "LPT1 on 378h", "LPT2 on 278h", "LPT? on ",
                          "parport0 on D010h (PCSPP,TRISTATE)", "parport1 on 378h", "Change Address", "-", "SQTP"}));
    QVERIFY(!s.action("mnuParport0")->isChecked());
    QVERIFY(s.action("mnuParport1")->isChecked());
    s.action("mnuParport0")->trigger();
    QVERIFY(s.action("mnuParport0")->isChecked());
    QVERIFY(!s.action("mnuParport1")->isChecked());
    QVERIFY(s.action("mnuLpt")->isChecked() && !s.action("mnuLpt1")->isChecked());
    QCOMPARE(s.action("mnuLpt")->text(), QStringLiteral("LPT? on D010h"));
    QCOMPARE(s.application->context().lines.PortBase(), 0xD010u);
}

void MainWindowTest::modeSwitchThroughTheMenu() {
    Started s;
    auto* turbo = s.find<QCheckBox>("chkTurbo");
    auto* ledMin = s.find<QLabel>("ledMin");
    auto* ledMax = s.find<QLabel>("ledMax");
    QVERIFY(turbo->isEnabled());
    QVERIFY(!ledMin->isEnabled());
    QCOMPARE(textColor(ledMin), QColor(128, 128, 128));
    turbo->click();
    QVERIFY(s.model().chkTurbo.checked);

    s.action("mnuProd")->trigger();
    QVERIFY(s.action("mnuProd")->isChecked());
    QVERIFY(!s.action("mnuProt")->isChecked());
    QVERIFY(ledMin->isEnabled() && ledMax->isEnabled());
    QVERIFY(s.find<QLabel>("panelMin")->isEnabled());
    QCOMPARE(textColor(ledMin), QColor(0, 255, 0));
    QCOMPARE(textColor(ledMax), QColor(255, 0, 0));
    QVERIFY(!turbo->isChecked());
    QVERIFY(!turbo->isEnabled());

    s.action("mnuProt")->trigger();
    QVERIFY(s.action("mnuProt")->isChecked());
    QVERIFY(!s.action("mnuProd")->isChecked());
    QVERIFY(!ledMin->isEnabled() && !ledMax->isEnabled());
    QCOMPARE(textColor(ledMax), QColor(128, 128, 128));
    QVERIFY(turbo->isEnabled());
    QVERIFY(!turbo->isChecked());
}

void MainWindowTest::commandsWithoutHandlersAndDuringOperationsAreDisabled() {
    Started s;
    // Every command is built and enabled (an element without a handler would be disabled: the
    // binding test shows that rule).
    for (const char* name : {"cmdFim", "cmdHelp", "cmdCfg", "cmdWrite", "cmdCompare", "cmdWriteFuse", "cmdRead",
                             "cmdBlank", "cmdFill", "cmdAjuste", "Command1"})
        QVERIFY2(s.find<QPushButton>(name)->isEnabled(), name);
    QVERIFY(s.action("mnuSQTP")->isEnabled() && s.find<QPushButton>("cmdStat")->isEnabled());
    QVERIFY(s.action("mnuOpen")->isEnabled() && s.find<QPushButton>("cmdOpen")->isEnabled());
    QVERIFY(s.action("mnuProd")->isEnabled());

    // A model element disabled is disabled on screen even when its command exists.
    s.model().cmdFim.enabled = false;
    s.window->render();
    QVERIFY(!s.find<QPushButton>("cmdFim")->isEnabled());
    s.model().cmdFim.enabled = true;

    // While an operation runs every command but Stop is disabled, and the close box is refused.
    QVERIFY(!s.find<QPushButton>("cmdStop")->isEnabled());
    s.model().operationRunning = true;
    s.window->render();
    for (QPushButton* button : s.window->findChildren<QPushButton*>())
        QVERIFY2(button->isEnabled() == (button->objectName() == QLatin1String("cmdStop")),
                 qPrintable(button->objectName()));
    for (const char* name : {"mnuExit", "mnuProd", "mnuProt", "mnuchangeadd", "mnuHelp2", "mnuAbout"})
        QVERIFY2(!s.action(name)->isEnabled(), name);
    QVERIFY(!s.find<QCheckBox>("chkSound")->isEnabled());
    QVERIFY(!s.find<QLabel>("panelMin")->isEnabled());
    QVERIFY(!s.window->close());
    QVERIFY(s.window->isVisible());

    s.model().operationRunning = false;
    s.window->render();
    QVERIFY(s.find<QPushButton>("cmdFim")->isEnabled());
    QVERIFY(s.action("mnuExit")->isEnabled());
}

void MainWindowTest::icspTickShowsTheDelayList() {
    Started s;
    auto* list = s.find<QComboBox>("cmbICSP");
    QVERIFY(list->isHidden());
    s.find<QCheckBox>("chkICSP")->click();
    QVERIFY(!list->isHidden());
    QCOMPARE(list->count(), 8);
    QCOMPARE(list->itemText(0), QStringLiteral("  0 ms"));
    QCOMPARE(list->itemText(7), QStringLiteral("500 ms"));
    QCOMPARE(list->currentText(), QStringLiteral("  0 ms"));
    QTest::keyClick(list, Qt::Key_Down); // a choice goes to the model
    QCOMPARE(s.model().cmbICSP.text, std::string(" 50 ms"));
    QCOMPARE(list->currentText(), QStringLiteral(" 50 ms"));
    s.find<QCheckBox>("chkICSP")->click();
    QVERIFY(list->isHidden());
}

void MainWindowTest::bigListRendersAndIsNotRebuiltWhenUnchanged() {
    Started s;
    std::vector<std::string> lines;
    for (int a = 0; a < 8192 * 8; a += 8) {
        char line[64];
        std::snprintf(line, sizeof line, "%04X: FF FF FF FF FF FF FF FF ", a);
        lines.emplace_back(line);
    }
    s.model().MList1.assign(lines);
    s.window->render();
    auto* view = s.find<QListView>("MList1");
    QCOMPARE(view->model()->rowCount(), 8192);
    QCOMPARE(view->model()->index(8191, 0).data().toString(), QStringLiteral("FFF8: FF FF FF FF FF FF FF FF "));
    view->scrollToBottom();
    // Whatever the font's row height, the last line is drawn inside the viewport.
    const QRect last = view->visualRect(view->model()->index(8191, 0));
    QVERIFY(last.isValid() && view->viewport()->rect().intersects(last));

    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    s.window->render();
    QCOMPARE(resets.count(), 0);
    s.model().MList1.assign({"0000: 3FFF "});
    s.window->render();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(view->model()->rowCount(), 1);
}

void MainWindowTest::optionButtonsChangeTheWord_data() {
    QTest::addColumn<QByteArray>("device");
    QTest::newRow("16F84") << QByteArray("16F84");
    QTest::newRow("16F628A") << QByteArray("16F628A");
    QTest::newRow("16F877A") << QByteArray("16F877A");
}

// Every option frame the device shows acts on the configuration word: the button that is
// not selected changes the word shown in txtFuses, the other one brings it back.
void MainWindowTest::optionButtonsChangeTheWord() {
    QFETCH(QByteArray, device);
    Started s("LPT1\r\nPROT\r\n" + device + "\r\n");
    QCOMPARE(s.find<QLabel>("panelDevice")->text().trimmed(), QString::fromLatin1(device));
    auto* fuses = s.find<QLabel>("txtFuses");
    int shown = 0;
    for (const char* frame : {"frameWDTE", "framePWRTE", "frameMCLRE", "frameCP0", "frameCP1", "frameBoden",
                              "frameMPEEN", "frameDebug", "frameCPD", "frameLVP"}) {
        auto* f = s.find<QWidget>(frame);
        if (f->isHidden()) continue;
        ++shown;
        const QList<QRadioButton*> buttons = f->findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), 2);
        QRadioButton* other = buttons[0]->isChecked() ? buttons[1] : buttons[0];
        QRadioButton* current = other == buttons[0] ? buttons[1] : buttons[0];
        const QString before = fuses->text();
        other->click();
        QVERIFY2(fuses->text() != before, frame);
        QVERIFY(other->isChecked() && !current->isChecked());
        current->click();
        QCOMPARE(fuses->text(), before);
    }
    QVERIFY(shown >= 3);
}

namespace {

// Opens the device list with a click on the panel and clicks the entry named `name`.
bool chooseDevice(Started& s, const QString& name) {
    auto* panel = s.find<QLabel>("panelDevice");
    auto* list = s.find<QListView>("MList3");
    QTest::mouseClick(panel, Qt::LeftButton);
    if (list->isHidden()) return false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data().toString().trimmed() != name) continue;
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        return list->isHidden() && panel->text().trimmed() == name;
    }
    return false;
}

} // namespace

void MainWindowTest::deviceChosenFromTheList_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("socket");
    QTest::addColumn<bool>("pic18");
    QTest::addColumn<bool>("eeprom");
    QTest::newRow("16F628A") << "16F628A" << int(session::Socket::Pin18) << false << false;
    QTest::newRow("16F877A") << "16F877A" << int(session::Socket::Pin40) << false << false;
    QTest::newRow("18F452") << "18F452" << int(session::Socket::Pin40) << true << false;
    QTest::newRow("24C16") << "24C16" << int(session::Socket::Eeprom) << false << true;
    // No socket fits them: the ICSP connector's picture, and the note under the device panel.
    QTest::newRow("10F200") << "10F200" << int(session::Socket::Icsp) << false << false;
    QTest::newRow("16F59") << "16F59" << int(session::Socket::Icsp) << false << false;
}

void MainWindowTest::deviceChosenFromTheList() {
    QFETCH(QString, device);
    QFETCH(int, socket);
    QFETCH(bool, pic18);
    QFETCH(bool, eeprom);
    Started s;
    QVERIFY(chooseDevice(s, device));
    QCOMPARE(int(s.find<gui::SocketView>("Image1")->socket()), socket);
    QCOMPARE(!s.find<QWidget>("frame18")->isHidden(), pic18);
    QCOMPARE(s.find<QLabel>("txtFuses")->isHidden(), eeprom);
    QCOMPARE(!s.find<QPushButton>("cmdHex16to8")->isHidden(), eeprom);
    const bool icsp = socket == int(session::Socket::Icsp);
    auto* note = s.find<QLabel>("lblIcspNote");
    QCOMPARE(!note->isHidden(), icsp);
    if (icsp) QVERIFY(note->text().startsWith("ICSP connector only: the ") && note->text().contains(device));
    QCOMPARE(s.find<QListView>("MList1")->model()->rowCount(), static_cast<int>(s.model().MList1.items.size()));
}

// Whatever the device, the shown frames of the configuration column do not cover each other.
void MainWindowTest::noDeviceMakesFramesOverlap() {
    Started s;
    auto* area = s.find<QWidget>("configArea");
    const QStringList frames{"frameWDTE",  "framePWRTE",  "frameMCLRE", "frameCP0",   "frameCP1",
                             "frameBoden", "frameBodenV", "frameMPEEN", "frameDebug", "frameWRT",
                             "frameCPD",   "frameLVP",    "frameOSC1",  "frameID",    "frame18"};
    QStringList devices;
    for (const std::string& line : s.model().MList3.items) devices << QString::fromStdString(line).trimmed();
    QVERIFY(devices.size() > 10);
    for (const QString& device : devices) {
        s.frontend.answers.clear();
        QVERIFY2(chooseDevice(s, device), qPrintable(device));
        std::vector<std::pair<QString, QRect>> shown;
        for (const QString& name : frames) {
            auto* frame = area->findChild<QWidget*>(name);
            if (!frame->isHidden()) shown.emplace_back(name, frame->geometry());
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QVERIFY2(area->rect().contains(shown[i].second), qPrintable(device + " " + shown[i].first));
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].second.intersects(shown[j].second),
                         qPrintable(device + ": " + shown[i].first + " and " + shown[j].first));
        }
    }
}

void MainWindowTest::waysOut() {
    {
        Started s; // File > Exit: ends at once, no line switched
        const std::size_t before = s.portWrites();
        s.action("mnuExit")->trigger();
        QCOMPARE(s.window->endStatus(), std::optional<int>(0));
        QCOMPARE(s.portWrites(), before);
    }
    {
        Started s; // the Exit button: supply and programming voltage off, then the end
        const std::size_t before = s.portWrites();
        s.find<QPushButton>("cmdFim")->click();
        QCOMPARE(s.window->endStatus(), std::optional<int>(0));
        QVERIFY(s.portWrites() > before);
    }
    {
        Started s; // the close box: switched off, the window closes, the program is not ended here
        const std::size_t before = s.portWrites();
        QVERIFY(s.window->close());
        QVERIFY(s.portWrites() > before);
        QVERIFY(!s.window->endStatus());
    }
}

void MainWindowTest::helpKeyAndConfigButton() {
    Started s;
    const std::string help = "help:" + s.folder.filePath(QStringLiteral("vexor2.hlp")).toStdString();
    auto count = [&](const std::string& event) {
        return std::count(s.frontend.events.begin(), s.frontend.events.end(), event);
    };
    QTest::keyClick(s.find<QPushButton>("cmdWrite")->window(), Qt::Key_F1);
    QCOMPARE(count(help), 1);
    s.find<QPushButton>("cmdHelp")->click();
    QCOMPARE(count(help), 2);
    s.action("mnuHelp2")->trigger();
    QCOMPARE(count(help), 3);
    s.find<QPushButton>("cmdCfg")->click();
    QCOMPARE(count("config menu"), 1);
    s.action("mnuAbout")->trigger();
    QCOMPARE(count("about"), 1);
}

QTEST_MAIN(MainWindowTest)
#include "main_window.moc"
