// SPDX-License-Identifier: Apache-2.0
// Receipts in a real window (run on a private X server with the xcb
// platform, see with-xvfb.sh): at a phone, a tablet and a desktop window
// size, in English and Arabic, the receipt screen after a sale and the
// details screen of a queued sale draw their QR whole, with its quiet zone
// and nothing over it, the captured receipt's QR reads back (zbarimg) to the
// sale's content, and no receipt text is cut: each text is as tall as the
// lines it shows, a name too long for its lines ends in an ellipsis, and
// option rows take the height they need.

#include "core/helpers/app_vars.h"
#include "core/utils/app_locale.h"
#include "core/utils/dimensions.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "features/invoice_details/presentation/pages/invoice_details_view.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/missing_tool.h"
#include "support/offline_sale.h"
#include "support/qr_reader.h"
#include "support/receipt_terminal.h"
#include "support/test_support.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;
using Kind = OfflineInvoiceDetailsView::Kind;

namespace {

// A dish whose name runs past its five lines even on a desktop receipt, and
// options whose names wrap in the narrow tablet receipt.
std::shared_ptr<const OfflineInvoiceEntity> longSale() {
    auto invoice = std::make_shared<OfflineInvoiceEntity>();
    QString name = QStringLiteral("Chicken Shawarma Family Platter with Garlic Sauce - شاورما دجاج عائلي مع صوص الثوم");
    for (int i = 0; i < 8; ++i)
        name += QStringLiteral(" and another very long part of the name - وجزء آخر طويل جدا من الاسم");
    invoice->products = {
        offlineLine(name, 96.0, 2,
                    {offlineOption(QStringLiteral("Extra garlic sauce on the side - صوص ثوم إضافي على الجانب"), 2.5),
                     offlineOption(QStringLiteral("No pickles, no onions, no tomatoes - بدون مخلل ولا بصل"), 0),
                     offlineOption(QStringLiteral("Spicy - حار"), 1)}),
        offlineLine(QStringLiteral("2x Chicken Shawarma - شاورما دجاج"), 18.0, 1)};
    invoice->paymentMethod = QStringLiteral("Cash");
    invoice->discountPercentage = 5;
    invoice->date = QStringLiteral("12-16-2026");
    invoice->saleTime = DateTime::parse(QStringLiteral("2026-12-16T13:45:10"));
    return invoice;
}

// The widgets of `area` drawn over the QR (not inside it, not holding it).
QStringList drawnOver(QWidget *area, QWidget *qr) {
    const QRect qrRect(qr->mapTo(area, QPoint(0, 0)), qr->size());
    QStringList out;
    for (QWidget *w : area->findChildren<QWidget *>()) {
        if (w == qr || !w->isVisible() || w->isAncestorOf(qr) || qr->isAncestorOf(w))
            continue;
        const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
        if (r.intersects(qrRect))
            out << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return out;
}

// Texts cut at the top or bottom: given less height than their lines need.
QStringList cutTexts(QWidget *area) {
    QStringList out;
    for (PrinterTextView *t : area->findChildren<PrinterTextView *>()) {
        if (!t->isVisible())
            continue;
        if (t->height() < t->heightForWidth(t->width()) || t->shownLines(t->width()).size() > t->maxLines())
            out << QStringLiteral("\"%1\" %2 high, needs %3")
                       .arg(t->text())
                       .arg(t->height())
                       .arg(t->heightForWidth(t->width()));
    }
    return out;
}

} // namespace

class TestReceiptWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreFixture> m_store;

    void useWindow(QSize size, Language language) {
        Dimensions::instance().setScreenSize(QSizeF(size));
        AppVars::isMobile = !Dimensions::isDeviceTablet();
        AppLocale::instance().setLanguage(language);
        QApplication::setLayoutDirection(language == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            TOLVI_SKIP_MISSING(QStringLiteral("zbarimg is not installed"));
    }
    void init() {
        m_store = std::make_unique<StoreFixture>();
        AppVars::posData = receiptTerminal(QStringLiteral("مطعم تولفي Tolvi Grill"));
        AppVars::printKitchenInvoice = true;
    }
    void cleanup() {
        AppVars::posData.reset();
        AppVars::isMobile = true;
        AppLocale::instance().setLanguage(Language::English);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        m_store.reset();
    }

    void windows_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("language");
        for (const QSize size : {QSize(400, 800), QSize(1280, 800), QSize(1920, 1080)})
            for (const Language language : {Language::English, Language::Arabic})
                QTest::addRow("%dx%d %s", size.width(), size.height(), language == Language::English ? "en" : "ar")
                    << size << int(language);
    }

