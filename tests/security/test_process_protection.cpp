// SPDX-License-Identifier: Apache-2.0
// The process keeps what it holds to its owner: no core dumps (a dump would
// hold the sign-in token), and the store, the logs and the data folder
// readable by their owner only, also when they were there with wider modes.

#include "core/helpers/store/local_store.h"
#include "core/utils/log_writer.h"
#include "core/utils/logger.h"
#include "core/utils/private_files.h"
#include "support/file_mode.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Formats a mode the way chmod takes it, so 0600 reads "600"; a negative mode stands for a file
// that is not there.
QString octal(int mode) {
    return mode < 0 ? QStringLiteral("missing") : QString::number(mode, 8);
}

// "path: 644" for every entry whose mode is not the expected one.
QStringList wrongModes(const QList<QPair<QString, int>> &expected) {
    // Collects every mismatch instead of stopping at the first, so one run shows them all. An
    // absent file is listed too when its mode comes back negative, since no expected mode is. An
    // empty list means all matched.
    QStringList wrong;
    for (const auto &[path, mode] : expected)
        if (modeOf(path) != mode)
            wrong << path + QStringLiteral(": ") + octal(modeOf(path));
    return wrong;
}

// A failed check in here records the failure but returns only from this helper; the calling test
// goes on to its next line.
void writeFile(const QString &path, const QByteArray &bytes, int mode) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // The mode given at creation is cut down by the umask, so chmod sets the exact one: 0666 stays
    // 0666 even under umask 022.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// The soft core-size limit of process `pid` from /proc (-1: unreadable).
qint64 coreLimit(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : limits.readAll().split('\n'))
        if (line.startsWith("Max core file size")) {
            // The row's label is 18 characters long. What follows is soft limit, hard limit and
            // unit, so "0 unlimited bytes" gives field 0 = "0", the soft one.
            const QList<QByteArray> fields = line.mid(18).simplified().split(' ');
            // "unlimited" becomes the largest number, so a caller can simply test for more than 0.
            return fields.value(0) == "unlimited" ? std::numeric_limits<qint64>::max() : fields.value(0).toLongLong();
        }
    return -1;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters: the last one
