// SPDX-License-Identifier: Apache-2.0
// The invoices screen: the three row kinds with their number, date and
// total forms, rows opening the details route with their sale's key and
// source (also while a run removes entries), the sync button's looks (one
// run at a time across both queues), the unreadable entries counted apart,
// the tabs through the accessible interface, and tab switching loading
// every list again (the backend's through real HTTP against the sandbox).

#include "checkout_fixture.h"
#include "core/helpers/cache_helper.h"
#include "core/shared/arguments/invoice_details_args.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_locale.h"
#include "features/invoice_details/invoice_details_module.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/main/invoices/presentation/pages/invoices_view.h"
#include "generated/s.h"
#include "support/invoice_fixture.h"
#include "support/journal_queries.h"
#include "support/test_support.h"
#include "support/test_world.h"

#include <QAccessible>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

InvoiceEntity invoiceFrom(const char *json) {
    return InvoiceModel::fromJson(Json::parse(json));
}

} // namespace

class TestInvoicesScreen : public QObject {
    Q_OBJECT

    SaleBackend m_backend;
    std::optional<TestWorld> m_world;

    std::unique_ptr<InvoicesView> openScreen() {
        auto view =
            std::make_unique<InvoicesView>(di().create<InvoiceCubit>(), [] { return di().create<InvoiceCubit>(); });
        view->resize(360, 700);
        view->show();
        return view;
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
    }
    void init() {
        QVERIFY(m_backend.fresh());
        m_world.emplace();
    }
    void cleanup() {
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_world.reset();
    }
    void cleanupTestCase() { Connectivity::instance().setOverride(std::nullopt); }

