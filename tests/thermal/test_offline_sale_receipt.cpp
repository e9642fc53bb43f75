// SPDX-License-Identifier: Apache-2.0
// A sale made without a network, through checkout in the program's own
// window, route table and registry, against the sandbox and the virtual
// thermal printer, at a phone, a tablet and a desktop window size:
//  - the receipt screen stays until its receipt is captured, and "Print the
//    invoice automatically" prints it on the thermal printer; then the
//    invoices tab follows;
//  - the QR read (zbarimg) from the captured receipt and from the printed
//    page carries the exact five fields of the sale;
//  - the same sale opened from the offline list and printed there ("Print"
//    goes to the thermal printer on every receipt screen) carries the same
//    QR.
// Faults guarded: the invoices tab used to replace the receipt screen before
// its capture, so an offline sale never had a receipt; a receipt rebuilt
// from a queue carried an empty QR; "Print" on the details screen always
// went to the print service.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/my_app.h"
#include "checkout/checkout_fixture.h"
#include "core/helpers/print_helper.h"
#include "core/printing/ui/print_service.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/utils/app_locale.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/pages/invoice_details_view.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/main/invoices/presentation/pages/invoices_view.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "features/payment/presentation/widgets/payment_widgets.h"
#include "support/invoice_fixture.h"
#include "support/manual_clock.h"
#include "support/missing_tool.h"
#include "support/printing_doubles.h"
#include "support/qr_reader.h"
#include "support/test_support.h"
#include "thermal/virtual_printer_process.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// The values of the five TLV fields of an e-invoice QR content.
QStringList tlvFields(const QString &content) {
    const QByteArray bytes = QByteArray::fromBase64(content.toLatin1());
    QStringList out;
    for (int i = 0; i + 1 < bytes.size();) {
        const int tag = quint8(bytes[i]);
        const int length = quint8(bytes[i + 1]);
        if (tag != out.size() + 1)
            return {QStringLiteral("tag %1 out of order").arg(tag)};
        out << QString::fromUtf8(bytes.mid(i + 2, length));
        i += 2 + length;
    }
    return out;
}

} // namespace

class TestOfflineSaleReceipt : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            TOLVI_SKIP_MISSING(QStringLiteral("zbarimg is not installed"));
        m_sandbox = std::make_unique<SandboxProcess>(QStringList{QStringLiteral("--quiet")});
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        AppLocale::instance().setLanguage(Language::English);
    }
    void cleanup() { QVERIFY(tolvi::test::waitForRequestsToEnd()); }
    void cleanupTestCase() {
        Connectivity::instance().setOverride(std::nullopt);
        di().reset();
        AppRouters::clear();
    }

    void offlineSaleReceipt_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("phone 400x800") << QSize(400, 800);
        QTest::newRow("tablet 1280x800") << QSize(1280, 800);
        QTest::newRow("desktop 1920x1080") << QSize(1920, 1080);
    }
    void offlineSaleReceipt() {
        QFETCH(QSize, window);
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));

        // The program as the start-up wires it, over a fresh store.
        StoreFixture store;
        store.prefs().setDurableKeys(CacheHelper::durableKeys());
        di().reset();
        configureDependencies(di());
        AppRouters::clear();
        configureRoutes(di());
        ManualClock clock;
        // Nothing may reach the print service here: every receipt goes to
        // the thermal printer.
        CountingPrintService service;
        ProcessWide<PrintService>::Override serviceInPlace(&service);
        PrintHelper choices(std::make_shared<NoBluetooth>());
        ProcessWide<PrintHelper>::Override choicesInPlace(&choices);
        ThermalPrinterTarget target;
        target.transport = ThermalTransport::Network;
        target.networkAddress = printer.address();
        choices.setThermalPrinter(target);
        choices.onChangePrinterType(true);
        choices.onChangePageSize(false); // 80 mm
        choices.onSetPrintAutomatically(true);
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});

        MyApp app(Language::English);
        app.resize(window);
        app.cart().addProductsToCart(cartLine(m_product.id, m_product.name, Number(12.5), 2, {}, m_product.taxId));
        app.navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QVERIFY(app.navigator().pushNamed(Routes::paymentView));
        auto *payment = qobject_cast<PaymentView *>(app.navigator().currentPage());
        QVERIFY(payment);
        QTest::mouseClick(payment->cashTab(), Qt::LeftButton);
        payment->confirmButton()->button()->click();

        // The receipt screen stays while the sale is queued.
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::offlineInvoiceDetailsUsbView);
        auto *receipt = qobject_cast<OfflineInvoiceDetailsView *>(app.navigator().currentPage());
        QVERIFY(receipt);
        QTRY_VERIFY(app.cart().cartList().empty());
        QTRY_COMPARE(queues().size(InvoiceQueue::offline), 1);
        QCoreApplication::processEvents();
        QCOMPARE(app.navigator().currentRouteName(), Routes::offlineInvoiceDetailsUsbView);

        // Captured at 3 s and printed by itself, then the invoices tab.
        clock.advance(OfflineInvoiceDetailsView::captureDelayMs);
        const QImage captured = receipt->image();
        QVERIFY(!captured.isNull());
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 2, 15000);
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::bottomNavBar);
        auto *navigation = qobject_cast<NavigationView *>(app.navigator().currentPage());
        QVERIFY(navigation);
        QCOMPARE(navigation->selectedIndex(), 1);

        // The five fields of the sale, from the captured receipt and from
        // the printed page alike.
        const InvoiceModel queued = queues().read(InvoiceQueue::offline).invoices.front().invoice;
        const QStringList expected{
            *AppVars::posData->companyName, *AppVars::posData->taxNumber,
            queued.invoiceDate->toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
            QStringLiteral("28.75"), QStringLiteral("3.75")};
        const QString fromScreen = readQr(captured);
        const QString printed = readQr(printer.page(0));
        QCOMPARE(tlvFields(fromScreen), expected);
        QCOMPARE(tlvFields(printed), expected);
        QCOMPARE(queued.listPayment->front().paymentMethodName, QStringLiteral("Cash"));

        // The same sale from the offline list: its details screen prints on
        // the thermal printer, with the same QR.
        auto *invoices = navigation->findChild<InvoicesView *>();
        QVERIFY(invoices);
        QTest::mouseClick(invoices->tab(1), Qt::LeftButton);
        QTRY_VERIFY(invoices->page(1)->isVisible());
        QTRY_COMPARE(invoices->page(1)->model()->rowCount(), 1);
        auto *list = invoices->page(1)->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::invoiceDetailsUsbView);
        auto *details = qobject_cast<InvoiceDetailsView *>(app.navigator().currentPage());
        QVERIFY(details);
        QTRY_VERIFY(details->captureArea() && clock.isPending(&details->captureTimer()));
        clock.advance(details->captureDelayMs());
        QVERIFY(!details->image().isNull());
        details->findChild<CustomBtn *>(QStringLiteral("invoiceDetailsPrint"))->button()->click();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 4, 15000);
        QCOMPARE(readQr(printer.page(2)), printed);
        QCOMPARE(readQr(details->image()), printed);
        QVERIFY(service.jobs.isEmpty());
    }
};

QTEST_MAIN(TestOfflineSaleReceipt)
#include "test_offline_sale_receipt.moc"
