// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the window that stand on their own: socket pictures, file dialog filters,
// the About and help windows and the Qt frontend's message boxes.

#include "app/gui/file_dialog_filter.h"
#include "app/gui/frm_add2.h"
#include "app/gui/help_window.h"
#include "app/gui/qt_frontend.h"
#include "app/gui/socket_view.h"
#include "app/program_file_commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <set>

using namespace vexor;

Q_DECLARE_METATYPE(session::Buttons)
Q_DECLARE_METATYPE(session::Answer)

class WindowPartsTest : public QObject {
    Q_OBJECT
private slots:
    void everySocketHasItsOwnPicture();
    void fileFilters_data();
    void fileFilters();
    void missingFolderOpensHome();
    void aboutWindowTexts();
    void helpWindowShowsTheFile();
    void messageBoxAnswers_data();
    void messageBoxAnswers();
    void enterAnswersNoToAQuestionThatCanLoseWork();
    void processEventsRendersFirst();
    void okSoundPlaysToItsEndOrNotAtAll();
};

void WindowPartsTest::everySocketHasItsOwnPicture() {
    using session::Socket;
    std::set<QString> seen;
    for (Socket s : {Socket::Generic, Socket::Pin8, Socket::Pin14, Socket::Pin18, Socket::Pin28, Socket::Pin40,
                     Socket::Pic14000, Socket::Eeprom, Socket::Icsp}) {
        const QString path = gui::socketResource(s);
        QVERIFY2(seen.insert(path).second, qPrintable(path));
        QSvgRenderer picture(path);
        QVERIFY2(picture.isValid(), qPrintable(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        // Every picture tells how chips go in: by the socket's lever, or wired to the ICSP connector.
        QVERIFY2(svg.contains(s == Socket::Icsp ? "ICSP connector" : "lever"), qPrintable(path));
    }
    gui::SocketView view;
    view.setSocket(Socket::Pin18);
    QCOMPARE(view.socket(), Socket::Pin18);
    QVERIFY(!view.sizeHint().isEmpty());
}

void WindowPartsTest::fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("one") << "Hex files|*.HEX"
                         << "Hex files (*.HEX *.hex)";
    QTest::newRow("two") << "Hex|*.HEX|All files|*.*"
                         << "Hex (*.HEX *.hex);;All files (*.*)";
    QTest::newRow("list") << "Programs|*.HEX;*.OBJ"
                          << "Programs (*.HEX *.hex *.OBJ *.obj)";
    QTest::newRow("no pattern") << "Name"
                                << "";
}

void WindowPartsTest::fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(gui::qtFileFilter(filter), qt);
}

void WindowPartsTest::missingFolderOpensHome() {
    QTemporaryDir dir;
    QCOMPARE(gui::dialogFolder(dir.path()), dir.path());
    QCOMPARE(gui::dialogFolder(QStringLiteral("C:\\Vexor2")), QDir::homePath());
    QCOMPARE(gui::dialogFolder(QString()), QDir::homePath());
}

void WindowPartsTest::aboutWindowTexts() {
    gui::frmAdd2 about;
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Vexor XP Programmer")));
    QVERIFY(texts.contains(QStringLiteral("For Linux, through the kernel's parallel-port driver (ppdev)")));
    QVERIFY(texts.contains(QStringLiteral("Version 2.1.0")));
    // The licence, as --version gives it.
    const QString licence = texts.filter(QStringLiteral("GPL")).value(0);
    QVERIFY(licence.contains(QStringLiteral("Copyright (C) 2026 The Vexor developers")));
    QVERIFY(licence.contains(QStringLiteral("GNU GPL version 3 or later")));
    QVERIFY(licence.contains(QStringLiteral("NO WARRANTY")));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(ok != nullptr);
    about.show();
    ok->click();
    QVERIFY(!about.isVisible());
}

