// SPDX-License-Identifier: Apache-2.0
// The two invoice queues and the journal of sales in flight in the local
// store: order, removal by stored position, entries that no longer decode,
// the equality check and the start-up recovery.

#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {
InvoiceModel sale(int number) {
    InvoiceModel invoice;
    invoice.offlineNo = QString::number(number);
    invoice.employeeId = Number(3);
    invoice.totalPay = Number(10.5); // not written: the stored form lacks it
    invoice.invoiceDate = DateTime::parse(QStringLiteral("2024-05-01T13:45:10.123456"));
    return invoice;
}

QStringList numbers(const std::vector<QueuedInvoice> &queue) {
    QStringList out;
    for (const QueuedInvoice &q : queue)
        out << q.invoice.offlineNo.value_or(QString()) + QLatin1Char('@') + QString::number(q.position);
    return out;
}

QString key(InvoiceQueue queue) {
    return queue == InvoiceQueue::offline ? CacheKeys::cachedInvoiceListKey.str()
                                          : CacheKeys::cachedPendingInvoiceListKey.str();
}
} // namespace

class TestInvoiceQueues : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreFixture> m_store;

private slots:
    void init() {
        m_store = std::make_unique<StoreFixture>();
        m_store->prefs().setDurableKeys(CacheHelper::durableKeys());
        InvoiceQueueCache::resetIndexes();
    }
    void cleanup() { m_store.reset(); }

    void newestFirstWithStoredPositions_data() {
        QTest::addColumn<int>("queue");
        QTest::newRow("offline") << int(InvoiceQueue::offline);
        QTest::newRow("pending") << int(InvoiceQueue::pending);
    }
    void newestFirstWithStoredPositions() {
        QFETCH(int, queue);
        const auto q = InvoiceQueue(queue);
        LogCapture log;
        QVERIFY(InvoiceQueueCache::read(q).empty());
        for (int n : {1, 2, 3}) // A, B, C
            InvoiceQueueCache::append(q, sale(n));
        QCOMPARE(numbers(InvoiceQueueCache::read(q)), (QStringList{"3@2", "2@1", "1@0"}));
        QVERIFY(log.contains(q == InvoiceQueue::offline
                                 ? QStringLiteral("Invoice cached: {\"EmployeeID\":3,\"OfflineNO\":\"1\"")
                                 : QStringLiteral("pending Invoice cached: {\"EmployeeID\":3")));
        QVERIFY(log.contains(QStringLiteral("Raw JSON String: ")));
        QVERIFY(log.contains(QStringLiteral("Decoded JSON: ")));

        // Position 0 is the oldest: A.
        const bool removed =
            q == InvoiceQueue::offline ? CacheHelper::clearCachedInvoice(0) : CacheHelper::clearCachedPendingInvoice(0);
        QVERIFY(removed);
        QCOMPARE(numbers(InvoiceQueueCache::read(q)), (QStringList{"3@1", "2@0"}));
        if (q == InvoiceQueue::offline) {
            QVERIFY(log.contains(QStringLiteral("before remove 3")));
            QVERIFY(log.contains(QStringLiteral("after remove 2")));
        }
        // Outside the list: nothing changes.
        QVERIFY(!CacheHelper::clearCachedInvoice(5));
        QVERIFY(!CacheHelper::clearCachedPendingInvoice(-1));
        QCOMPARE(InvoiceQueueCache::size(q), 2);
    }

    void undecodableEntryIsSkippedAndKept() {
        LogCapture log;
        InvoiceQueueCache::cacheInvoice(sale(1));
        m_store->prefs().append(key(InvoiceQueue::offline), QStringLiteral(R"({"EmployeeID":"three"})"));
        m_store->prefs().append(key(InvoiceQueue::offline), QStringLiteral("not json"));
        InvoiceQueueCache::cacheInvoice(sale(4));

        const auto queue = InvoiceQueueCache::getCachedInvoices();
        QCOMPARE(numbers(queue), (QStringList{"4@3", "1@0"}));
        QVERIFY(log.contains(QStringLiteral("ERROR")));
        QVERIFY(log.contains(QStringLiteral("entry 2 does not decode")));
        QVERIFY(log.contains(QStringLiteral("entry 1 does not decode")));
        // Removing the decoded ones leaves the others untouched.
        for (const QueuedInvoice &entry : queue)
            QVERIFY(InvoiceQueueCache::remove(InvoiceQueue::offline, entry));
        QCOMPARE(m_store->prefs().list(key(InvoiceQueue::offline)),
                 (QStringList{R"({"EmployeeID":"three"})", "not json"}));
    }

    void removalFindsAnEntryThatMoved() {
        for (int n : {1, 2, 3})
            InvoiceQueueCache::cachePendingInvoice(sale(n));
        const auto queue = InvoiceQueueCache::getCachedPendingInvoices(); // 3@2, 2@1, 1@0
        // An older entry leaves first (a copy accepted from the other queue):
        // the positions read before no longer hold.
        QCOMPARE(InvoiceQueueCache::removeEqual(InvoiceQueue::pending, sale(1)), 1);
        QVERIFY(InvoiceQueueCache::remove(InvoiceQueue::pending, queue[0]));
        QCOMPARE(numbers(InvoiceQueueCache::getCachedPendingInvoices()), (QStringList{"2@0"}));
    }

    void equalityUsesTheStoredForm_data() {
        QTest::addColumn<bool>("sameSale");
        QTest::newRow("same sale") << true;
        QTest::newRow("another number") << false;
    }
    void equalityUsesTheStoredForm() {
        QFETCH(bool, sameSale);
        InvoiceQueueCache::cachePendingInvoice(sale(1));
        InvoiceModel asked = sale(sameSale ? 1 : 2);
        asked.totalPay = Number(99); // "TotalPay" is not stored: it plays no part
        QCOMPARE(InvoiceQueueCache::containsEqual(InvoiceQueue::pending, asked), sameSale);
        QVERIFY(!InvoiceQueueCache::containsEqual(InvoiceQueue::offline, asked));
        // The index follows changes made meanwhile.
        InvoiceQueueCache::cachePendingInvoice(sale(2));
        QVERIFY(InvoiceQueueCache::containsEqual(InvoiceQueue::pending, sale(2)));
        QCOMPARE(InvoiceQueueCache::removeEqual(InvoiceQueue::pending, sale(2)), 1);
        QVERIFY(!InvoiceQueueCache::containsEqual(InvoiceQueue::pending, sale(2)));
    }

    void recoveryMovesSalesInFlightToPending() {
        const QString a = InvoiceQueueCache::journalInFlight(sale(1));
        InvoiceQueueCache::journalInFlight(sale(2));
        InvoiceQueueCache::journalInFlight(sale(3));
        InvoiceQueueCache::clearInFlight(a);             // accepted
        InvoiceQueueCache::cachePendingInvoice(sale(3)); // queued, then the process died
        QCOMPARE(InvoiceQueueCache::inFlightCount(), 2);

        QCOMPARE(recoverInFlightInvoices(), 1);
        QCOMPARE(InvoiceQueueCache::inFlightCount(), 0);
        QCOMPARE(numbers(InvoiceQueueCache::getCachedPendingInvoices()), (QStringList{"2@1", "3@0"}));
        QCOMPARE(recoverInFlightInvoices(), 0);
    }

    // Forgetting the indexes used to rebuild them from the store first: it
    // read and decoded both whole queues for nothing, and threw when the
    // store file was damaged (found by fuzz_store) or no store was there.
    void forgettingTheIndexesReadsNoStore() {
        InvoiceQueueCache::cacheInvoice(sale(1));
        QVERIFY(InvoiceQueueCache::containsEqual(InvoiceQueue::offline, sale(1)));
        {
            const ProcessWide<LocalStore>::Override noStore(nullptr);
            QVERIFY_THROWS_NO_EXCEPTION(InvoiceQueueCache::resetIndexes());
        }
        QVERIFY(InvoiceQueueCache::containsEqual(InvoiceQueue::offline, sale(1)));
        QVERIFY(!InvoiceQueueCache::containsEqual(InvoiceQueue::offline, sale(2)));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceQueues)
#include "test_invoice_queues.moc"