// lowers the hard core limit, which an unprivileged process cannot raise again, and
// programStartsPrivate would then skip itself.
class TestProcessProtection : public QObject {
    Q_OBJECT

private slots:
    void storeFilesAreTheOwnersOnly_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("made anew in a new folder") << false;
        QTest::newRow("there before, readable by all") << true;
    }
    void storeFilesAreTheOwnersOnly() {
        QFETCH(bool, existing);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("data/inner"));
        const QString db = folder + QStringLiteral("/tolvi.sqlite");
        if (existing) {
            {
                QVERIFY(QDir().mkpath(folder));
                // The inner block closes this store before the modes are widened, so the second
                // store below has to open files that already exist.
                LocalStore first(db);
                first.setValue(QStringLiteral("prefsLangKey"), StoredValue(QStringLiteral("ar")));
            }
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                if (QFile::exists(db + suffix))
                    QCOMPARE(::chmod(QFile::encodeName(db + suffix).constData(), 0644), 0);
            // SQLite normally removes its write-ahead log when the last connection closes, so an
            // empty one is put there to have a wide companion file in place.
            writeFile(db + QStringLiteral("-wal"), {}, 0666);
        }
        LocalStore store(db);
        store.setValue(QStringLiteral("prefsLangKey"), StoredValue(QStringLiteral("en")));
        store.append(QStringLiteral("cachedInvoiceListKey"), QStringLiteral("one"));
        // The store is still open at this point; its -wal and -shm companions exist only while a
        // connection uses them.
        QList<QPair<QString, int>> expected{
            {db, 0600}, {db + QStringLiteral("-wal"), 0600}, {db + QStringLiteral("-shm"), 0600}};
        if (!existing) // folders the store made itself
            expected << QPair<QString, int>{folder, 0700} << QPair<QString, int>{root.filePath("data"), 0700};
        const QStringList wrong = wrongModes(expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    void logFileIsTheOwnersOnly_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("made anew in a new folder") << false;
        QTest::newRow("there before, readable by all") << true;
    }
    void logFileIsTheOwnersOnly() {
        QFETCH(bool, existing);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("logs"));
        const QString file = folder + QStringLiteral("/tolvi.log");
        if (existing) {
            QVERIFY(QDir().mkpath(folder));
            writeFile(file, "an earlier line\n", 0644);
        }
        // The log path is shared by the whole process, so the earlier one is kept and put back
        // before anything is checked; a failing check would otherwise return with the log still
        // pointing into the temporary folder.
        const QString before = Log::LogWriter::instance().filePath();
        Log::setFilePath(file);
        Log::info(QStringLiteral("a line for the private log"));
        Log::flush();
        Log::setFilePath(before);
        Log::flush();
        QList<QPair<QString, int>> expected{{file, 0600}};
        if (!existing)
            expected << QPair<QString, int>{folder, 0700};
        const QStringList wrong = wrongModes(expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        QFile log(file);
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Shows that the file whose mode was checked is the one the log really wrote to.
        QVERIFY(log.readAll().contains("a line for the private log"));
    }

    // The real program against a data folder left with wide modes by an
    // earlier version, started with core dumps allowed by its parent.
    void programStartsPrivate_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("first start") << false;
        QTest::newRow("data folder there before, readable by all") << true;
    }
    void programStartsPrivate() {
        QFETCH(bool, existing);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        if (limit.rlim_max == 0)
            QSKIP("core dumps are already forbidden to this test (hard limit 0)");
        // A child inherits its parent's limits, so the soft one is raised first: a 0 found in the
        // program is then its own doing. An unlimited hard limit gives 1 << 30 = 1073741824 bytes;
        // a hard limit of 4096 gives 4096.
        const rlimit allowed{limit.rlim_max == RLIM_INFINITY ? rlim_t(1) << 30 : limit.rlim_max, limit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_CORE, &allowed), 0);

        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("tolvi-data"));
        const QString db = data + QStringLiteral("/tolvi.sqlite");
        const QString log = data + QStringLiteral("/logs/tolvi.log");
        if (existing) {
            QVERIFY(QDir().mkpath(data + QStringLiteral("/logs")));
            QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0755), 0);
            QCOMPARE(::chmod(QFile::encodeName(data + QStringLiteral("/logs")).constData(), 0755), 0);
            // SQLite takes a file of zero length as a new, empty database, so the program can open
            // it.
            writeFile(db, {}, 0644);
            writeFile(db + QStringLiteral("-wal"), {}, 0644);
            writeFile(log, "an earlier line\n", 0644);
        }

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        // No credential store: the program carries on to the login screen.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(qEnvironmentVariable("TOLVI_APP"),
                  {QStringLiteral("--data-dir"), data, QStringLiteral("--backend-url"),
                   QStringLiteral("http://127.0.0.1:9/")});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        const qint64 pid = app.processId();
        // This process may still dump; its child may not.
        QVERIFY(coreLimit(QCoreApplication::applicationPid()) > 0);

        const QList<QPair<QString, int>> expected{
            {data, 0700}, {data + QStringLiteral("/logs"), 0700}, {log, 0600},
            {db, 0600},   {db + QStringLiteral("-wal"), 0600},    {db + QStringLiteral("-shm"), 0600}};
        // Up and running: the login screen was asked for (the route log).
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(log) &&
                [&] {
                    // The log is opened and read afresh on each poll, until the line appears or 30
                    // seconds pass.
                    QFile f(log);
                    return f.open(QIODevice::ReadOnly) && f.readAll().contains("Route pushed: /");
                }(),
            30000);
        // A program that stopped just after logging the route fails here. The next check needs it
        // alive as well, because its /proc entry goes with it and coreLimit would give -1.
        QCOMPARE(app.state(), QProcess::Running);
        QCOMPARE(coreLimit(pid), 0);
        // Modes are read while the program still has its store open, but judged only after it is
        // killed and the limit restored, because a failing QVERIFY2 returns at once.
        const QStringList wrong = wrongModes(expected);
        app.kill();
        app.waitForFinished();
        setrlimit(RLIMIT_CORE, &limit);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // Last: it makes this test process undumpable too.
    void helperTurnsOffCoreDumps() {
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        if (limit.rlim_max > 0) {
            // Dumps are switched on first, limit and flag alike, so that the zeros below can only
            // come from disableCoreDumps. With a hard limit of 0 there is nothing to raise.
            const rlimit allowed{limit.rlim_max == RLIM_INFINITY ? rlim_t(1) << 30 : limit.rlim_max, limit.rlim_max};
            QCOMPARE(setrlimit(RLIMIT_CORE, &allowed), 0);
            QCOMPARE(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
        }
        disableCoreDumps();
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(limit.rlim_cur, rlim_t(0));
        QCOMPARE(limit.rlim_max, rlim_t(0)); // a child cannot raise it again
        // The flag counts beside the limit: Linux does not apply the size limit when core_pattern
        // pipes dumps to a program.
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        // What a child started afterwards reports.
        QProcess child;
        // Limits survive exec while the dumpable flag is normally set again, so the shell is asked
        // for limits: first the soft, then the hard, one per line.
        child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -c; ulimit -H -c")});
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.readAllStandardOutput(), QByteArray("0\n0\n"));
    }
};

// No window is opened in this process, so a core application without a display is enough; the
// program under test brings its own.
QTEST_GUILESS_MAIN(TestProcessProtection)
#include "test_process_protection.moc"
