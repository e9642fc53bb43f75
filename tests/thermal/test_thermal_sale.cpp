// SPDX-License-Identifier: Apache-2.0
// A sale through checkout against the sandbox, printed from its receipt
// screen on the virtual printer over TCP: the receipt, then after a cut the
// kitchen ticket, 384 dots wide at 58 mm and 576 at 80 mm, with the QR code
// on the printed receipt reading back (zbarimg) to the exact e-invoice
// content. Printer faults end in a notification and printing again works;
// automatic printing prints once without a press; without a thermal printer,
// or with A4 chosen, the print service prints.

#include "checkout/checkout_fixture.h"
#include "core/helpers/print_helper.h"
#include "core/printing/ui/print_service.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/utils/app_locale.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/payment/domain/entities/offline_invoice_details_args.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "support/invoice_fixture.h"
#include "support/missing_tool.h"
#include "support/printing_doubles.h"
#include "support/qr_reader.h"
#include "support/test_support.h"
#include "thermal/virtual_printer_process.h"

#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;
using Kind = OfflineInvoiceDetailsView::Kind;

class TestThermalSale : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;
    std::shared_ptr<const OfflineInvoiceEntity> m_sale;
    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<RecordingNotifier> m_notifier;
    std::optional<ProcessWide<Notifier>::Override> m_notifierInPlace;
    std::unique_ptr<PrintHelper> m_printHelper;
    std::optional<ProcessWide<PrintHelper>::Override> m_helperInPlace;
    CountingPrintService m_printService;
    std::optional<ProcessWide<PrintService>::Override> m_serviceInPlace;
    CartCubit m_cart;

    // The receipt screen of the sale, shown and captured.
    std::unique_ptr<OfflineInvoiceDetailsView> receiptScreen() {
        auto view = std::make_unique<OfflineInvoiceDetailsView>(Kind::Usb, m_sale, m_cart);
        view->resize(400, 900);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        view->captureTimer().stop();
        return view;
    }
    void useNetworkPrinter(const QString &address, bool mm58) {
        ThermalPrinterTarget target;
        target.transport = ThermalTransport::Network;
        target.networkAddress = address;
        m_printHelper->setThermalPrinter(target);
        m_printHelper->onChangePrinterType(true);
        m_printHelper->onChangePageSize(mm58);
    }
    static QPushButton *printButton(OfflineInvoiceDetailsView &view) {
        return view.findChild<CustomBtn *>(QStringLiteral("receiptPrint"))->button();
    }

