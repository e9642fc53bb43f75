// SPDX-License-Identifier: Apache-2.0
// A child process appending to a durable list is killed with SIGKILL at
// random moments: every append that returned is there, no entry is torn, and
// the store opens cleanly afterwards.

#include "core/helpers/store/local_store.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace tolvi;

class TestStoreCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWritersLoseNothing() {
        const QString child = qEnvironmentVariable("TOLVI_CRASH_CHILD");
        QVERIFY2(!child.isEmpty(), "TOLVI_CRASH_CHILD is not set");
        QTemporaryDir dir;
        const QString db = dir.filePath("prefs.sqlite");
        const QString key = QStringLiteral("cachedInvoiceListKey");
        QRandomGenerator random(20261216);
        qint64 confirmed = -1; // the highest number the child reported

        for (int round = 0; round < 12; ++round) {
            QProcess p;
            p.start(child, {db, key});
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForReadyRead(10000)); // it is appending
            QTest::qWait(int(random.bounded(10, 120)));
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
                if (!line.isEmpty())
                    confirmed = std::max(confirmed, line.toLongLong());

            LocalStore store(db);
            const QStringList entries = store.list(key);
            QVERIFY2(entries.size() > confirmed, qPrintable(QStringLiteral("round %1: %2 entries, %3 confirmed")
                                                                .arg(round)
                                                                .arg(entries.size())
                                                                .arg(confirmed + 1)));
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const qsizetype bar = entries[i].lastIndexOf(QLatin1Char('|'));
                QVERIFY(bar > 0);
                const QString body = entries[i].left(bar);
                QVERIFY2(body.startsWith(QStringLiteral("entry-%1-").arg(i)), qPrintable(body.left(20)));
                const QString sum =
                    QString::fromLatin1(QCryptographicHash::hash(body.toUtf8(), QCryptographicHash::Md5).toHex());
                QCOMPARE(entries[i].mid(bar + 1), sum);
            }
        }
        QVERIFY(confirmed > 12); // the child really got work done
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "test_store_crash.moc"