    // Fault: at 1280 x 800 the QR was drawn with its bottom under the rule
    // below it, and a long dish name was cut at the top and bottom.
    void receiptAfterASale_data() { windows_data(); }
    void receiptAfterASale() {
        QFETCH(QSize, window);
        QFETCH(int, language);
        useWindow(window, Language(language));
        CartCubit cart;
        const auto sale = longSale();
        OfflineInvoiceDetailsView view(Kind::Usb, sale, cart);
        view.resize(window);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        QWidget *area = view.captureArea();
        auto *qr = area->findChild<QrCodeGenerator *>();
        QVERIFY(qr);
        QCOMPARE(qr->size(), QSize(150, 150));
        const QStringList over = drawnOver(area, qr);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
        QVERIFY(QRect(QPoint(0, 0), area->size()).contains(QRect(qr->mapTo(area, QPoint(0, 0)), qr->size())));
        const QStringList cut = cutTexts(area);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        // The long name shows its five lines, the last one cut with an ellipsis.
        PrinterTextView *name = nullptr;
        for (PrinterTextView *t : area->findChildren<PrinterTextView *>())
            if (t->text() == sale->products[0].productName && !name)
                name = t;
        QVERIFY(name);
        QVERIFY(name->isElided());
        const QStringList lines = name->shownLines(name->width());
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));

        view.captureImage();
        QVERIFY(!view.image().isNull());
        QCOMPARE(readQr(view.image()), OfflineInvoiceOperations::qrCodeContent(*sale));
    }

    // The receipt of a sale that turned out not to be kept (a full disk)
    // is withdrawn: the capture that would print it does not come, and
    // whoever waits for the screen hears that it is done.
    void withdrawnReceiptIsNotCaptured() {
        useWindow(QSize(400, 800), Language::English);
        CartCubit cart;
        auto progress = std::make_shared<ReceiptProgress>();
        OfflineInvoiceDetailsView view(Kind::Usb, longSale(), cart, progress);
        view.resize(400, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.captureTimer().isActive());
        QVERIFY(!progress->isFinished());
        progress->withdraw();
        QVERIFY(!view.captureTimer().isActive());
        QVERIFY(progress->isFinished());
        QVERIFY(view.picture().isEmpty());
    }

    // The details screen of a queued sale: the terminal's QR for the sale,
    // drawn whole and read back from the captured receipt.
    void queuedSaleDetails_data() { windows_data(); }
    void queuedSaleDetails() {
        QFETCH(QSize, window);
        QFETCH(int, language);
        useWindow(window, Language(language));
        auto queues = std::make_shared<InvoiceQueueCache>(m_store->prefs());
        InvoiceModel invoice = InvoiceModel::fromJson(Json::parse(R"({"OfflineNO": "14", "DicountPrecentage": 5,
            "InvoiceDate": "2026-12-16T13:45:10", "Discount": 1.2, "totalTax": 3.42, "totalIncludeTax": 26.22,
            "ListInvoiceDetailsVM": [{"ProductName": "Falafel Wrap - لفائف فلافل", "Quantity": 2, "Price": 12.0,
                                      "ProductSpecifications": [{"name": "Tahini - طحينة", "price": 1.0}]}],
            "ListPayment": [{"PaymentMethodId": 1, "PaymentMethodName": "Cash", "PaymentAmount": 26.22}]})"));
        const QueueEntryKey key = queues->append(InvoiceQueue::offline, invoice);
        InvoiceDetailsView view(InvoiceDetailsView::Kind::Usb, Number(key), -2,
                                std::make_unique<InvoiceDetailsCubit>(nullptr, queues));
        view.resize(window);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.captureArea() && view.captureArea()->isVisible());
        QCoreApplication::processEvents();
        QWidget *area = view.captureArea();
        auto *qr = area->findChild<QrCodeGenerator *>();
        QVERIFY(qr);
        const QStringList over = drawnOver(area, qr);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
        const QStringList cut = cutTexts(area);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        view.captureImage();
        const QString expected =
            OfflineInvoiceOperations::qrCodeContent(OfflineInvoiceOperations::receiptOf(invoice, DateTime::now()));
        QCOMPARE(qr->data(), expected);
        QCOMPARE(readQr(view.image()), expected);
    }
};

QTEST_MAIN(TestReceiptWindow)
#include "test_receipt_window.moc"