private Q_SLOTS:
    // One sale through the payment screen against the sandbox; its receipt
    // record is what the receipt screens print.
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        AppLocale::instance().setLanguage(Language::English);
        StoreFixture store;
        wireSaleRoad(store.prefs());
        RecordingNavigator navigator;
        for (int i = 0; i < 30; ++i)
            m_cart.addProductsToCart(
                cartLine(m_product.id, m_product.name, Number(10 + i), 1 + i % 3, {}, m_product.taxId));
        PaymentView payment(m_cart, di().create<InvoiceCubit>());
        payment.resize(360, 800);
        payment.show();
        payment.confirmButton()->button()->click();
        QTRY_VERIFY(payment.invoiceCubit()->is<InvoiceState::CreationSuccess>());
        QCOMPARE(navigator.routes().first(), QString("push /offlineInvoiceDetailsUsbView"));
        const auto *args = navigator.steps.front().args.as<OfflineInvoiceDetailsArgs>();
        QVERIFY(args && args->invoice);
        m_sale = args->invoice;
        QCOMPARE(m_sale->products.size(), size_t(30));
    }
    void init() {
        m_store = std::make_unique<StoreFixture>();
        m_notifier = std::make_unique<RecordingNotifier>();
        m_notifierInPlace.emplace(m_notifier.get());
        m_printHelper = std::make_unique<PrintHelper>(std::make_shared<NoBluetooth>());
        m_helperInPlace.emplace(m_printHelper.get());
        m_printService.jobs.clear();
        m_serviceInPlace.emplace(&m_printService);
    }
    void cleanup() {
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_serviceInPlace.reset();
        m_helperInPlace.reset();
        m_printHelper.reset();
        m_notifierInPlace.reset();
        m_notifier.reset();
        m_store.reset();
    }
    void cleanupTestCase() { Connectivity::instance().setOverride(std::nullopt); }

    // "Print" on the receipt screen: the receipt page, then the kitchen
    // ticket's page after its own cut, at the width of the page size.
    void saleOnTheRoll_data() {
        QTest::addColumn<bool>("mm58");
        QTest::addColumn<int>("dots");
        QTest::newRow("58 mm") << true << 384;
        QTest::newRow("80 mm (the \"82 mm\" choice)") << false << 576;
    }
    void saleOnTheRoll() {
        QFETCH(bool, mm58);
        QFETCH(int, dots);
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            TOLVI_SKIP_MISSING(QStringLiteral("zbarimg is not installed"));
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        useNetworkPrinter(printer.address(), mm58);
        auto view = receiptScreen();
        QVERIFY(view);
        view->captureImage();
        QVERIFY(!view->picture().isEmpty());

        printButton(*view)->click();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 2, 15000);
        const QImage receipt = printer.page(0);
        const QImage kitchen = printer.page(1);
        QCOMPARE(receipt.width(), dots);
        QCOMPARE(kitchen.width(), dots);
        // The receipt page carries the QR code, exact to the byte; the
        // kitchen ticket, cut off below it, has none.
        QCOMPARE(readQr(receipt), OfflineInvoiceOperations::qrCodeContent(*m_sale));
        QCOMPARE(readQr(kitchen), QString());
        QVERIFY(receipt.height() > kitchen.height());
        QCOMPARE(m_printService.jobs.size(), 0);
        QCOMPARE(m_notifier->shown.size(), size_t(0));
        // The pictures shown in the README come from here.
        const QString keep = qEnvironmentVariable("TOLVI_KEEP_PRINTED_PAGES");
        if (!keep.isEmpty()) {
            const QString size = mm58 ? QStringLiteral("58mm") : QStringLiteral("80mm");
            QFile::copy(printer.pages().at(0), keep + QStringLiteral("/sale-%1-receipt.png").arg(size));
            QFile::copy(printer.pages().at(1), keep + QStringLiteral("/sale-%1-kitchen.png").arg(size));
        }
    }

    // A printer out of paper, too slow to answer, or dropping the connection
    // in the middle of the job: a notification that says so, in the display
    // language; pressing "Print" again prints.
    void faultThenPrintAgain_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("no paper") << "no-paper" << int(Language::English) << "is out of paper";
        QTest::newRow("slow") << "slow" << int(Language::English) << "does not answer";
        QTest::newRow("drop") << "drop" << int(Language::English) << "dropped the connection";
        QTest::newRow("no paper, Arabic") << "no-paper" << int(Language::Arabic) << "نفد الورق من طابعة الإيصالات";
    }
    void faultThenPrintAgain() {
        QFETCH(QString, fault);
        QFETCH(int, language);
        QFETCH(QString, message);
        AppLocale::instance().setLanguage(Language(language));
        const auto english = qScopeGuard([] { AppLocale::instance().setLanguage(Language::English); });
        VirtualPrinterProcess printer(
            {QStringLiteral("--fault"), fault, QStringLiteral("--slow-ms"), QStringLiteral("60000")});
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        useNetworkPrinter(printer.address(), false);
        auto view = receiptScreen();
        QVERIFY(view);
        view->captureImage();

        printButton(*view)->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier->shown.size(), size_t(1), 15000);
        QVERIFY2(m_notifier->shown[0].message.contains(message), qPrintable(m_notifier->shown[0].message));
        QCOMPARE(printer.pages().size(), 0);

        printButton(*view)->click();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 2, 15000);
        QCOMPARE(m_notifier->shown.size(), size_t(1));
    }

    // "Print the invoice automatically": the capture prints by itself, once.
    void automaticPrintingOnce() {
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        useNetworkPrinter(printer.address(), true);
        m_printHelper->onSetPrintAutomatically(true);
        auto view = receiptScreen();
        QVERIFY(view);
        view->captureImage();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 2, 15000);
        // A later capture of the same sale does not print it again; a press
        // still prints.
        view->captureImage();
        printButton(*view)->click();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 4, 15000);
        QCOMPARE(printer.pages().size(), 4);

        // Switched off, a capture prints nothing by itself.
        m_printHelper->onSetPrintAutomatically(false);
        auto quiet = receiptScreen();
        QVERIFY(quiet);
        quiet->captureImage();
        printButton(*quiet)->click();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages().size(), 6, 15000);
        QCOMPARE(m_notifier->shown.size(), size_t(0));
    }

    // The print service prints when A4 is chosen or no thermal printer is set.
    void printServiceOtherwise_data() {
        QTest::addColumn<bool>("thermalChosen");
        QTest::addColumn<bool>("printerSet");
        QTest::newRow("A4 printing") << false << true;
        QTest::newRow("thermal, no printer set") << true << false;
    }
    void printServiceOtherwise() {
        QFETCH(bool, thermalChosen);
        QFETCH(bool, printerSet);
        VirtualPrinterProcess printer;
        QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
        if (printerSet)
            useNetworkPrinter(printer.address(), true);
        m_printHelper->onChangePrinterType(thermalChosen);
        auto view = receiptScreen();
        QVERIFY(view);
        view->captureImage();
        printButton(*view)->click();
        QTRY_COMPARE(m_printService.jobs.size(), 1);
        QCOMPARE(m_printService.jobs.first(), QStringLiteral("Document"));
        QCOMPARE(printer.pages().size(), 0);
    }
};

QTEST_MAIN(TestThermalSale)
#include "test_thermal_sale.moc"