void WindowPartsTest::helpWindowShowsTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vexor2.hlp"));
    gui::HelpWindow missing(path);
    auto text = [](gui::HelpWindow& w) { return w.findChild<QTextBrowser*>()->toPlainText(); };
    QVERIFY(text(missing).contains(QStringLiteral("cannot be opened")));

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Vexor</h1><p>Select a device.</p></body></html>");
    file.close();
    gui::HelpWindow shown(path);
    QVERIFY(text(shown).contains(QStringLiteral("Select a device.")));
    QVERIFY(!text(shown).contains(QStringLiteral("<p>")));

    // The shipped help file is there and readable.
    gui::HelpWindow shipped(QStringLiteral(VEXOR_RUNTIME_DIR "/vexor2.hlp"));
    QVERIFY(text(shipped).contains(QStringLiteral("ppdev")));
}

void WindowPartsTest::messageBoxAnswers_data() {
    QTest::addColumn<session::Buttons>("buttons");
    QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<session::Answer>("answer");
    QTest::newRow("ok") << session::Buttons::Ok << int(QMessageBox::Ok) << session::Answer::Ok;
    QTest::newRow("yes") << session::Buttons::YesNo << int(QMessageBox::Yes) << session::Answer::Yes;
    QTest::newRow("no") << session::Buttons::YesNo << int(QMessageBox::No) << session::Answer::No;
    QTest::newRow("cancel") << session::Buttons::OkCancel << int(QMessageBox::Cancel) << session::Answer::Cancel;
    QTest::newRow("escape") << session::Buttons::YesNoCancel << 0 << session::Answer::Cancel;
}

void WindowPartsTest::messageBoxAnswers() {
    QFETCH(session::Buttons, buttons);
    QFETCH(int, press);
    QFETCH(session::Answer, answer);
    gui::QtFrontend frontend;
    QString shownText, shownTitle;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shownText = box->text();
        shownTitle = box->windowTitle();
        if (press == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(static_cast<QMessageBox::StandardButton>(press))->click();
    });
    QCOMPARE(frontend.message("PIC not erased, continue?", "Vexor 2", session::Icon::Question, buttons), answer);
    QCOMPARE(shownText, QStringLiteral("PIC not erased, continue?"));
    QCOMPARE(shownTitle, QStringLiteral("Vexor 2"));
}

void WindowPartsTest::enterAnswersNoToAQuestionThatCanLoseWork() {
    gui::QtFrontend frontend;
    const auto enterOn = [&frontend](const std::string& question) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
        return frontend.message(question, "Vexor 2 Alert", session::Icon::Question, session::Buttons::YesNo);
    };
    QCOMPARE(enterOn("The buffer has edits that are not saved. Discard them?"), session::Answer::No);
    QCOMPARE(enterOn("PIC not erased, continue?"), session::Answer::No);
    // Saving the IDs and configuration with the file loses nothing.
    QCOMPARE(enterOn(app::IdQuestion), session::Answer::Yes);
}

void WindowPartsTest::processEventsRendersFirst() {
    gui::QtFrontend frontend;
    int renders = 0;
    frontend.setRenderer([&renders] { ++renders; });
    frontend.processEvents();
    QCOMPARE(renders, 1);
}

// The shipped sound is a PCM WAV file; playing it, a missing file or a file that is no sound
// returns, with a sound device or without one (as on a machine with no sound at all).
void WindowPartsTest::okSoundPlaysToItsEndOrNotAtAll() {
    const QString sound = QStringLiteral(VEXOR_RUNTIME_DIR "/ok.wav");
    QFile file(sound);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(44);
    QCOMPARE(header.left(4), QByteArray("RIFF"));
    QCOMPARE(header.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(header.mid(36, 4), QByteArray("data"));
    QVERIFY(file.size() > 44);

    QTemporaryDir folder;
    QFile notSound(folder.filePath(QStringLiteral("not.wav")));
    QVERIFY(notSound.open(QIODevice::WriteOnly));
    notSound.write("not a sound");
    notSound.close();
    gui::QtFrontend frontend;
    for (const QString& path : {sound, folder.filePath(QStringLiteral("missing.wav")), notSound.fileName()})
        frontend.playSound(path.toStdString());
}

QTEST_MAIN(WindowPartsTest)
#include "window_parts.moc"
