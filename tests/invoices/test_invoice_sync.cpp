// SPDX-License-Identifier: Apache-2.0
// Invoice creation and the synchronisation of both queues through real HTTP
// against the sandbox, with its fault injection and its journal of requests.

#include "invoice_fixture.h"
#include "support/await_task.h"
#include "support/test_support.h"

#include <QTimer>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

std::unique_ptr<InvoiceCubit> holder() {
    return di().create<InvoiceCubit>();
}

void run(QCoro::Task<> task) {
    awaitTask([&]() -> QCoro::Task<int> {
        co_await std::move(task);
        co_return 0;
    }());
}
} // namespace

class TestInvoiceSync : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;
    std::unique_ptr<StoreFixture> m_store;
    RecordingNotifier m_notifier;
    std::unique_ptr<ProcessWide<Notifier>::Override> m_notifierInPlace;
    int m_number = 100;

    InvoiceModel nextSale() { return saleFor(m_product, ++m_number); }
    // A sale the sandbox refuses: a product that does not exist.
    InvoiceModel refusedSale() {
        InvoiceModel invoice = nextSale();
        (*invoice.listInvoiceDetailsVm)[0].productId = Number(987654);
        return invoice;
    }

private slots:
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>(QStringList{QStringLiteral("--quiet")});
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        m_notifierInPlace = std::make_unique<ProcessWide<Notifier>::Override>(&m_notifier);
    }
    void cleanupTestCase() {
        m_notifierInPlace.reset();
        Connectivity::instance().setOverride(std::nullopt);
    }
    void init() {
        m_store = std::make_unique<StoreFixture>();
        m_store->prefs().setDurableKeys(CacheHelper::durableKeys());
        InvoiceQueueCache::resetIndexes();
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());
        m_notifier.shown.clear();
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
    }
    void cleanup() { m_store.reset(); }

    // --- creation

    void createdOnline() {
        auto cubit = holder();
        const InvoiceModel sale = nextSale();
        run(cubit->createInvoice(sale));
        const auto *created = cubit->as<InvoiceState::CreationSuccess>();
        QVERIFY2(created, qPrintable(cubit->stateText()));
        QVERIFY(created->invoiceEntity.invoiceId.has_value()); // the backend's answer
        QCOMPARE(created->invoiceEntity.offlineNo, sale.offlineNo);
        QCOMPARE(postedNumbers(*m_sandbox), QStringList{*sale.offlineNo});
        QVERIFY(storedNumbers(*m_sandbox).contains(*sale.offlineNo));
        QCOMPARE(InvoiceQueueCache::inFlightCount(), 0);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), 0);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::offline), 0);
        QVERIFY(cubit->stateText().startsWith(
            QStringLiteral("InvoiceState.creationSuccess(invoiceEntity: InvoiceEntity(")));
    }

    void refusedOrUnreachableGoesToPending_data() {
        QTest::addColumn<QString>("fault"); // empty: the sandbox refuses the invoice itself
        QTest::addColumn<int>("code");
        QTest::newRow("invalid invoice, 400") << QString() << 400;
        QTest::newRow("server error")
            << R"({"action":"status","status":503,"body":{"Message":"down"},"path":"AddNewInvoice"})" << 503;
        // Without "count" the rule would catch a second sending too: the
        // journal must show one post only.
        QTest::newRow("connection dropped") << R"({"action":"drop","path":"AddNewInvoice"})" << -7;
    }
    void refusedOrUnreachableGoesToPending() {
        QFETCH(QString, fault);
        QFETCH(int, code);
        if (!fault.isEmpty())
            QVERIFY(m_sandbox->addFault(parseJson(fault)));
        auto cubit = holder();
        const InvoiceModel sale = fault.isEmpty() ? refusedSale() : nextSale();
        run(cubit->createInvoice(sale));
        const auto *error = cubit->as<InvoiceState::Error>();
        QVERIFY2(error, qPrintable(cubit->stateText()));
        QCOMPARE(error->failure.code, code);
        QCOMPARE(postedNumbers(*m_sandbox), QStringList{*sale.offlineNo}); // sent exactly once
        QCOMPARE(numbersOf(InvoiceQueueCache::getCachedPendingInvoices()), QStringList{*sale.offlineNo});
        QCOMPARE(InvoiceQueueCache::inFlightCount(), 0);
    }

    void offlineGoesToTheOfflineQueue() {
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::vpn});
        auto cubit = holder();
        InvoiceQueueCache::cacheInvoice(nextSale());
        const InvoiceModel sale = nextSale();
        run(cubit->createInvoice(sale));
        const auto *cached = cubit->as<InvoiceState::CacheSuccess>();
        QVERIFY2(cached, qPrintable(cubit->stateText()));
        QVERIFY(cached->invoiceEntity == sale);
        const auto queue = InvoiceQueueCache::getCachedInvoices();
        QCOMPARE(queue.size(), size_t(2));
        QCOMPARE(queue.front().invoice.offlineNo, sale.offlineNo); // appended at the end: newest
        QVERIFY(postedNumbers(*m_sandbox).isEmpty());
    }

    void acceptedWithAnUndecodableAnswer() {
        QVERIFY(m_sandbox->addFault(Json::parse(R"({"action":"malformed","path":"AddNewInvoice"})")));
        auto cubit = holder();
        const InvoiceModel sale = nextSale();
        run(cubit->createInvoice(sale));
        const auto *created = cubit->as<InvoiceState::CreationSuccess>();
        QVERIFY2(created, qPrintable(cubit->stateText()));
        QVERIFY(created->invoiceEntity == sale); // the invoice sent
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), 0);
        QCOMPARE(InvoiceQueueCache::inFlightCount(), 0);
    }

    void listsLoad_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("backend") << 0;
        QTest::newRow("offline queue") << 1;
        QTest::newRow("pending queue") << 2;
    }
    void listsLoad() {
        QFETCH(int, type);
        auto cubit = holder();
        const InvoiceModel online = nextSale();
        run(cubit->createInvoice(online));
        InvoiceQueueCache::cacheInvoice(nextSale());
        InvoiceQueueCache::cachePendingInvoice(nextSale());
        InvoiceQueueCache::cachePendingInvoice(nextSale());
        run(cubit->getInvoiceList(type));
        const auto *success = cubit->as<InvoiceState::Success>();
        QVERIFY2(success, qPrintable(cubit->stateText()));
        if (type == 0) {
            QVERIFY(!success->invoiceList.empty());
            QCOMPARE(success->invoiceList.front().offlineNo, online.offlineNo); // newest first from the sandbox
            QVERIFY(success->invoiceList.front().invoiceId.has_value());
        } else {
            QCOMPARE(success->invoiceList.size(), size_t(type == 1 ? 1 : 2));
            if (type == 2)
                QCOMPARE(success->invoiceList.front().offlineNo, QString::number(m_number));
        }
    }

    void backendListFailure() {
        QVERIFY(m_sandbox->addFault(Json::parse(R"({"action":"status","status":500,"path":"GetAllSalesInvoices"})")));
        auto cubit = holder();
        run(cubit->getInvoiceList(0));
        QVERIFY2(cubit->is<InvoiceState::Error>(), qPrintable(cubit->stateText()));
    }

    void changeTab() {
        auto cubit = holder();
        cubit->changeTab(2);
        QCOMPARE(cubit->currentIndex(), 2);
        QCOMPARE(cubit->stateText(), QStringLiteral("InvoiceState.invoiceTabChanged(index: 2)"));
    }

    // --- synchronisation

    void offlineRunOfThreeWithTheSecondFailing() {
        InvoiceQueueCache::cacheInvoice(nextSale());    // third in list order
        InvoiceQueueCache::cacheInvoice(refusedSale()); // second
        InvoiceQueueCache::cacheInvoice(nextSale());    // first
        const QString failing = QString::number(m_number - 1);
        LogCapture log;
        for (int round = 0; round < 2; ++round) {
            auto cubit = holder();
            run(cubit->syncOfflineInvoices(InvoiceQueueCache::getCachedInvoices()));
            QVERIFY2(cubit->is<InvoiceState::ErrorSyncAllInvoices>(), qPrintable(cubit->stateText()));
            QCOMPARE(numbersOf(InvoiceQueueCache::getCachedInvoices()), QStringList{failing});
            QCOMPARE(numbersOf(InvoiceQueueCache::getCachedPendingInvoices()), QStringList{failing}); // once
            QVERIFY(!cubit->loadingSyncOffline());
            QVERIFY(!CacheHelper::getLoadingSyncOffline());
        }
        QVERIFY(
            log.contains(QStringLiteral("--------------------Syncing 1 invoice of 3 invoices }--------------------")));
        QVERIFY(log.contains(QStringLiteral("sync 1 done ")));
        QVERIFY(log.contains(QStringLiteral("sync 3 done ")));
        QVERIFY(!log.contains(QStringLiteral("sync 2 done ")));
        QCOMPARE(m_notifier.shown.front().title, QStringLiteral("تم بدأ المزامنة"));
        QCOMPARE(m_notifier.shown.front().message, QStringLiteral("من فضلك انتظر قليلا"));
        QCOMPARE(m_notifier.shown.back().kind, NotificationKind::Warning);
        QCOMPARE(m_notifier.shown.back().title, QStringLiteral("يوجد فواتير لم يتم مزمانتها"));
        QCOMPARE(m_notifier.shown.back().message, QStringLiteral("حاول في وقت اخر"));
    }

    void pendingRunThatEmpties() {
        QStringList sent;
        for (int i = 0; i < 3; ++i) {
            const InvoiceModel sale = nextSale();
            InvoiceQueueCache::cachePendingInvoice(sale);
            sent.prepend(*sale.offlineNo);
        }
        auto cubit = holder();
        run(cubit->syncPendingInvoices(InvoiceQueueCache::getCachedPendingInvoices()));
        const auto *done = cubit->as<InvoiceState::SuccessSyncAllPendingInvoices>();
        QVERIFY2(done, qPrintable(cubit->stateText()));
        QVERIFY(done->syncedInvoices.empty());
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), 0);
        QCOMPARE(postedNumbers(*m_sandbox), sent); // newest first, each once
        QCOMPARE(m_notifier.shown.back().kind, NotificationKind::Success);
        QCOMPARE(m_notifier.shown.back().title, QStringLiteral("تمت المزامنة بنجاح"));
        QCOMPARE(m_notifier.shown.back().message, QString());
        QCOMPARE(cubit->stateText(), QStringLiteral("InvoiceState.successSyncAllPendingInvoices(syncedInvoices: [])"));
    }

    void runRefusedAtTheStart_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QString>("language");
        QTest::newRow("empty queue, online") << true << false << "en";
        QTest::newRow("offline start") << false << true << "en";
        QTest::newRow("offline start, Arabic") << false << true << "ar";
    }
    void runRefusedAtTheStart() {
        QFETCH(bool, online);
        QFETCH(bool, queued);
        QFETCH(QString, language);
        AppLocale::instance().setLanguage(AppLocale::fromCode(language));
        if (queued) {
            InvoiceQueueCache::cacheInvoice(nextSale());
            InvoiceQueueCache::cachePendingInvoice(nextSale());
        }
        if (!online)
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        for (bool offlineQueue : {true, false}) {
            auto cubit = holder();
            m_notifier.shown.clear();
            auto list =
                offlineQueue ? InvoiceQueueCache::getCachedInvoices() : InvoiceQueueCache::getCachedPendingInvoices();
            run(offlineQueue ? cubit->syncOfflineInvoices(list) : cubit->syncPendingInvoices(list));
            QVERIFY(cubit->is<InvoiceState::Initial>()); // no state
            QCOMPARE(m_notifier.shown.size(), size_t(1));
            QCOMPARE(m_notifier.shown[0].kind, NotificationKind::Error);
            QCOMPARE(m_notifier.shown[0].title, language == "en" ? QStringLiteral("Error") : QStringLiteral("خطأ"));
            QCOMPARE(m_notifier.shown[0].message, language == "en"
                                                      ? QStringLiteral("some thing went wrong, try again later")
                                                      : QStringLiteral("حدث خطأ ما , حاول مرة أخرى لاحقًا"));
        }
        AppLocale::instance().setLanguage(Language::English);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::offline), queued ? 1 : 0);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), queued ? 1 : 0);
        QVERIFY(postedNumbers(*m_sandbox).isEmpty());
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    void holderMadeDuringARunReadsTheFlag() {
        QVERIFY(m_sandbox->addFault(Json::parse(R"({"action":"none","delay_ms":300,"path":"AddNewInvoice"})")));
        InvoiceQueueCache::cacheInvoice(nextSale());
        auto running = holder();
        bool seenOffline = false, seenPending = true;
        QTimer::singleShot(100, [&] {
            auto later = holder();
            seenOffline = later->loadingSyncOffline();
            seenPending = later->loadingSyncPending();
        });
        run(running->syncOfflineInvoices(InvoiceQueueCache::getCachedInvoices()));
        QVERIFY(seenOffline);
        QVERIFY(!seenPending);
        QVERIFY(!holder()->loadingSyncOffline());
    }

    void copyInBothQueuesIsPostedOnce_data() {
        QTest::addColumn<bool>("fromOffline");
        QTest::newRow("offline run") << true;
        QTest::newRow("pending run") << false;
    }
    void copyInBothQueuesIsPostedOnce() {
        QFETCH(bool, fromOffline);
        const InvoiceModel sale = nextSale();
        InvoiceQueueCache::cachePendingInvoice(sale);
        InvoiceQueueCache::cacheInvoice(sale);
        const auto offlineList = InvoiceQueueCache::getCachedInvoices();
        const auto pendingList = InvoiceQueueCache::getCachedPendingInvoices();
        auto cubit = holder();
        run(fromOffline ? cubit->syncOfflineInvoices(offlineList) : cubit->syncPendingInvoices(pendingList));
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::offline), 0);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), 0);
        // The other queue's run, started from a list read earlier, finds
        // nothing more to send than what is still queued.
        run(fromOffline ? cubit->syncPendingInvoices(InvoiceQueueCache::getCachedPendingInvoices())
                        : cubit->syncOfflineInvoices(InvoiceQueueCache::getCachedInvoices()));
        QCOMPARE(postedNumbers(*m_sandbox), QStringList{*sale.offlineNo});
        QCOMPARE(storedNumbers(*m_sandbox).count(*sale.offlineNo), 1);
    }

    void undecodableEntryIsSkippedAndKept() {
        const QString broken = QStringLiteral(R"({"OfflineNO":7,"EmployeeID":"x"})");
        InvoiceQueueCache::cacheInvoice(nextSale());
        m_store->prefs().append(CacheKeys::cachedInvoiceListKey.str(), broken);
        InvoiceQueueCache::cacheInvoice(nextSale());
        auto cubit = holder();
        run(cubit->syncOfflineInvoices(InvoiceQueueCache::getCachedInvoices()));
        QVERIFY2(cubit->is<InvoiceState::ErrorSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(postedNumbers(*m_sandbox).size(), 2);
        QCOMPARE(m_store->prefs().list(CacheKeys::cachedInvoiceListKey.str()), QStringList{broken});
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    void successWithAnUndecodableBodyEndsTheRun() {
        QVERIFY(m_sandbox->addFault(Json::parse(R"({"action":"malformed","path":"AddNewInvoice"})")));
        InvoiceQueueCache::cacheInvoice(nextSale());
        InvoiceQueueCache::cacheInvoice(nextSale());
        auto cubit = holder();
        run(cubit->syncOfflineInvoices(InvoiceQueueCache::getCachedInvoices()));
        QVERIFY2(cubit->is<InvoiceState::SuccessSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::offline), 0);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), 0);
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    // The screen owning a holder closes while its requests are on the way:
    // the sale, the run and the list finish without touching the holder
    // that went, and the queues end as if it had stayed.
    void holderClosedWhileItsRequestsAreOnTheWay() {
        QVERIFY(m_sandbox->addFault(Json::parse(R"({"action":"none","delay_ms":200})")));
        InvoiceQueueCache::cacheInvoice(nextSale());
        InvoiceQueueCache::cacheInvoice(nextSale());
        const InvoiceModel sale = nextSale();

        auto seller = holder();
        QCoro::Task<> selling = seller->createInvoice(sale);
        auto syncer = holder();
        QCoro::Task<> syncing = syncer->syncOfflineInvoices(InvoiceQueueCache::getCachedInvoices());
        auto lister = holder();
        QCoro::Task<> listing = lister->getInvoiceList(0);
        QVERIFY(CacheHelper::getLoadingSyncOffline());
        seller.reset();
        syncer.reset();
        lister.reset();

        run(std::move(selling));
        run(std::move(syncing));
        run(std::move(listing));
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::offline), 0);
        QCOMPARE(InvoiceQueueCache::size(InvoiceQueue::pending), 0);
        QCOMPARE(storedNumbers(*m_sandbox).count(*sale.offlineNo), 1);
        QCOMPARE(postedNumbers(*m_sandbox).size(), 3);
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
        QCOMPARE(m_notifier.shown.back().kind, NotificationKind::Success);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceSync)
#include "test_invoice_sync.moc"
