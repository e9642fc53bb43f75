// SPDX-License-Identifier: Apache-2.0
// The receipt screen after a sale: the receipt's totals as drawn, options
// named once, the kitchen ticket by route, the QR drawn by the screen read
// back with zbarimg to the exact content, the capture, and leaving the
// screen (cart emptied, main navigation).

#include "core/helpers/app_vars.h"
#include "core/router/route_names.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/invoice_details/presentation/pages/offline_invoice_details_view.h"
#include "features/invoice_details/presentation/widgets/receipt_widgets.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/fake_navigator.h"
#include "support/missing_tool.h"
#include "support/offline_sale.h"
#include "support/receipt_terminal.h"
#include "support/test_support.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;
using Kind = OfflineInvoiceDetailsView::Kind;

namespace {

// The first line repeats the option "Big" with another price and has a free option, to exercise
// how the receipt merges names. Option prices stay out of the expected totals: 2 x 10.0 + 5.5 =
// 25.5.
std::shared_ptr<const OfflineInvoiceEntity> edgeSale() {
    auto invoice = std::make_shared<OfflineInvoiceEntity>();
    invoice->products = {
        offlineLine(QStringLiteral("شاي Tea"), 10.0, 2,
                    {offlineOption(QStringLiteral("Big"), 1.5), offlineOption(QStringLiteral("Big"), 9),
                     offlineOption(QStringLiteral("Sugar"), 0)}),
        offlineLine(QStringLiteral("Coffee"), 5.5, 1)};
    invoice->paymentMethod = QStringLiteral("Cash");
    invoice->discountPercentage = 10;
    invoice->date = QStringLiteral("05-03-2024");
    invoice->saleTime = DateTime::parse(QStringLiteral("2024-05-03T14:05:09"));
    return invoice;
}

// Collects the texts of nested labels too, in child order rather than by position on screen. The
// list is empty when there are no labels, so a caller that takes last() needs a widget holding at
// least one.
QStringList labelTexts(QWidget *w) {
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out;
}

} // namespace

class TestReceiptScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreFixture> m_store;

