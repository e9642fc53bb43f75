// SPDX-License-Identifier: Apache-2.0
// Invoice creation and the synchronisation of both queues through the
// outbox (SaleOutbox) and real HTTP against the sandbox, with its fault
// injection and its journal of requests: one run at a time across both
// queues, entries checked before each post, unreadable entries kept and
// counted apart; a disk that fills up loses no sale and sends none twice.

#include "features/day/data/sales_ledger.h"
#include "full_disk_vfs.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"
#include "support/test_world.h"

#include <QTimer>

#include <QtTest>
#include <algorithm>

using namespace tolvi;
using namespace tolvi::test;

namespace {

std::unique_ptr<InvoiceCubit> holder() {
    return di().create<InvoiceCubit>();
}

} // namespace

class TestInvoiceSync : public QObject {
    Q_OBJECT
    // Every store of these tests is opened through it: the disk fills up
    // when a case says so.
    std::unique_ptr<FullDiskVfs> m_disk;
    SaleBackend m_backend;
    std::optional<TestWorld> m_world;
    int m_number = 100;

    InvoiceModel nextSale() { return saleFor(m_backend.product(), ++m_number); }
    // A sale too long for the room left in the store's last page.
    InvoiceModel longSale(InvoiceModel invoice) {
        invoice.comment = *invoice.comment + QLatin1Char(' ') + QString(9000, QLatin1Char('c'));
        return invoice;
    }
    SaleOutbox &outbox() { return *di().get<SaleOutbox>(); }
    // The store may not grow beyond its pages now (what it holds is
    // checkpointed into the file first); removals still fit.
    void fillStorePages() {
        LocalStore &store = m_world->store().prefs();
        QVERIFY(store.compact());
        store.limitPages(store.sizeOnDisk().database / 4096);
    }
    // A sale the sandbox refuses: a product that does not exist.
    InvoiceModel refusedSale() {
        InvoiceModel invoice = nextSale();
        (*invoice.listInvoiceDetailsVm)[0].productId = Number(987654);
        return invoice;
    }

private slots:
    void initTestCase() {
        m_disk = std::make_unique<FullDiskVfs>();
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
    }
    void cleanupTestCase() {
        // The last store goes before the disk it was opened through.
        di().reset();
        m_world.reset();
        m_disk.reset();
    }
    void init() {
        QVERIFY(m_backend.fresh());
        m_world.emplace();
    }
    void cleanup() {
        m_disk->setFull(false);
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_world.reset();
    }

    // --- creation

