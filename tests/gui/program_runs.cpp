// SPDX-License-Identifier: GPL-3.0-or-later
// The built program run as a user runs it: an unattended quiet run with no display, and the
// options that are handled before any window exists.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(VEXOR_RUNTIME_DIR "/vexor");

struct Run {
    int status = -1;
    QByteArray out, err;
};

// Runs the program with the display variables removed, or with `display` as DISPLAY.
Run runProgram(const QStringList& args, const QString& display = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(Program, args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class ProgramRunsTest : public QObject {
    Q_OBJECT
private slots:
    void quietRunWithoutDisplayEndsByItself();
    void optionsHandledBeforeAnyWindow_data();
    void optionsHandledBeforeAnyWindow();
};

void ProgramRunsTest::quietRunWithoutDisplayEndsByItself() {
    QTemporaryDir home;
    QFile::copy(QStringLiteral(VEXOR_RUNTIME_DIR "/device.ini"), home.filePath(QStringLiteral("device.ini")));
    const Run run = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("/Q")});
    QCOMPARE(run.status, 0);
    QFile ini(home.filePath(QStringLiteral("vexor2.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().startsWith("LPT1"));
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("vexor2.err"))));
}

void ProgramRunsTest::optionsHandledBeforeAnyWindow_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("Vexor 2.1.0");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("/Q");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QByteArray();
}

void ProgramRunsTest::optionsHandledBeforeAnyWindow() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    // A display that cannot be reached: the program must not need it for these.
    const Run run = runProgram(args, QStringLiteral(":97"));
    QCOMPARE(run.status, status);
    QVERIFY(run.out.contains(output));
    if (status == 2) QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(ProgramRunsTest)
#include "program_runs.moc"