private Q_SLOTS:
    // Tests below change these flags, and setting them again here keeps one test's choice from
    // reaching the next, even when a failed check makes a test return early.
    void init() {
        m_store = std::make_unique<StoreFixture>();
        AppVars::posData = receiptTerminal(QStringLiteral("مطعم البيت"));
        AppVars::isMobile = true;
        AppVars::printKitchenInvoice = true;
    }
    void cleanup() {
        AppVars::posData.reset();
        m_store.reset();
    }

    void totalsAndOptions() {
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind::Usb, edgeSale(), cart);
        view.resize(400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *receipt = view.findChild<InvoiceOfflineWidget *>();
        QVERIFY(receipt);
        // Each total row holds its caption and its value as labels; the value is the last one.
        QStringList totals;
        for (QWidget *row : receipt->findChildren<QWidget *>(QStringLiteral("receiptTotal")))
            totals << labelTexts(row).last();
        // Quantity 2 + 1 = 3, amount 25.5, discount 10 % = 2.55, which leaves 22.95. VAT at 15 %
        // is 3.4425, printed as 3.44, and the net 26.3925 is printed as 26.39.
        QCOMPARE(totals, (QStringList{"3.0", "25.5", "2.55", "22.95", "3.44", "26.39"}));
        // "Big" appears once, with the price of its first detail.
        const QStringList texts = labelTexts(receipt);
        QCOMPARE(texts.count(QStringLiteral("Big")), 1);
        QVERIFY(texts.contains(QStringLiteral("1.5")));
        // A string list is searched for whole texts, so this looks for a label reading exactly
        // "9", not for a 9 inside another number.
        QVERIFY(!texts.contains(QStringLiteral("9")));
        QVERIFY(texts.contains(QStringLiteral("Simplified Tax Invoice")));
        QVERIFY(texts.contains(QStringLiteral("مطعم البيت")));
        // The page reads right to left.
        QCOMPARE(receipt->layoutDirection(), Qt::RightToLeft);
    }

    void kitchenTicketByRoute_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("ticket");
        // After checkout the ticket is there whatever the setting says; the plain screen follows
        // the setting.
        QTest::newRow("after checkout, setting off") << int(Kind::Usb) << false << true;
        QTest::newRow("plain, setting off") << int(Kind::Plain) << false << false;
        QTest::newRow("plain, setting on") << int(Kind::Plain) << true << true;
    }
    void kitchenTicketByRoute() {
        QFETCH(int, kind);
        QFETCH(bool, setting);
        QFETCH(bool, ticket);
        // The setting must be in place before the view is built: the view is not shown here, so
        // the ticket is looked for straight after construction.
        AppVars::printKitchenInvoice = setting;
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind(kind), edgeSale(), cart);
        QCOMPARE(view.findChild<KitchenInvoiceWidget *>() != nullptr, ticket);
    }

    void widthBySize() {
        AppVars::isMobile = false;
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind::Usb, edgeSale(), cart);
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The receipt keeps a width of 280 in a window 1000 wide. The view has to be shown first,
        // because the layout gives the area its size.
        QCOMPARE(view.captureArea()->width(), 280);
        AppVars::isMobile = true;
    }

    // The QR the screen draws reads back to the exact content, and that
    // content carries the receipt's totals.
    void qrDecodes() {
        const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbar.isEmpty())
            TOLVI_SKIP_MISSING(QStringLiteral("zbarimg is not installed"));
        CartCubit cart;
        // The sale is kept in a variable because the expected QR content is computed from it again
        // after the scan.
        auto sale = edgeSale();
        OfflineInvoiceDetailsView view(Kind::Usb, sale, cart);
        view.resize(400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *qr = view.findChild<QrCodeGenerator *>();
        QVERIFY(qr);
        QCOMPARE(qr->size(), QSize(150, 150));
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        QImage image(qr->size(), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before the widget is rendered
        // onto it. White also gives the code the light background a reader needs.
        image.fill(Qt::white);
        qr->render(&image);
        QVERIFY(image.save(png));
        QProcess p;
        // With --raw zbarimg prints the content without the name of the code type in front. The
        // newline it adds is trimmed off below, before the exact comparison.
        p.start(zbar, {QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q"), png});
        QVERIFY(p.waitForFinished(20000));
        const QString read = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        QCOMPARE(read, OfflineInvoiceOperations::qrCodeContent(*sale));
        const QByteArray tlv = QByteArray::fromBase64(read.toLatin1());
        // Each field is a tag byte, a length byte and the value: tag 3, length 0x13 = 19, then the
        // 19 characters of the time. The literals are joined as separate pieces because a digit
        // straight after \x13 would be read as part of the escape.
        QVERIFY(tlv.contains(QByteArray("\x03\x13") + "2024-05-03T14:05:09"));
        // The QR carries the unrounded amounts: 26.3925 is 7 characters long and 3.4425 is 6,
        // while the receipt prints 26.39 and 3.44.
        QVERIFY(tlv.contains(QByteArray("\x04\x07") + "26.3925"));
        QVERIFY(tlv.contains(QByteArray("\x05\x06") + "3.4425"));
        // The length counts UTF-8 bytes, not letters: nine Arabic letters of two bytes and one
        // space make 19, which is 0x13.
        QVERIFY(tlv.startsWith(QByteArray("\x01\x13") + QStringLiteral("مطعم البيت").toUtf8()));
    }

    void capture() {
        CartCubit cart;
        OfflineInvoiceDetailsView view(Kind::Usb, edgeSale(), cart);
        view.resize(400, 900);
        QVERIFY(view.picture().isEmpty());
        // The timer is already running before the view is shown, so the 3 s count from
        // construction.
        QCOMPARE(view.captureTimer().interval(), 3000);
        QVERIFY(view.captureTimer().isActive());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Called directly, so the test need not wait for the timer. The window must be exposed by
        // then, so that the area has its final size.
        view.captureImage();
        const QImage picture = QImage::fromData(view.picture(), "PNG");
        QVERIFY(!picture.isNull());
        // One pixel per logical unit.
        QCOMPARE(picture.size(), view.captureArea()->size());
    }

    void leavingEndsTheSale() {
        FakeNavigator nav;
        CartCubit cart;
        // One default product is enough: without it the check for an empty cart would pass even if
        // leaving did nothing.
        cart.addProductsToCart(CartProductEntity{});
        OfflineInvoiceDetailsView view(Kind::Usb, edgeSale(), cart);
        QVERIFY(view.handleBack());
        QVERIFY(cart.cartList().empty());
        // Comparing the whole list also requires that leaving replaces the route exactly once.
        QCOMPARE(nav.replacements(), QStringList{Routes::bottomNavBar});
    }
};

QTEST_MAIN(TestReceiptScreen)
#include "test_receipt_screen.moc"
