// SPDX-License-Identifier: Apache-2.0
// tolvi --version and --help: answered on standard output without a display
// (the platform is set to xcb with no DISPLAY, which would stop a program
// that opened a window), and the help names every setting with its option,
// environment variable and configuration-file key.

#include "app/command_line.h"
#include "core/utils/app_config.h"

#include <QProcess>
#include <QtTest>

using namespace tolvi;

namespace {

// Runs the built program, whose path comes from the environment variable TOLVI_APP, as a child
// process and compares its exit code and output with what the same functions return inside the
// test. Each row of the two table-driven cases goes through runProgram, which hands back a Run.
// The comparison with helpText and programVersion ties the child's output to the functions linked
// here, while the looked-for texts check the content itself.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("TOLVI_APP"), arguments);
    Run run;
    // The wait also fails when the program could not be started, for example with TOLVI_APP unset.
    // The caller then gets the untouched Run, whose exit code -1 fails the comparison with 0.
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed child to end, since QProcess should not be destroyed while its
        // program still runs.
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() means nothing, so a crash is reported as -1 as well.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void version_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("long") << "--version";
        QTest::newRow("short") << "-v";
    }
    void version() {
        QFETCH(QString, option);
        const Run run = runProgram({option});
        QCOMPARE(run.exitCode, 0);
        // The literals are joined at compile time, so TOLVI_EXPECTED_VERSION has to be defined as
        // a quoted string. The whole output is compared, so one extra line fails the row.
        QCOMPARE(run.out, QStringLiteral("tolvi " TOLVI_EXPECTED_VERSION "\n"));
        QCOMPARE(programVersion(), QStringLiteral(TOLVI_EXPECTED_VERSION));
    }

    void helpNamesEverySetting_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("backend") << "--help"
                                 << QStringList{"--backend-url URL", "TOLVI_BACKEND_URL", "[backend] baseUrl"};
        QTest::newRow("web site") << "--help" << QStringList{"--website-url URL", "TOLVI_WEBSITE_URL", "[website] url"};
        QTest::newRow("sample pictures") << "--help"
                                         << QStringList{"--sample-pictures-url URL", "TOLVI_SAMPLE_PICTURES_URL",
                                                        "[samples] picturesUrl"};
        QTest::newRow("time-outs") << "--help"
                                   << QStringList{"--http-timeout-ms N", "TOLVI_HTTP_TIMEOUT_MS", "[backend] timeoutMs",
                                                  "60000"};
        QTest::newRow("data folder") << "--help" << QStringList{"--data-dir DIR", "TOLVI_DATA_DIR"};
        QTest::newRow("logging")
            << "--help"
            << QStringList{"QT_LOGGING_RULES", "[logging]", "program", "developer", "route", "state", "http", "store"};
        QTest::newRow("other options") << "-h"
                                       << QStringList{"--gallery DIR", "--gallery-only NAME", "--screenshot FILE",
                                                      "-h, --help", "-v, --version"};
        // The path is worked out in this process; the row passes only if the child, which inherits
        // this environment, arrives at the same one.
        QTest::newRow("configuration file") << "--help" << QStringList{AppConfig::filePath()};
    }
    void helpNamesEverySetting() {
        QFETCH(QString, option);
        QFETCH(QStringList, mentions);
        const Run run = runProgram({option});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("Usage: tolvi [options]")));
        QCOMPARE(run.out, helpText());
        for (const QString &text : mentions)
            QVERIFY2(run.out.contains(text), qPrintable(text + QStringLiteral(" is not in the help")));
        QVERIFY(run.err.isEmpty());
    }

    // Only the first information option counts; other arguments around it
    // are left alone.
    void informationAmongOtherArguments() {
        const Run run = runProgram({QStringLiteral("--backend-url"), QStringLiteral("http://x/"),
                                    QStringLiteral("--version"), QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("tolvi ")));
        // Called directly, the function takes the program name as first element, which QProcess
        // supplies by itself for a child. Without an information option it has to return false.
        QVERIFY(!answerInformationOptions(
            {QStringLiteral("tolvi"), QStringLiteral("--backend-url"), QStringLiteral("http://x/")}));
    }
};

// No application object is made here; QProcess can still be used because its waitForFinished needs
// no running event loop.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
