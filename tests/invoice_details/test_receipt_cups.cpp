// SPDX-License-Identifier: Apache-2.0
// A sale made through checkout against the sandbox, its receipt screen's
// picture printed through a real CUPS queue whose printer is a listener of
// the test: the job arrives as one PDF page 80 mm wide, it carries the
// captured picture (the receipt and the kitchen ticket) pixel for pixel, and
// the QR read from the printed page is the sale's e-invoice content.

#include "checkout/checkout_fixture.h"
#include "core/printing/roll_pdf.h"
#include "core/printing/ui/print_service.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/utils/app_locale.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/payment/domain/entities/offline_invoice_details_args.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "features/payment/presentation/widgets/payment_widgets.h"
#include "printing/pdf_tools.h"
#include "support/cups_fixture.h"
#include "support/invoice_fixture.h"
#include "support/manual_clock.h"
#include "support/missing_tool.h"
#include "support/test_support.h"

#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

class TestReceiptCups : public QObject {
    Q_OBJECT
    std::unique_ptr<CupsFixture> m_cups;
    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;

private Q_SLOTS:
    void cleanup() { QVERIFY(tolvi::test::waitForRequestsToEnd()); }
    void initTestCase() {
        // Before anything asks for printers: libcups reads CUPS_SERVER once.
        m_cups = std::make_unique<CupsFixture>();
        if (!m_cups->isReady())
            TOLVI_SKIP_MISSING(QStringLiteral("no private CUPS daemon: ") + m_cups->errorString());
        QString missing;
        if (!haveTools(&missing))
            TOLVI_SKIP_MISSING(missing + QStringLiteral(" is not installed"));
        QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("receipt")), 20000);
        m_sandbox = std::make_unique<SandboxProcess>();
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        AppLocale::instance().setLanguage(Language::English);
    }
    void cleanupTestCase() {
        Connectivity::instance().setOverride(std::nullopt);
        m_sandbox.reset();
        m_cups.reset();
    }

    void saleReceiptPrintedThroughCups() {
        StoreFixture store;
        wireSaleRoad(store.prefs());
        RecordingNotifier notifier;
        ProcessWide<Notifier>::Override notifierInPlace(&notifier);
        RecordingNavigator navigator;
        // The program's print service, to the system's printers; the
        // counter's printer was remembered on an earlier print.
        PrintService system;
        ProcessWide<PrintService>::Override systemInPlace(&system);
        PrintService::rememberPrinter(QStringLiteral("receipt"));

        // The sale: two of a dish with two options, one plain line, through
        // the payment screen to the sandbox.
        DishWithOptions dish;
        QVERIFY(findDishWithOptions(*m_sandbox, &dish));
        CartCubit cart;
        cart.addProductsToCart(cartLine(dish.productId, dish.name, Number(12.5), 2, dish.options, dish.taxId));
        cart.addProductsToCart(cartLine(m_product.id, m_product.name, Number(7), 1, {}, m_product.taxId));
        PaymentView payment(cart, di().create<InvoiceCubit>());
        payment.resize(360, 800);
        payment.show();
        payment.confirmButton()->button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(payment.invoiceCubit()->is<InvoiceState::CreationSuccess>(), 30000);
        QCOMPARE(postedBodies(*m_sandbox).size(), size_t(1));
        QCOMPARE(navigator.routes().first(), QStringLiteral("push /offlineInvoiceDetailsUsbView"));
        const auto *args = navigator.steps.front().args.as<OfflineInvoiceDetailsArgs>();
        QVERIFY(args && args->invoice);

        // The receipt screen the payment screen opened, captured at 3 s.
        ManualClock clock;
        OfflineInvoiceDetailsView view(OfflineInvoiceDetailsView::Kind::Usb, args->invoice, cart);
        view.resize(360, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        clock.advance(OfflineInvoiceDetailsView::captureDelayMs);
        const QImage picture = QImage::fromData(view.picture(), "PNG");
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), view.captureArea()->size());
        // The picture holds the receipt and, below it, the kitchen ticket.
        auto *receipt = view.captureArea()->findChild<InvoiceOfflineWidget *>();
        auto *ticket = view.captureArea()->findChild<KitchenInvoiceWidget *>();
        QVERIFY(receipt && ticket);
        QVERIFY(ticket->geometry().top() >= receipt->geometry().bottom());
        QVERIFY(ticket->geometry().bottom() < picture.height());
        QVERIFY(receipt->height() > 200 && ticket->height() > 100);

        auto *print = view.findChild<CustomBtn *>(QStringLiteral("receiptPrint"));
        QVERIFY(print);
        print->button()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->jobs().size(), size_t(1), 60000);
        QVERIFY(notifier.shown.empty() || notifier.shown.back().title != QStringLiteral("error"));

        const QByteArray job = m_cups->jobs().front();
        QVERIFY(job.startsWith("%PDF-"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        QVERIFY(writeBytes(path, job));
        const PdfFacts f = readPdf(path, dir.path());
        QVERIFY(f.checked);
        QCOMPARE(f.pages, 1);
        // 80 mm (226.77 points; the PDF writer keeps whole points).
        QVERIFY2(qAbs(f.pageSizePoints.width() * 25.4 / 72 - 80.0) < 0.2,
                 qPrintable(QString::number(f.pageSizePoints.width())));
        const RollPdf::Layout layout = RollPdf::layout(picture.size(), 5);
        QCOMPARE(f.pageSizePoints, QSizeF(layout.pageSize.sizePoints()));
        QCOMPARE(f.title, QStringLiteral("Document"));
        // The captured picture itself, pixel for pixel (in grey: the queue
        // is a monochrome printer, so the print service sends it in grey,
        // with its own rounding of the grey levels).
        QCOMPARE(f.images.size(), 1);
        QVERIFY2(!f.images.first().endsWith(QLatin1String("jpeg")), qPrintable(f.images.first()));
        QCOMPARE(f.firstImage.size(), picture.size());
        const QImage printedGrey = f.firstImage.convertToFormat(QImage::Format_Grayscale8);
        const QImage capturedGrey = picture.convertToFormat(QImage::Format_Grayscale8);
        int worst = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                worst = std::max(worst, qAbs(qGray(printedGrey.pixel(x, y)) - qGray(capturedGrey.pixel(x, y))));
        QVERIFY2(worst <= 8, qPrintable(QStringLiteral("%1 (%2)").arg(worst).arg(f.images.first())));
        // The QR on the printed page is the sale's e-invoice content.
        const QString expected = OfflineInvoiceOperations::qrCodeContent(*args->invoice);
        QCOMPARE(f.qr, expected);
        const QByteArray tlv = QByteArray::fromBase64(expected.toLatin1());
        const QByteArray seller = AppVars::posData->companyName.value_or(QString()).toUtf8();
        QVERIFY(tlv.startsWith(QByteArray("\x01", 1) + char(seller.size()) + seller));
        const QByteArray stamp =
            args->invoice->saleTime->toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
        QVERIFY(tlv.contains(QByteArray("\x03\x13") + stamp));
    }
};

QTEST_MAIN(TestReceiptCups)
#include "test_receipt_cups.moc"
