// SPDX-License-Identifier: Apache-2.0
// One program per data folder, with the real program: a second start on the
// folder of a running one says that tolvi is already running there and ends
// without touching the store (the first one's sale in flight stays in its
// journal, the queues as they were); once the first one is killed (SIGKILL,
// its lock left behind), the next start goes ahead and recovers that sale.

#include "core/helpers/cache_helper.h"
#include "core/utils/instance_lock.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

using namespace tolvi;

namespace {

QProcessEnvironment programEnvironment(const QTemporaryDir &root, bool exitAfterFirstFrame) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    // No credential store: the program carries on to the login screen.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    if (exitAfterFirstFrame)
        env.insert(QStringLiteral("TOLVI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("TOLVI_EXIT_AFTER_FIRST_FRAME"));
    return env;
}

QStringList programArguments(const QString &data) {
    return {QStringLiteral("--data-dir"), data, QStringLiteral("--backend-url"), QStringLiteral("http://127.0.0.1:9/")};
}

bool logSays(const QString &log, const QByteArray &text) {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondStartIsRefusedUntilTheFirstIsGone() {
        const QString program = qEnvironmentVariable("TOLVI_APP");
        QVERIFY2(!program.isEmpty(), "TOLVI_APP is not set");
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        const QString db = data + QStringLiteral("/tolvi.sqlite");
        const QString log = data + QStringLiteral("/logs/tolvi.log");

        // The first program, up and running (its route log has the first screen).
        QProcess first;
        first.setProcessEnvironment(programEnvironment(root, false));
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(program, programArguments(data));
        QVERIFY2(first.waitForStarted(), qPrintable(first.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(logSays(log, "Route pushed: /"), 30000);
        QVERIFY(QFile::exists(QDir(data).filePath(QString::fromLatin1(InstanceLock::fileName))));

        // A sale of the first one is being posted: it is in its journal.
        const QString sale = QStringLiteral(R"({"OfflineNO":"77","InvoiceDate":"2026-12-16T13:45:10"})");
        qint64 journalled = 0;
        {
            LocalStore store(db);
            journalled = store.append(CacheKeys::inFlightInvoiceListKey.str(), sale);
        }

        // The second start on the same folder.
        QProcess second;
        second.setProcessEnvironment(programEnvironment(root, true));
        second.start(program, programArguments(data));
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 3);
        const QString said = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("tolvi is already running with the data folder %1").arg(data)),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("(process %1)").arg(first.processId())), qPrintable(said));
        // Nothing came down, nothing moved.
        QCOMPARE(first.state(), QProcess::Running);
        {
            LocalStore store(db);
            QCOMPARE(store.entries(CacheKeys::inFlightInvoiceListKey.str()),
                     (std::vector<LocalStore::ListEntry>{{journalled, sale}}));
            QCOMPARE(store.listSize(CacheKeys::cachedPendingInvoiceListKey.str()), 0);
        }

        // The first one is killed: its lock stays behind, and does not block.
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFile::exists(QDir(data).filePath(QString::fromLatin1(InstanceLock::fileName))));
        QProcess next;
        next.setProcessEnvironment(programEnvironment(root, true));
        next.start(program, programArguments(data));
        QVERIFY(next.waitForFinished(30000));
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(next.readAllStandardOutput().contains("first frame"));
        // It went ahead: the interrupted sale is in the pending queue now.
        LocalStore store(db);
        QCOMPARE(store.listSize(CacheKeys::inFlightInvoiceListKey.str()), 0);
        const QStringList pending = store.list(CacheKeys::cachedPendingInvoiceListKey.str());
        QCOMPARE(pending.size(), 1);
        QVERIFY2(pending[0].contains(QStringLiteral(R"("OfflineNO":"77")")), qPrintable(pending[0]));
    }

    // The lock itself: a live holder keeps it however old its lock is; a
    // holder that is gone does not.
    void lockOfALiveProgramIsKept() {
        QTemporaryDir dir;
        InstanceLock mine(dir.path());
        QVERIFY(mine.tryLock());
        // Older than QLockFile's default stale time (30 s).
        QFile lockFile(mine.filePath());
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        lockFile.close();
        InstanceLock other(dir.path());
        QVERIFY(!other.tryLock());
        QCOMPARE(other.holderPid(), QCoreApplication::applicationPid());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
