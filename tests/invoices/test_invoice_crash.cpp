// SPDX-License-Identifier: Apache-2.0
// Kills a process that sells and synchronises against the sandbox at random
// moments, round after round, then checks that every confirmed sale is on
// the backend, in a queue or in the journal of sales in flight (moved to the
// pending queue by the start-up recovery), that no stored entry is torn, and
// that the backend holds no sale twice except where the kill fell between
// the backend storing it and its answer arriving.

#include "support/crash_rounds.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <signal.h>

using namespace tolvi;
using namespace tolvi::test;

class TestInvoiceCrash : public QObject {
    Q_OBJECT

private slots:
    void killedAtRandomLosesNoSale() {
        // Answers wait a little, so that kills fall while posts are out.
        CrashRounds bench("TOLVI_INVOICE_CRASH_CHILD",
                          {QStringLiteral("--quiet"), QStringLiteral("--latency"), QStringLiteral("15")});
        QVERIFY2(bench.ready(), qPrintable(bench.why()));
        SandboxProcess &sandbox = bench.sandbox();

        QSet<QString> confirmed;
        QRandomGenerator random(20240501);
        QElapsedTimer clock;
        clock.start();
        int rounds = 0;
        qint64 roundStart = 0;
        QSet<qint64> cutOff; // journal numbers of posts the kill may have cut off
        while (clock.elapsed() < 35000 && rounds < 60) {
            QProcess process;
            QVERIFY(bench.startChild(process, rounds));
            QTest::qWait(int(random.bounded(150, 700)));
            ::kill(pid_t(process.processId()), SIGKILL);
            process.waitForFinished();
            // The child posts one invoice at a time: the last post of a round
            // is the only one whose answer the kill may have cut off.
            const Json journal = sandbox.journal();
            qint64 lastSeq = 0;
            for (const Json &entry : journal)
                if (entry.value("route", Json()) == "api/POSInvoice/AddNewInvoice" &&
                    entry["seq"].get<qint64>() > roundStart)
                    lastSeq = entry["seq"].get<qint64>();
            if (lastSeq > 0)
                cutOff.insert(lastSeq);
            if (!journal.empty())
                roundStart = journal.back()["seq"].get<qint64>();
            for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
                if (line.startsWith("CONFIRMED "))
                    confirmed.insert(QString::fromLatin1(line.mid(10)));
            ++rounds;
        }
        QVERIFY(confirmed.size() > 20);

        // The next start of the program: the recovery step.
        RestartedStore restarted(bench.storeFile());
        InvoiceQueueCache &queues = restarted.queues;
        const int recovered = restarted.recovered;
        QCOMPARE(queues.inFlightCount(), 0);

        // No torn entry: every stored entry decodes.
        const QueueContent offlineContent = queues.read(InvoiceQueue::offline);
        const QueueContent pendingContent = queues.read(InvoiceQueue::pending);
        QVERIFY(offlineContent.unreadable.empty());
        QVERIFY(pendingContent.unreadable.empty());
        const auto &offline = offlineContent.invoices;
        const auto &pending = pendingContent.invoices;
        QCOMPARE(qsizetype(offline.size()), queues.size(InvoiceQueue::offline));
        QCOMPARE(qsizetype(pending.size()), queues.size(InvoiceQueue::pending));

        const QStringList onBackend = storedNumbers(sandbox);
        QSet<QString> everywhere(onBackend.begin(), onBackend.end());
        for (const QString &n : numbersOf(offline))
            everywhere.insert(n);
        for (const QString &n : numbersOf(pending))
            everywhere.insert(n);
        QStringList lost;
        for (const QString &n : confirmed)
            if (!everywhere.contains(n))
                lost << n;
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost sales: ") + lost.join(QLatin1Char(' '))));

        // Sales whose post the kill may have cut off: stored by the backend,
        // but the client died before it could act on the answer.
        QSet<QString> unanswered;
        for (const Json &entry : sandbox.journal())
            if (entry.value("route", Json()) == "api/POSInvoice/AddNewInvoice" &&
                cutOff.contains(entry["seq"].get<qint64>())) {
                const Json body = Json::parse(entry.value("body", std::string()), nullptr, false);
                if (body.is_object() && body.contains("OfflineNO"))
                    unanswered.insert(QString::fromStdString(body["OfflineNO"].get<std::string>()));
            }
        QStringList unexplained;
        int killedAfterStore = 0;
        QSet<QString> seen;
        for (const QString &n : onBackend) {
            if (!seen.contains(n)) {
                seen.insert(n);
                continue;
            }
            if (unanswered.contains(n))
                ++killedAfterStore;
            else
                unexplained << n;
        }
        // A sale on the backend may also still wait in a queue for the same
        // reason; after a synchronisation it would be there twice.
        qInfo("rounds %d, confirmed sales %lld, on the backend %lld, offline %zu, pending %zu, recovered from the "
              "journal %d, stored twice because the kill fell after the backend stored them: %d",
              rounds, qlonglong(confirmed.size()), qlonglong(onBackend.size()), offline.size(), pending.size(),
              recovered, killedAfterStore);
        QVERIFY2(unexplained.isEmpty(),
                 qPrintable(QStringLiteral("stored twice: ") + unexplained.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceCrash)
#include "test_invoice_crash.moc"
