// SPDX-License-Identifier: Apache-2.0
// Kills a process that sells, closes shifts and synchronises against the
// sandbox at random moments, round after round, each round starting again
// on the same store (with the start-up's recovery). Then: the ledger holds
// every confirmed sale exactly once, the Z reports are numbered 1, 2, 3 ...
// with none skipped or given twice, every close the child saw through is
// there, and no shift is half closed (open and closed at once, or closed
// twice).

#include "core/helpers/day_keys.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/data/shift_book.h"
#include "support/crash_rounds.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <signal.h>

using namespace tolvi;
using namespace tolvi::test;

class TestDayCrash : public QObject {
    Q_OBJECT

private slots:
    void killedAtRandomKeepsTheDayWhole() {
        CrashRounds bench("TOLVI_DAY_CRASH_CHILD", {QStringLiteral("--quiet")});
        QVERIFY2(bench.ready(), qPrintable(bench.why()));

        QSet<QString> confirmed;
        QSet<qint64> closed;
        int killedWhileClosing = 0;
        QRandomGenerator random(20261217);
        QElapsedTimer clock;
        clock.start();
        int rounds = 0;
        while (clock.elapsed() < 40000 && rounds < 80) {
            QProcess process;
            QVERIFY(bench.startChild(process, rounds));
            // The kill falls after a random number of lines, while the
            // child goes on: between any two of its steps.
            const int lines = int(random.bounded(1, 60));
            int seen = 0;
            QByteArray last;
            while (seen < lines && process.state() == QProcess::Running) {
                if (!process.canReadLine() && !process.waitForReadyRead(10000))
                    break;
                while (process.canReadLine() && seen < lines) {
                    last = process.readLine().trimmed();
                    ++seen;
                    if (last.startsWith("CONFIRMED "))
                        confirmed.insert(QString::fromLatin1(last.mid(10)));
                    else if (last.startsWith("CLOSED "))
                        closed.insert(last.mid(7).toLongLong());
                }
            }
            // The child sells until it is killed: one that stopped by
            // itself failed (and a pid of 0 would signal this whole group).
            const qint64 pid = process.processId();
            if (process.state() != QProcess::Running || pid <= 0)
                QFAIL(qPrintable(QStringLiteral("the child stopped by itself (exit code %1): %2")
                                     .arg(process.exitCode())
                                     .arg(QString::fromLocal8Bit(process.readAllStandardError()))));
            ::kill(pid_t(pid), SIGKILL);
            process.waitForFinished();
            for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
                if (line.startsWith("CONFIRMED "))
                    confirmed.insert(QString::fromLatin1(line.mid(10)));
                else if (line.startsWith("CLOSED "))
                    closed.insert(line.mid(7).toLongLong());
                if (!line.isEmpty())
                    last = line;
            }
            if (last == "CLOSING")
                ++killedWhileClosing;
            ++rounds;
        }
        QVERIFY(confirmed.size() > 40);
        QVERIFY(closed.size() > 5);

        // The next start of the program.
        RestartedStore restarted(bench.storeFile());
        LocalStore &store = restarted.store;
        auto shifts = std::make_shared<ShiftBook>(store);
        SalesLedger ledger(store, shifts);
        ledger.settleInFlight(SaleRoute::queuedPending);

        // Every ledger line decodes, and names one sale once.
        const std::vector<LocalStore::ListEntry> lines = store.entries(CacheKeys::salesLedger.str());
        const std::vector<SaleRecord> sales = ledger.sales();
        QCOMPARE(sales.size(), lines.size());
        QHash<QString, int> times;
        for (const SaleRecord &s : sales)
            ++times[s.number];
        QStringList twice, missing;
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            if (it.value() > 1)
                twice << it.key();
        for (const QString &n : confirmed)
            if (!times.contains(n))
                missing << n;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("confirmed, not in the ledger: ") + missing.join(' ')));
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("in the ledger twice: ") + twice.join(' ')));
        // No line is left in flight after the recovery.
        for (const SaleRecord &s : sales)
            QVERIFY(s.route != SaleRoute::inFlight);

        // Z numbers: 1 .. last, each once, each close seen by the child kept.
        const std::vector<ShiftReport> zs = shifts->zReports();
        QCOMPARE(qint64(zs.size()), shifts->lastZNumber());
        QSet<qint64> shiftsClosed;
        for (size_t i = 0; i < zs.size(); ++i) {
            QCOMPARE(zs[i].zNumber, qint64(i + 1));
            QVERIFY2(!shiftsClosed.contains(zs[i].shiftId), "a shift closed twice");
            shiftsClosed.insert(zs[i].shiftId);
        }
        for (const qint64 z : closed)
            QVERIFY2(z <= shifts->lastZNumber(), "a close the child saw through is lost");
        // No half-closed shift: the one open (if any) has no Z report, and
        // every sale belongs to a closed shift or to the open one.
        const std::optional<Shift> open = shifts->current();
        if (open)
            QVERIFY(!shiftsClosed.contains(open->id));
        for (const SaleRecord &s : sales)
            QVERIFY(shiftsClosed.contains(s.shift) || (open && open->id == s.shift));
        // A Z report counts the ledger's sales of its shift.
        QHash<qint64, int> perShift;
        for (const SaleRecord &s : sales)
            ++perShift[s.shift];
        for (const ShiftReport &z : zs)
            QCOMPARE(z.sales, perShift.value(z.shiftId));
        qInfo("rounds %d, confirmed sales %lld, ledger %zu, Z reports %zu, killed while closing %d", rounds,
              qlonglong(confirmed.size()), sales.size(), zs.size(), killedWhileClosing);
    }
};

QTEST_GUILESS_MAIN(TestDayCrash)
#include "test_day_crash.moc"
