// SPDX-License-Identifier: Apache-2.0
// The cash drawer through the sale's road: sales confirmed through the
// outbox against the sandbox, the kick (ESC p) seen by the virtual printer
// after a cash sale and not after a card sale, the setting that turns it
// off; a printer that fails (its --fault modes) ends in a notification and
// the sale is kept; "Open drawer" is kept with its moment and cashier.

#include "features/day/data/cash_drawer.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/day_module.h"
#include "generated/s.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"
#include "support/test_world.h"
#include "thermal/virtual_printer_process.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {
const QString kUsualKick = QStringLiteral("kick 0 25 250"); // ESC p 0 0x19 0xFA
}

class TestCashDrawer : public QObject {
    Q_OBJECT
    SaleBackend m_backend;
    std::optional<TestWorld> m_world;
    int m_number = 7000;

    // The road over a fresh store with the drawer on `printer`.
    void wire(const VirtualPrinterProcess &printer) {
        LocalStore &store = m_world->store().prefs();
        di().registerReady<LocalStore>(std::shared_ptr<LocalStore>(&store, [](LocalStore *) {}));
        const QString address = printer.address();
        registerDay(di(), [address] {
            return std::optional<ThermalTarget>(ThermalTarget{ThermalTarget::Transport::Network, address, 576});
        });
        wireSaleRoad(store);
    }
    CashDrawer &drawer() { return *di().get<CashDrawer>(); }

    SubmitOutcome sell(bool cash, bool online) {
        InvoiceModel sale = saleFor(m_backend.product(), ++m_number);
        (*sale.listPayment)[0].paymentMethodId = Number(cash ? 1 : 2);
        Connectivity::instance().setOverride(
            std::vector{online ? ConnectivityResult::ethernet : ConnectivityResult::none});
        const SubmitOutcome outcome = awaitTask(di().get<SaleOutbox>()->submitInvoice(sale));
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        return outcome;
    }

private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
    }
    void cleanupTestCase() { di().reset(); }
    // The road is wired over the world's store once the case has its
    // printer (wire).
    void init() { m_world.emplace(TestWorld::Road::None); }
    void cleanup() {
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        di().reset();
        registerBackendAccess(di());
        m_world.reset();
    }

    void kickFollowsThePayment_data() {
        QTest::addColumn<bool>("settingOn");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("kicks");
        QTest::newRow("cash, posted") << true << true << true << 1;
        QTest::newRow("cash, offline") << true << true << false << 1;
        QTest::newRow("card, posted") << true << false << true << 0;
        QTest::newRow("card, offline") << true << false << false << 0;
        QTest::newRow("cash, setting off") << false << true << true << 0;
    }
    void kickFollowsThePayment() {
        QFETCH(bool, settingOn);
        QFETCH(bool, cash);
        QFETCH(bool, online);
        QFETCH(int, kicks);
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        wire(printer);
        drawer().setOpensOnCashSales(settingOn);
        QSignalSpy ended(&drawer(), &CashDrawer::kickEnded);
        const SubmitOutcome outcome = sell(cash, online);
        QCOMPARE(outcome.kind, online ? SubmitOutcome::Kind::posted : SubmitOutcome::Kind::queuedOffline);
        // A kick starts when the sale is durable, or not at all.
        QCOMPARE(drawer().attempts(), kicks);
        if (kicks > 0) {
            QTRY_COMPARE(ended.size(), 1);
            QVERIFY(ended[0][0].value<ThermalOutcome>().ok());
        }
        QCOMPARE(printer.kicks(), kicks > 0 ? QStringList{kUsualKick} : QStringList{});
        QVERIFY(m_world->notifier().shown.empty() || m_world->notifier().shown.back().kind != NotificationKind::Error);
    }

    void faultyPrinterTellsAndKeepsTheSale_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("drop") << QStringLiteral("drop");
        QTest::newRow("no paper") << QStringLiteral("no-paper");
    }
    void faultyPrinterTellsAndKeepsTheSale() {
        QFETCH(QString, fault);
        VirtualPrinterProcess printer({QStringLiteral("--fault"), fault});
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        wire(printer);
        drawer().setOpensOnCashSales(true);
        QSignalSpy ended(&drawer(), &CashDrawer::kickEnded);
        const SubmitOutcome outcome = sell(true, true);
        QCOMPARE(outcome.kind, SubmitOutcome::Kind::posted);
        QTRY_COMPARE(ended.size(), 1);
        QVERIFY(!ended[0][0].value<ThermalOutcome>().ok());
        QVERIFY(printer.kicks().isEmpty());
        QVERIFY(!m_world->notifier().shown.empty());
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Error);
        QCOMPARE(m_world->notifier().shown.back().title, currentS().dayDrawerTitle());
        // The sale is kept: on the backend and in the ledger.
        QVERIFY(storedNumbers(m_backend.sandbox()).contains(*outcome.invoice.offlineNo));
        QCOMPARE(di().get<SalesLedger>()->find(*outcome.invoice.offlineNo)->route, SaleRoute::posted);
        // The fault hit the first connection only: the drawer opens again.
        const ThermalOutcome again = awaitTask(drawer().kick());
        QVERIFY2(again.ok(), qPrintable(again.message));
        QCOMPARE(printer.kicks(), QStringList{kUsualKick});
    }

    void openByHandIsKept() {
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        wire(printer);
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1765000000000, Qt::UTC);
        const ThermalOutcome outcome = awaitTask(drawer().openByHand(QStringLiteral("Amal"), at));
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QCOMPARE(printer.kicks(), QStringList{kUsualKick});
        const std::vector<CashDrawer::Opening> openings = drawer().openings();
        QCOMPARE(openings.size(), size_t(1));
        QCOMPARE(openings[0].cashier, QStringLiteral("Amal"));
        QCOMPARE(openings[0].at, at);
    }
};

QTEST_GUILESS_MAIN(TestCashDrawer)
#include "test_cash_drawer.moc"
