// SPDX-License-Identifier: Apache-2.0
// The two invoice queues and the journal of sales in flight in the local
// store: order, entries named by their key in the store (never given twice),
// removal by key, entries that no longer decode, the equality check, the
// running number and the start-up recovery.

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
        out << q.invoice.offlineNo.value_or(QString());
    return out;
}
} // namespace

class TestInvoiceQueues : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<InvoiceQueueCache> m_queues;

private slots:
    void init() {
        m_store = std::make_unique<StoreFixture>();
        m_store->prefs().setDurableKeys(CacheHelper::durableKeys());
        m_queues = std::make_unique<InvoiceQueueCache>(m_store->prefs());
    }
    void cleanup() {
        m_queues.reset();
        m_store.reset();
    }

    void newestFirstRemovedByKey_data() {
        QTest::addColumn<int>("queue");
        QTest::newRow("offline") << int(InvoiceQueue::offline);
        QTest::newRow("pending") << int(InvoiceQueue::pending);
    }
    void newestFirstRemovedByKey() {
        QFETCH(int, queue);
        const auto q = InvoiceQueue(queue);
        LogCapture log;
        QVERIFY(m_queues->read(q).invoices.empty());
        std::vector<QueueEntryKey> keys;
        for (int n : {1, 2, 3}) // A, B, C
            keys.push_back(m_queues->append(q, sale(n)));
        const QueueContent content = m_queues->read(q);
        QCOMPARE(numbers(content.invoices), (QStringList{"3", "2", "1"}));
        QCOMPARE(content.invoices[0].key, keys[2]);
        QCOMPARE(content.invoices[2].key, keys[0]);
        QVERIFY(log.contains(q == InvoiceQueue::offline
                                 ? QStringLiteral("Invoice cached: {\"EmployeeID\":3,\"OfflineNO\":\"1\"")
                                 : QStringLiteral("pending Invoice cached: {\"EmployeeID\":3")));
        QVERIFY(log.contains(QStringLiteral("Raw JSON String: ")));
        QVERIFY(log.contains(QStringLiteral("Decoded JSON: ")));

        // B leaves by its key; A and C keep theirs.
        QVERIFY(m_queues->remove(q, keys[1]));
        QCOMPARE(numbers(m_queues->read(q).invoices), (QStringList{"3", "1"}));
        QCOMPARE(m_queues->find(q, keys[2])->invoice.offlineNo, QString("3"));
        QVERIFY(!m_queues->find(q, keys[1]));
        if (q == InvoiceQueue::offline) {
            QVERIFY(log.contains(QStringLiteral("before remove 3")));
            QVERIFY(log.contains(QStringLiteral("after remove 2")));
        }
        // A key no longer (or never) stored changes nothing.
        QVERIFY(!m_queues->remove(q, keys[1]));
        QVERIFY(!m_queues->remove(q, 9999));
        QCOMPARE(m_queues->size(q), 2);
    }

    // The newest entry leaves and a new sale comes: it gets a key of its
    // own, so a row still naming the one that left opens nothing else.
    void keysAreNeverGivenTwice() {
        const QueueEntryKey a = m_queues->append(InvoiceQueue::offline, sale(1));
        const QueueEntryKey b = m_queues->append(InvoiceQueue::offline, sale(2));
        QVERIFY(m_queues->remove(InvoiceQueue::offline, b));
        const QueueEntryKey c = m_queues->append(InvoiceQueue::offline, sale(3));
        QVERIFY(c != b && c != a);
        QVERIFY(!m_queues->find(InvoiceQueue::offline, b));
        // Also after the store is opened again.
        QVERIFY(m_queues->remove(InvoiceQueue::offline, c));
        const QString path = m_store->dir() + QStringLiteral("/prefs.sqlite");
        LocalStore again(path);
        InvoiceQueueCache reopened(again);
        const QueueEntryKey d = reopened.append(InvoiceQueue::offline, sale(4));
        QVERIFY(d != b && d != c);
    }

    void undecodableEntryIsKeptAndCounted() {
        LogCapture log;
        const QString key = InvoiceQueueCache::storeKeyOf(InvoiceQueue::offline);
        m_queues->append(InvoiceQueue::offline, sale(1));
        const qint64 wrongType = m_store->prefs().append(key, QStringLiteral(R"({"EmployeeID":"three"})"));
        const qint64 notJson = m_store->prefs().append(key, QStringLiteral("not json"));
        m_queues->append(InvoiceQueue::offline, sale(4));

        const QueueContent content = m_queues->read(InvoiceQueue::offline);
        QCOMPARE(numbers(content.invoices), (QStringList{"4", "1"}));
        QCOMPARE(content.unreadable, (std::vector<QueueEntryKey>{notJson, wrongType}));
        // The log names each one by its key.
        QVERIFY(log.contains(QStringLiteral("ERROR")));
        QVERIFY(log.contains(QStringLiteral("entry %1 does not decode").arg(wrongType)));
        QVERIFY(log.contains(QStringLiteral("entry %1 does not decode").arg(notJson)));
        QVERIFY(!m_queues->find(InvoiceQueue::offline, notJson));
        // Removing the decoded ones leaves the others untouched.
        for (const QueuedInvoice &entry : content.invoices)
            QVERIFY(m_queues->remove(InvoiceQueue::offline, entry.key));
        QCOMPARE(m_store->prefs().list(key), (QStringList{R"({"EmployeeID":"three"})", "not json"}));
    }

    void equalityUsesTheStoredForm_data() {
        QTest::addColumn<bool>("sameSale");
        QTest::newRow("same sale") << true;
        QTest::newRow("another number") << false;
    }
    void equalityUsesTheStoredForm() {
        QFETCH(bool, sameSale);
        m_queues->append(InvoiceQueue::pending, sale(1));
        InvoiceModel asked = sale(sameSale ? 1 : 2);
        asked.totalPay = Number(99); // "TotalPay" is not stored: it plays no part
        QCOMPARE(m_queues->containsEqual(InvoiceQueue::pending, asked), sameSale);
        QVERIFY(!m_queues->containsEqual(InvoiceQueue::offline, asked));
        // The index follows changes made meanwhile, through this object or
        // straight in the store.
        m_queues->append(InvoiceQueue::pending, sale(2));
        QVERIFY(m_queues->containsEqual(InvoiceQueue::pending, sale(2)));
        QCOMPARE(m_queues->removeEqual(InvoiceQueue::pending, sale(2)), 1);
        QVERIFY(!m_queues->containsEqual(InvoiceQueue::pending, sale(2)));
        m_store->prefs().append(InvoiceQueueCache::storeKeyOf(InvoiceQueue::pending),
                                InvoiceQueueCache::textOf(sale(5)));
        QVERIFY(m_queues->containsEqual(InvoiceQueue::pending, sale(5)));
    }

    void runningNumberAdvancesDurably() {
        QCOMPARE(m_queues->takeOfflineNo(), Number(1));
        QCOMPARE(m_queues->takeOfflineNo(), Number(2));
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 0), 3.0);
        // A logout keeps it.
        CacheHelper::clearData();
        QCOMPARE(m_queues->takeOfflineNo(), Number(3));
        // Written to disk before it is answered: a second handle on the same
        // file reads the advanced number.
        LocalStore again(m_store->dir() + QStringLiteral("/prefs.sqlite"));
        QCOMPARE(again.value(CacheKeys::offlineNo.str()), std::optional<StoredValue>(qint64(4)));
    }
    void runningNumberKeepsAStoredReal() {
        CacheHelper::setData(CacheKeys::offlineNo.str(), StoredValue(7.0));
        QCOMPARE(m_queues->takeOfflineNo().toDouble(), 7.0);
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 0), 8.0);
    }

    void recoveryMovesSalesInFlightToPending() {
        const QueueEntryKey a = m_queues->journalInFlight(sale(1));
        m_queues->journalInFlight(sale(2));
        m_queues->journalInFlight(sale(3));
        m_queues->clearInFlight(a);                       // accepted
        m_queues->append(InvoiceQueue::pending, sale(3)); // queued, then the process died
        QCOMPARE(m_queues->inFlightCount(), 2);

        QCOMPARE(m_queues->recoverInFlightInvoices(), 1);
        QCOMPARE(m_queues->inFlightCount(), 0);
        QCOMPARE(numbers(m_queues->read(InvoiceQueue::pending).invoices), (QStringList{"2", "3"}));
        QCOMPARE(m_queues->recoverInFlightInvoices(), 0);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceQueues)
#include "test_invoice_queues.moc"