    void createdOnline() {
        auto cubit = holder();
        const InvoiceModel sale = nextSale();
        runTask(cubit->createInvoice(sale));
        const auto *created = cubit->as<InvoiceState::CreationSuccess>();
        QVERIFY2(created, qPrintable(cubit->stateText()));
        QVERIFY(created->invoiceEntity.invoiceId.has_value()); // the backend's answer
        QCOMPARE(created->invoiceEntity.offlineNo, sale.offlineNo);
        QCOMPARE(postedNumbers(m_backend.sandbox()), QStringList{*sale.offlineNo});
        QVERIFY(storedNumbers(m_backend.sandbox()).contains(*sale.offlineNo));
        QCOMPARE(queues().inFlightCount(), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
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
            QVERIFY(m_backend.sandbox().addFault(parseJson(fault)));
        auto cubit = holder();
        const InvoiceModel sale = fault.isEmpty() ? refusedSale() : nextSale();
        runTask(cubit->createInvoice(sale));
        const auto *error = cubit->as<InvoiceState::Error>();
        QVERIFY2(error, qPrintable(cubit->stateText()));
        QCOMPARE(error->failure.code, code);
        QCOMPARE(postedNumbers(m_backend.sandbox()), QStringList{*sale.offlineNo}); // sent exactly once
        QCOMPARE(numbersIn(InvoiceQueue::pending), QStringList{*sale.offlineNo});
        QCOMPARE(queues().inFlightCount(), 0);
    }

    void offlineGoesToTheOfflineQueue() {
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::vpn});
        auto cubit = holder();
        queues().append(InvoiceQueue::offline, nextSale());
        const InvoiceModel sale = nextSale();
        runTask(cubit->createInvoice(sale));
        const auto *cached = cubit->as<InvoiceState::CacheSuccess>();
        QVERIFY2(cached, qPrintable(cubit->stateText()));
        QVERIFY(cached->invoiceEntity == sale);
        const auto queue = queues().read(InvoiceQueue::offline).invoices;
        QCOMPARE(queue.size(), size_t(2));
        QCOMPARE(queue.front().invoice.offlineNo, sale.offlineNo); // appended at the end: newest
        QVERIFY(postedNumbers(m_backend.sandbox()).isEmpty());
    }

    void acceptedWithAnUndecodableAnswer() {
        QVERIFY(m_backend.sandbox().addFault(Json::parse(R"({"action":"malformed","path":"AddNewInvoice"})")));
        auto cubit = holder();
        const InvoiceModel sale = nextSale();
        runTask(cubit->createInvoice(sale));
        const auto *created = cubit->as<InvoiceState::CreationSuccess>();
        QVERIFY2(created, qPrintable(cubit->stateText()));
        QVERIFY(created->invoiceEntity == sale); // the invoice sent
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(queues().inFlightCount(), 0);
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
        runTask(cubit->createInvoice(online));
        queues().append(InvoiceQueue::offline, nextSale());
        queues().append(InvoiceQueue::pending, nextSale());
        queues().append(InvoiceQueue::pending, nextSale());
        runTask(cubit->getInvoiceList(type));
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
        QVERIFY(m_backend.sandbox().addFault(
            Json::parse(R"({"action":"status","status":500,"path":"GetAllSalesInvoices"})")));
        auto cubit = holder();
        runTask(cubit->getInvoiceList(0));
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
        queues().append(InvoiceQueue::offline, nextSale());    // third in list order
        queues().append(InvoiceQueue::offline, refusedSale()); // second
        queues().append(InvoiceQueue::offline, nextSale());    // first
        const QString failing = QString::number(m_number - 1);
        LogCapture log;
        for (int round = 0; round < 2; ++round) {
            auto cubit = holder();
            runTask(cubit->syncOfflineInvoices());
            QVERIFY2(cubit->is<InvoiceState::ErrorSyncAllInvoices>(), qPrintable(cubit->stateText()));
            QCOMPARE(numbersIn(InvoiceQueue::offline), QStringList{failing});
            QCOMPARE(numbersIn(InvoiceQueue::pending), QStringList{failing}); // once
            QVERIFY(!cubit->loadingSyncOffline());
            QVERIFY(!CacheHelper::getLoadingSyncOffline());
        }
        QVERIFY(
            log.contains(QStringLiteral("--------------------Syncing 1 invoice of 3 invoices }--------------------")));
        QVERIFY(log.contains(QStringLiteral("sync 1 done ")));
        QVERIFY(log.contains(QStringLiteral("sync 3 done ")));
        QVERIFY(!log.contains(QStringLiteral("sync 2 done ")));
        QCOMPARE(m_world->notifier().shown.front().title, QStringLiteral("تم بدأ المزامنة"));
        QCOMPARE(m_world->notifier().shown.front().message, QStringLiteral("من فضلك انتظر قليلا"));
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Warning);
        QCOMPARE(m_world->notifier().shown.back().title, QStringLiteral("يوجد فواتير لم يتم مزمانتها"));
        QCOMPARE(m_world->notifier().shown.back().message, QStringLiteral("حاول في وقت اخر"));
    }

    void pendingRunThatEmpties() {
        QStringList sent;
        for (int i = 0; i < 3; ++i) {
            const InvoiceModel sale = nextSale();
            queues().append(InvoiceQueue::pending, sale);
            sent.prepend(*sale.offlineNo);
        }
        auto cubit = holder();
        runTask(cubit->syncPendingInvoices());
        const auto *done = cubit->as<InvoiceState::SuccessSyncAllPendingInvoices>();
        QVERIFY2(done, qPrintable(cubit->stateText()));
        QVERIFY(done->syncedInvoices.empty());
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(postedNumbers(m_backend.sandbox()), sent); // newest first, each once
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Success);
        QCOMPARE(m_world->notifier().shown.back().title, QStringLiteral("تمت المزامنة بنجاح"));
        QCOMPARE(m_world->notifier().shown.back().message, QString());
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
            queues().append(InvoiceQueue::offline, nextSale());
            queues().append(InvoiceQueue::pending, nextSale());
        }
        if (!online)
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        for (bool offlineQueue : {true, false}) {
            auto cubit = holder();
            m_world->notifier().shown.clear();
            runTask(offlineQueue ? cubit->syncOfflineInvoices() : cubit->syncPendingInvoices());
            QVERIFY(cubit->is<InvoiceState::Initial>()); // no state
            QCOMPARE(m_world->notifier().shown.size(), size_t(1));
            QCOMPARE(m_world->notifier().shown[0].kind, NotificationKind::Error);
            QCOMPARE(m_world->notifier().shown[0].title,
                     language == "en" ? QStringLiteral("Error") : QStringLiteral("خطأ"));
            QCOMPARE(m_world->notifier().shown[0].message,
                     language == "en" ? QStringLiteral("some thing went wrong, try again later")
                                      : QStringLiteral("حدث خطأ ما , حاول مرة أخرى لاحقًا"));
        }
        QCOMPARE(queues().size(InvoiceQueue::offline), queued ? 1 : 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), queued ? 1 : 0);
        QVERIFY(postedNumbers(m_backend.sandbox()).isEmpty());
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    void holderMadeDuringARunReadsTheFlag() {
        QVERIFY(
            m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":300,"path":"AddNewInvoice"})")));
        queues().append(InvoiceQueue::offline, nextSale());
        auto running = holder();
        bool seenOffline = false, seenPending = true;
        QTimer::singleShot(100, [&] {
            auto later = holder();
            seenOffline = later->loadingSyncOffline();
            seenPending = later->loadingSyncPending();
        });
        runTask(running->syncOfflineInvoices());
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
        queues().append(InvoiceQueue::pending, sale);
        queues().append(InvoiceQueue::offline, sale);
        auto cubit = holder();
        runTask(fromOffline ? cubit->syncOfflineInvoices() : cubit->syncPendingInvoices());
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        // The other queue's run finds nothing more to send.
        runTask(fromOffline ? cubit->syncPendingInvoices() : cubit->syncOfflineInvoices());
        QCOMPARE(postedNumbers(m_backend.sandbox()), QStringList{*sale.offlineNo});
        QCOMPARE(storedNumbers(m_backend.sandbox()).count(*sale.offlineNo), 1);
    }

    // Fault: both runs started together over a sale that sits in both
    // queues (a failed offline upload left its copy in the pending queue)
    // posted it twice, and the pending button stayed active during an
    // offline run. One run at a time: the second answers that a run is
    // going, and the backend holds the sale once.
    void bothRunsStartedTogetherPostOnce() {
        QVERIFY(
            m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":150,"path":"AddNewInvoice"})")));
        const InvoiceModel sale = nextSale();
        queues().append(InvoiceQueue::offline, sale);
        queues().append(InvoiceQueue::pending, sale);
        queues().append(InvoiceQueue::offline, nextSale());
        auto offlineScreen = holder();
        auto pendingScreen = holder();
        QCoro::Task<> offlineRun = offlineScreen->syncOfflineInvoices();
        QVERIFY(offlineScreen->loadingSyncOffline());
        // The other holder sees the run going: its buttons are grey.
        QVERIFY(pendingScreen->syncRunning());
        QCoro::Task<> pendingRun = pendingScreen->syncPendingInvoices();
        runTask(std::move(offlineRun));
        runTask(std::move(pendingRun));
        QVERIFY2(offlineScreen->is<InvoiceState::SuccessSyncAllInvoices>(), qPrintable(offlineScreen->stateText()));
        QVERIFY(pendingScreen->is<InvoiceState::Initial>()); // not started: no state
        QCOMPARE(storedNumbers(m_backend.sandbox()).count(*sale.offlineNo), 1);
        QCOMPARE(postedNumbers(m_backend.sandbox()).count(*sale.offlineNo), 1);
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QVERIFY(std::any_of(m_world->notifier().shown.begin(), m_world->notifier().shown.end(), [](const Shown &n) {
            return n.message == QStringLiteral("A synchronisation is already running. Wait for it to end.");
        }));
        // Once the run is over, the other queue can run (it has nothing left).
        QVERIFY(!pendingScreen->syncRunning());
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    // An entry that left its queue after the run read it (its copy was
    // accepted meanwhile) is not posted again.
    void entryGoneBeforeItsTurnIsNotPosted() {
        QVERIFY(
            m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":200,"path":"AddNewInvoice"})")));
        const InvoiceModel older = nextSale();
        const QueueEntryKey olderKey = queues().append(InvoiceQueue::pending, older);
        queues().append(InvoiceQueue::pending, nextSale()); // newest: posted first
        auto cubit = holder();
        QCoro::Task<> running = cubit->syncPendingInvoices();
        // While the first post is out, the older entry leaves the queue.
        QVERIFY(queues().remove(InvoiceQueue::pending, olderKey));
        runTask(std::move(running));
        QVERIFY(!postedNumbers(m_backend.sandbox()).contains(*older.offlineNo));
        QCOMPARE(postedNumbers(m_backend.sandbox()).size(), 1);
        QVERIFY2(cubit->is<InvoiceState::SuccessSyncAllPendingInvoices>(), qPrintable(cubit->stateText()));
    }

    // Fault: an entry kept because it no longer decodes was counted as not
    // synced, so every run ended with the warning. Unreadable entries are
    // kept untouched and counted apart; the list says how many.
    void undecodableEntryIsKeptAndCountedApart() {
        const QString broken = QStringLiteral(R"({"OfflineNO":7,"EmployeeID":"x"})");
        const QString key = InvoiceQueueCache::storeKeyOf(InvoiceQueue::offline);
        queues().append(InvoiceQueue::offline, nextSale());
        m_world->store().prefs().append(key, broken);
        queues().append(InvoiceQueue::offline, nextSale());
        auto lister = holder();
        runTask(lister->getInvoiceList(1));
        const auto *listed = lister->as<InvoiceState::Success>();
        QVERIFY2(listed, qPrintable(lister->stateText()));
        QCOMPARE(listed->invoiceList.size(), size_t(2));
        QCOMPARE(listed->entryKeys.size(), size_t(2));
        QCOMPARE(listed->unreadable, 1);

        LogCapture log;
        auto cubit = holder();
        runTask(cubit->syncOfflineInvoices());
        QVERIFY2(cubit->is<InvoiceState::SuccessSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(postedNumbers(m_backend.sandbox()).size(), 2);
        QCOMPARE(m_world->store().prefs().list(key), QStringList{broken});
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Success); // no warning
        QVERIFY(log.contains(QStringLiteral("keeps 1 entries that do not decode")));
        QVERIFY(!CacheHelper::getLoadingSyncOffline());

        // A queue holding only such entries says so, not "some thing went wrong".
        m_world->notifier().shown.clear();
        runTask(cubit->syncOfflineInvoices());
        QCOMPARE(m_world->notifier().shown.size(), size_t(1));
        QCOMPARE(m_world->notifier().shown[0].kind, NotificationKind::Warning);
        QCOMPARE(m_world->notifier().shown[0].message,
                 QStringLiteral("This queue holds only entries that cannot be read (1). They are kept and not sent."));
        QCOMPARE(postedNumbers(m_backend.sandbox()).size(), 2);
    }

    void successWithAnUndecodableBodyEndsTheRun() {
        QVERIFY(m_backend.sandbox().addFault(Json::parse(R"({"action":"malformed","path":"AddNewInvoice"})")));
        queues().append(InvoiceQueue::offline, nextSale());
        queues().append(InvoiceQueue::offline, nextSale());
        auto cubit = holder();
        runTask(cubit->syncOfflineInvoices());
        QVERIFY2(cubit->is<InvoiceState::SuccessSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    // The screen owning a holder closes while its requests are on the way:
    // the sale, the run and the list finish without touching the holder
    // that went, and the queues end as if it had stayed.
    void holderClosedWhileItsRequestsAreOnTheWay() {
        QVERIFY(m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":200})")));
        queues().append(InvoiceQueue::offline, nextSale());
        queues().append(InvoiceQueue::offline, nextSale());
        const InvoiceModel sale = nextSale();

        auto seller = holder();
        QCoro::Task<> selling = seller->createInvoice(sale);
        auto syncer = holder();
        QCoro::Task<> syncing = syncer->syncOfflineInvoices();
        auto lister = holder();
        QCoro::Task<> listing = lister->getInvoiceList(0);
        QVERIFY(CacheHelper::getLoadingSyncOffline());
        seller.reset();
        syncer.reset();
        lister.reset();

        runTask(std::move(selling));
        runTask(std::move(syncing));
        runTask(std::move(listing));
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(storedNumbers(m_backend.sandbox()).count(*sale.offlineNo), 1);
        QCOMPARE(postedNumbers(m_backend.sandbox()).size(), 3);
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Success);
    }

    // --- a full disk

    // A sale that does not fit before it is sent (its journal entry with
    // the network, its offline entry without): not sent, nothing of it
    // kept, the holder says so; with room again the same sale goes through.
    void saleThatDoesNotFitIsNotSent_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("journal full, online") << true;
        QTest::newRow("offline queue full") << false;
    }
    void saleThatDoesNotFitIsNotSent() {
        QFETCH(bool, online);
        if (!online)
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        const InvoiceModel sale = longSale(nextSale());
        fillStorePages();
        auto cubit = holder();
        runTask(cubit->createInvoice(sale));
        const auto *notSaved = cubit->as<InvoiceState::NotSaved>();
        QVERIFY2(notSaved, qPrintable(cubit->stateText()));
        QVERIFY(!notSaved->kept);
        QVERIFY(!notSaved->failure);
        QVERIFY(postedNumbers(m_backend.sandbox()).isEmpty());
        QCOMPARE(queues().inFlightCount(), 0);
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);

        m_world->store().prefs().limitPages(0);
        runTask(cubit->createInvoice(sale));
        if (online) {
            QVERIFY2(cubit->is<InvoiceState::CreationSuccess>(), qPrintable(cubit->stateText()));
            QCOMPARE(storedNumbers(m_backend.sandbox()).count(*sale.offlineNo), 1);
        } else {
            QVERIFY2(cubit->is<InvoiceState::CacheSuccess>(), qPrintable(cubit->stateText()));
            QCOMPARE(numbersIn(InvoiceQueue::offline), QStringList{*sale.offlineNo});
        }
        QCOMPARE(queues().inFlightCount(), 0);
    }

    // Refused while the disk filled up: with no room in the pending queue
    // the journal entry is taken back and nothing is kept (the cashier
    // still has the cart); when even that cannot be written (a full file
    // system), the sale stays in the journal, which the next start moves to
    // the pending queue.
    void refusedSaleThatDoesNotFitInThePendingQueue_data() {
        QTest::addColumn<bool>("fileSystemFull");
        QTest::newRow("page limit: the journal entry taken back") << false;
        QTest::newRow("full file system: kept in the journal") << true;
    }
    void refusedSaleThatDoesNotFitInThePendingQueue() {
        QFETCH(bool, fileSystemFull);
        QVERIFY(
            m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":200,"path":"AddNewInvoice"})")));
        const InvoiceModel sale = longSale(refusedSale());
        auto cubit = holder();
        QCoro::Task<> selling = cubit->createInvoice(sale);
        QCOMPARE(queues().inFlightCount(), 1); // journalled; the post is out
        if (fileSystemFull)
            m_disk->setFull(true);
        else
            fillStorePages();
        runTask(std::move(selling));
        m_disk->setFull(false);
        const auto *notSaved = cubit->as<InvoiceState::NotSaved>();
        QVERIFY2(notSaved, qPrintable(cubit->stateText()));
        QVERIFY(notSaved->failure.has_value());
        QCOMPARE(notSaved->failure->code, 400);
        QCOMPARE(notSaved->kept, fileSystemFull);
        QCOMPARE(postedNumbers(m_backend.sandbox()), QStringList{*sale.offlineNo});
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(queues().inFlightCount(), fileSystemFull ? 1 : 0);
        QCOMPARE(outbox().journalLeftToClear(), 0); // kept on purpose, not to be cleared
        if (fileSystemFull) {
            // The next start queues it.
            m_world->store().prefs().limitPages(0);
            QCOMPARE(queues().recoverInFlightInvoices(), 1);
            QCOMPARE(numbersIn(InvoiceQueue::pending), QStringList{*sale.offlineNo});
        }
    }

    // Accepted, and its journal entry cannot be cleared (a full file
    // system): the sale is done; the entry is cleared before the next sale
    // is journalled, so that no later start queues the sale again.
    void acceptedSaleWhoseJournalCannotBeCleared() {
        QVERIFY(
            m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":200,"path":"AddNewInvoice"})")));
        const InvoiceModel sale = nextSale();
        auto cubit = holder();
        QCoro::Task<> selling = cubit->createInvoice(sale);
        m_disk->setFull(true);
        runTask(std::move(selling));
        QVERIFY(m_disk->refusedWrites() > 0);
        m_disk->setFull(false);
        QVERIFY2(cubit->is<InvoiceState::CreationSuccess>(), qPrintable(cubit->stateText()));
        QCOMPARE(queues().inFlightCount(), 1);
        QCOMPARE(outbox().journalLeftToClear(), 1);

        const InvoiceModel next = nextSale();
        QCoro::Task<> nextSelling = cubit->createInvoice(next);
        QCOMPARE(queues().inFlightCount(), 1); // only the next sale's entry
        QCOMPARE(outbox().journalLeftToClear(), 0);
        // Its ledger line left the journey in flight with its journal entry:
        // a start with an empty journal finds no sale in flight.
        const std::optional<SaleRecord> first = di().get<SalesLedger>()->find(*sale.offlineNo);
        QVERIFY(first);
        QCOMPARE(routeName(first->route), routeName(SaleRoute::posted));
        runTask(std::move(nextSelling));
        QVERIFY2(cubit->is<InvoiceState::CreationSuccess>(), qPrintable(cubit->stateText()));
        QCOMPARE(queues().inFlightCount(), 0);
        QCOMPARE(queues().recoverInFlightInvoices(), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(postedNumbers(m_backend.sandbox()), (QStringList{*sale.offlineNo, *next.offlineNo}));
    }

    // A run whose removal of an accepted sale cannot be written stops there
    // and says so; while that removal still does not fit no run starts, and
    // the first run with room removes that sale and never sends it again.
    void syncStoppedByAFullDisk() {
        QVERIFY(
            m_backend.sandbox().addFault(Json::parse(R"({"action":"none","delay_ms":200,"path":"AddNewInvoice"})")));
        const InvoiceModel older = nextSale();
        const InvoiceModel newer = nextSale();
        queues().append(InvoiceQueue::offline, older);
        queues().append(InvoiceQueue::pending, newer); // a failed upload left a copy
        queues().append(InvoiceQueue::offline, newer); // newest: sent first
        auto cubit = holder();
        QCoro::Task<> syncing = cubit->syncOfflineInvoices();
        m_disk->setFull(true); // while the first post is out
        runTask(std::move(syncing));
        QVERIFY2(cubit->is<InvoiceState::ErrorSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(postedNumbers(m_backend.sandbox()), QStringList{*newer.offlineNo});
        QCOMPARE(outbox().acceptedLeftToRemove(), 1);
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Error);
        QCOMPARE(m_world->notifier().shown.back().title, QStringLiteral("The disk is full"));
        QVERIFY(m_world->notifier().shown.back().message.startsWith(QStringLiteral("The synchronisation stopped")));
        // The buttons are back, also on a screen opened now, though the
        // store could not be told that the run ended.
        QVERIFY(!cubit->syncRunning());
        QVERIFY(!holder()->syncRunning());

        // The offline list shows only what is left to send.
        auto lister = holder();
        runTask(lister->getInvoiceList(1));
        QVERIFY2(lister->is<InvoiceState::Success>(), qPrintable(lister->stateText()));
        QCOMPARE(lister->as<InvoiceState::Success>()->invoiceList.size(), size_t(1));
        QCOMPARE(lister->as<InvoiceState::Success>()->invoiceList[0].offlineNo, older.offlineNo);

        // Still full: nothing is sent, from either queue.
        m_world->notifier().shown.clear();
        auto other = holder();
        runTask(other->syncPendingInvoices());
        QVERIFY(other->is<InvoiceState::Initial>());
        QCOMPARE(m_world->notifier().shown.size(), size_t(1));
        QCOMPARE(m_world->notifier().shown[0].title, QStringLiteral("The disk is full"));
        QCOMPARE(postedNumbers(m_backend.sandbox()).size(), 1);

        m_disk->setFull(false);
        runTask(cubit->syncOfflineInvoices());
        QVERIFY2(cubit->is<InvoiceState::SuccessSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(postedNumbers(m_backend.sandbox()), (QStringList{*newer.offlineNo, *older.offlineNo}));
        QCOMPARE(storedNumbers(m_backend.sandbox()).count(*newer.offlineNo), 1);
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(outbox().acceptedLeftToRemove(), 0);
        QVERIFY(!CacheHelper::getLoadingSyncOffline());
    }

    // A refused entry that does not fit in the pending queue stops the run
    // too; it stays in the offline queue.
    void refusedEntryThatDoesNotFitInThePendingQueueStopsTheRun() {
        const InvoiceModel refused = longSale(refusedSale());
        queues().append(InvoiceQueue::offline, nextSale()); // not reached
        queues().append(InvoiceQueue::offline, refused);    // sent first
        CacheHelper::setLoadingSyncOffline(false);          // the flag's row is there
        fillStorePages();
        auto cubit = holder();
        runTask(cubit->syncOfflineInvoices());
        QVERIFY2(cubit->is<InvoiceState::ErrorSyncAllInvoices>(), qPrintable(cubit->stateText()));
        QCOMPARE(postedNumbers(m_backend.sandbox()), QStringList{*refused.offlineNo});
        QCOMPARE(queues().size(InvoiceQueue::offline), 2);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(m_world->notifier().shown.back().title, QStringLiteral("The disk is full"));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceSync)
#include "test_invoice_sync.moc"