    void rowTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("total");
        const int online = int(InvoiceRowKind::online), offline = int(InvoiceRowKind::offline),
                  pending = int(InvoiceRowKind::pending);
        QTest::newRow("online, every key")
            << online
            << R"({"InvoiceId": 15, "InvoiceDate": "2024-05-01T13:45:10", "TotalPay": 20, "TotalRemaining": 3.5})"
            << "Invoice No. : 15"
            << "Date: 05-01-2024 13:45"
            << "Total:  23.50 SAR ";
        QTest::newRow("online without id or totals") << online << R"({})"
                                                     << "Invoice No. : 1"
                                                     << "Date: 00-00-0000"
                                                     << "Total:  0.00 SAR ";
        QTest::newRow("online, afternoon on the 24-hour clock")
            << online << R"({"InvoiceId": 2, "InvoiceDate": "2024-12-31T23:05:00.123456", "TotalPay": 1})"
            << "Invoice No. : 2"
            << "Date: 12-31-2024 23:05"
            << "Total:  1.00 SAR ";
        QTest::newRow("offline")
            << offline << R"({"OfflineNO": "12", "InvoiceDate": "2024-03-05T08:00:00", "totalIncludeTax": 28.75})"
            << "Invoice No. : 12"
            << "Date: 03-05-2024 08:00"
            << "Total:  28.75 SAR ";
        QTest::newRow("offline without number or total") << offline << R"({})"
                                                         << "Invoice No. : 1"
                                                         << "Date: 00-00-0000"
                                                         << "Total:  0.00 SAR ";
        QTest::newRow("pending paid 115.5")
            << pending << R"({"OfflineNO": "3", "ListPayment": [{"PaymentAmount": 115.5}], "totalIncludeTax": 1})"
            << "Invoice No. : 3"
            << "Date: 00-00-0000"
            << "Total:  115.5 SAR ";
        QTest::newRow("pending paid 115 as a real") << pending << R"({"ListPayment": [{"PaymentAmount": 115.0}]})"
                                                    << "Invoice No. : 1"
                                                    << "Date: 00-00-0000"
                                                    << "Total:  115.0 SAR ";
        QTest::newRow("pending without payment") << pending << R"({"ListPayment": []})"
                                                 << "Invoice No. : 1"
                                                 << "Date: 00-00-0000"
                                                 << "Total:  0 SAR ";
    }
    void rowTexts() {
        QFETCH(int, kind);
        QFETCH(QString, json);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, total);
        InvoiceListModel model{InvoiceRowKind(kind)};
        model.setInvoices({InvoiceModel::fromJson(Json::parse(json.toStdString()))});
        const QModelIndex row = model.index(0);
        QCOMPARE(row.data(InvoiceListModel::NumberRole).toString(), number);
        QCOMPARE(row.data(InvoiceListModel::DateRole).toString(), date);
        QCOMPARE(row.data(InvoiceListModel::TotalRole).toString(), total);
    }

    void arabicRows() {
        AppLocale::instance().setLanguage(Language::Arabic);
        const InvoiceEntity invoice = invoiceFrom(R"({"OfflineNO": "4", "totalIncludeTax": 10})");
        QCOMPARE(InvoiceRowText::numberLine(invoice, InvoiceRowKind::offline, currentS()), QString("رقم الفاتورة : 4"));
        QCOMPARE(InvoiceRowText::totalLine(invoice, InvoiceRowKind::offline, currentS()),
                 QString("الاجمالي:  10.00 ريال سعودي "));
    }

    // Queues newest first; rows open their details by their entry's key and
    // source; a backend row by its id.
    void listsAndRowsOpenTheirDetails() {
        queues().append(InvoiceQueue::offline, saleFor(m_backend.product(), 1));
        const QueueEntryKey second = queues().append(InvoiceQueue::offline, saleFor(m_backend.product(), 2));
        const QueueEntryKey pending = queues().append(InvoiceQueue::pending, saleFor(m_backend.product(), 9));
        const QueueEntryKey first = queues().read(InvoiceQueue::offline).invoices.back().key;
        Q_UNUSED(second);
        auto view = openScreen();
        QCOMPARE(view->syncLook(), InvoicesView::SyncLook::hidden);
        QVERIFY(!view->syncButton()->isVisible());

        view->selectTab(1);
        QTRY_VERIFY(view->page(1)->isVisible());
        QTRY_COMPARE(view->page(1)->model()->rowCount(), 2);
        QCOMPARE(view->page(1)->model()->index(0).data(InvoiceListModel::NumberRole).toString(),
                 QString("Invoice No. : 2"));
        QCOMPARE(view->page(2)->model()->rowCount(), 1);
        QCOMPARE(view->syncLook(), InvoicesView::SyncLook::ready);
        QVERIFY(view->syncButton()->isVisible());
        QVERIFY(!view->page(1)->unreadableLine()->isVisible());

        // Keyboard: the second row of the offline list (sale 1) opens with Return.
        auto *list = view->page(1)->list();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // Mouse: the pending row.
        view->selectTab(2);
        QTRY_VERIFY(view->page(2)->isVisible());
        auto *pendingList = view->page(2)->list();
        QTest::mouseClick(pendingList->viewport(), Qt::LeftButton, {},
                          pendingList->visualRect(pendingList->model()->index(0, 0)).center());
        QCOMPARE(m_world->navigator().steps.size(), size_t(2));
        const auto *offlineArgs = m_world->navigator().steps[0].args.as<InvoiceDetailsArgs>();
        const auto *pendingArgs = m_world->navigator().steps[1].args.as<InvoiceDetailsArgs>();
        QCOMPARE(m_world->navigator().steps[0].route, QString("/invoiceDetailsUsbView"));
        QCOMPARE(offlineArgs->id, Number(first));
        QCOMPARE(offlineArgs->source, -2);
        QCOMPARE(pendingArgs->id, Number(pending));
        QCOMPARE(pendingArgs->source, -1);
    }

    // Fault: rows were opened by list position; a run removing entries
    // while the list on screen still showed the old order made a tap open
    // (and print) another sale. A row opened during a run opens its own.
    void rowOpenedDuringARunOpensItsSale() {
        QVERIFY(m_backend.sandbox().addFault({{"action", "none"}, {"delay_ms", 300}, {"path", "AddNewInvoice"}}));
        for (int n : {41, 42, 43})
            queues().append(InvoiceQueue::offline, saleFor(m_backend.product(), n));
        auto view = openScreen();
        view->selectTab(1);
        QTRY_COMPARE(view->page(1)->model()->rowCount(), 3);
        auto syncer = di().create<InvoiceCubit>();
        QCoro::Task<> running = syncer->syncOfflineInvoices();
        // The newest (43) is accepted and leaves the queue while the list on
        // screen still shows it first; the row of 41 is the last one.
        QTRY_COMPARE_WITH_TIMEOUT(queues().size(InvoiceQueue::offline), 2, 10000);
        view->openRow(1, 2);
        const auto *args = m_world->navigator().steps.at(0).args.as<InvoiceDetailsArgs>();
        const std::optional<QueuedInvoice> opened = queues().find(InvoiceQueue::offline, args->id.toInteger());
        QVERIFY(opened.has_value());
        QCOMPARE(opened->invoice.offlineNo, QString("41"));
        // Its details screen rebuilds that sale.
        registerInvoiceDetails(di());
        auto details = di().create<InvoiceDetailsCubit>();
        InvoiceDetailsEntity request;
        request.id = args->id;
        QCoro::waitFor(details->getInvoiceDetails(request, args->source));
        QVERIFY2(details->is<InvoiceDetailsStates::Success>(), qPrintable(details->stateText()));
        QCOMPARE(details->as<InvoiceDetailsStates::Success>()->invoiceDetails.totalAfterDiscountAndTax,
                 std::optional<double>(10.0 * 1.15));
        QCoro::waitFor(std::move(running));
        QCOMPARE(postedNumbers(m_backend.sandbox()), (QStringList{"43", "42", "41"}));
    }

    void onlineRowOpensTheBackendInvoice() {
        // One sale on the backend.
        auto cubit = di().create<InvoiceCubit>();
        QCoro::waitFor(cubit->createInvoice(saleFor(m_backend.product(), 77)));
        QVERIFY(cubit->is<InvoiceState::CreationSuccess>());
        auto view = openScreen();
        QTRY_VERIFY(view->page(0)->model()->rowCount() >= 1);
        const InvoiceEntity &first = view->page(0)->model()->invoices().front();
        QVERIFY(first.invoiceId.has_value());
        view->openRow(0, 0);
        const auto *args = m_world->navigator().steps.at(0).args.as<InvoiceDetailsArgs>();
        QCOMPARE(args->id, *first.invoiceId);
        QCOMPARE(args->source, 0);
    }

    // Every state of the screen's holder loads the three lists again, the
    // backend's included; without network the online page stays empty.
    void tabSwitchingReloadsEveryList() {
        auto view = openScreen();
        QTRY_COMPARE(countRoute(m_backend.sandbox().journal(), "api/POSInvoice/GetAllSalesInvoices"), 1);
        queues().append(InvoiceQueue::offline, saleFor(m_backend.product(), 5));
        QCOMPARE(view->page(1)->model()->rowCount(), 0); // not seen until the lists load again
        view->selectTab(1);
        QTRY_COMPARE(countRoute(m_backend.sandbox().journal(), "api/POSInvoice/GetAllSalesInvoices"), 2);
        QTRY_COMPARE(view->page(1)->model()->rowCount(), 1);

        Connectivity::instance().setOverride(std::vector<ConnectivityResult>{ConnectivityResult::none});
        queues().append(InvoiceQueue::pending, saleFor(m_backend.product(), 6));
        view->selectTab(2);
        QTRY_COMPARE(view->page(2)->model()->rowCount(), 1);
        QTRY_VERIFY(view->page(0)->cubit()->is<InvoiceState::Error>());
        QCOMPARE(view->page(0)->model()->rowCount(), 0);
        QCOMPARE(view->page(1)->model()->rowCount(), 1);
    }

    // A run of the offline queue going on (flag set by another holder). One
    // run at a time across both queues: both tabs' buttons are grey and
    // inert (before, the pending one stayed active and could post a sale a
    // second time).
    void syncButtonLooks() {
        CacheHelper::setLoadingSyncOffline(true);
        auto view = openScreen();
        for (int tab : {1, 2}) {
            view->selectTab(tab);
            QTRY_COMPARE(view->syncButton()->accessibleName(), QString("Synchronising invoices"));
            QCOMPARE(view->syncLook(), InvoicesView::SyncLook::running);
            QVERIFY(view->syncButton()->isVisible());
            QTest::mouseClick(view->syncButton(), Qt::LeftButton);
            QVERIFY(m_world->notifier().shown.empty()); // inert
        }
        CacheHelper::setLoadingSyncOffline(false);
        view = openScreen();
        view->selectTab(2);
        QTRY_COMPARE(view->syncButton()->accessibleName(), QString("Synchronise invoices"));
        QCOMPARE(view->syncLook(), InvoicesView::SyncLook::ready);
        // An empty pending queue: the error notification of a run that cannot start.
        QTest::mouseClick(view->syncButton(), Qt::LeftButton);
        QTRY_COMPARE(m_world->notifier().shown.size(), size_t(1));
        QCOMPARE(m_world->notifier().shown[0].kind, NotificationKind::Error);
    }

    // The page of a queue says how many of its entries cannot be read (they
    // were invisible, yet counted as not synced).
    void unreadableEntriesAreCounted_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("English") << int(Language::English)
                                 << "2 entries of this queue cannot be read. They are kept and not sent.";
        QTest::newRow("Arabic") << int(Language::Arabic)
                                << "2 من سجلات هذه القائمة لا يمكن قراءتها. تُحفظ كما هي ولا تُرسل.";
    }
    void unreadableEntriesAreCounted() {
        QFETCH(int, language);
        QFETCH(QString, line);
        AppLocale::instance().setLanguage(Language(language));
        const QString key = InvoiceQueueCache::storeKeyOf(InvoiceQueue::pending);
        queues().append(InvoiceQueue::pending, saleFor(m_backend.product(), 51));
        m_world->store().prefs().append(key, QStringLiteral(R"({"OfflineNO": 52})"));
        m_world->store().prefs().append(key, QStringLiteral("{torn"));
        auto view = openScreen();
        view->selectTab(2);
        QTRY_COMPARE(view->page(2)->model()->rowCount(), 1);
        QCOMPARE(view->page(2)->unreadableCount(), 2);
        QTRY_VERIFY(view->page(2)->unreadableLine()->isVisible());
        QCOMPARE(view->page(2)->unreadableLine()->text(), line);
        QVERIFY(!view->page(1)->unreadableLine()->isVisible());
    }

    // Fault: the tabs were check boxes whose Toggle marked two checked and
    // left the page as it was. Through the accessible interface: a tab list
    // whose tabs' action shows their page, exactly one selected.
    void tabsThroughTheAccessibleInterface() {
        queues().append(InvoiceQueue::pending, saleFor(m_backend.product(), 61));
        auto view = openScreen();
        QAccessibleInterface *pendingTab = QAccessible::queryAccessibleInterface(view->tab(2));
        QAccessibleInterface *onlineTab = QAccessible::queryAccessibleInterface(view->tab(0));
        QCOMPARE(pendingTab->role(), QAccessible::PageTab);
        QCOMPARE(pendingTab->parent()->role(), QAccessible::PageTabList);
        QCOMPARE(pendingTab->text(QAccessible::Name), QString("Pending"));
        QVERIFY(onlineTab->state().selected);
        pendingTab->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(view->selectedTab(), 2);
        QTRY_VERIFY(view->page(2)->isVisible());
        QTRY_COMPARE(view->page(2)->model()->rowCount(), 1);
        QVERIFY(pendingTab->state().selected && pendingTab->state().checked);
        QVERIFY(!onlineTab->state().selected && !onlineTab->state().checked);
        int checked = 0;
        for (int i = 0; i < 3; ++i)
            checked += QAccessible::queryAccessibleInterface(view->tab(i))->state().checked ? 1 : 0;
        QCOMPARE(checked, 1);
        onlineTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(view->selectedTab(), 0);
        QTRY_VERIFY(view->page(0)->isVisible());
    }

    // A run through the button: the offline queue is uploaded and empties;
    // the lists show the queues as they are after the run.
    void syncRunEmptiesTheOfflineList() {
        queues().append(InvoiceQueue::offline, saleFor(m_backend.product(), 31));
        queues().append(InvoiceQueue::offline, saleFor(m_backend.product(), 32));
        auto view = openScreen();
        view->selectTab(1);
        QTRY_COMPARE(view->page(1)->model()->rowCount(), 2);
        QTest::mouseClick(view->syncButton(), Qt::LeftButton);
        QTRY_VERIFY(view->screenCubit()->is<InvoiceState::SuccessSyncAllInvoices>());
        QTRY_COMPARE(view->syncLook(), InvoicesView::SyncLook::ready);
        QTRY_COMPARE(view->page(1)->model()->rowCount(), 0);
        QCOMPARE(postedNumbers(m_backend.sandbox()), (QStringList{"32", "31"}));
    }
};

QTEST_MAIN(TestInvoicesScreen)
#include "test_invoices_screen.moc"
