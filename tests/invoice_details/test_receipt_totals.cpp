// SPDX-License-Identifier: Apache-2.0
// The receipt's totals and their printed forms, as one table of sales; the
// moment of sale that checkout hands to the receipt.

#include "features/invoice_details/domain/number_texts.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "features/payment/domain/checkout.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using Ops = OfflineInvoiceOperations;

class TestReceiptTotals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totals_data() {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<double>("discount");
        // The six total rows as printed: quantity, amount (plain), discount
        // (2 decimals), after discount (plain), VAT and net (2 decimals).
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("2 x 10.00 + 1 x 5.50 at 10 %") << QList<double>{10.0, 5.5} << QList<int>{2, 1} << 10.0
                                                      << QStringList{"3.0", "25.5", "2.55", "22.95", "3.44", "26.39"};
        QTest::newRow("empty") << QList<double>{} << QList<int>{} << 10.0
                               << QStringList{"0.0", "0.0", "0.00", "0.0", "0.00", "0.00"};
        QTest::newRow("100 % discount") << QList<double>{12.5, 3.0} << QList<int>{2, 3} << 100.0
                                        << QStringList{"5.0", "34.0", "34.00", "0.0", "0.00", "0.00"};
        QTest::newRow("no discount") << QList<double>{100.0} << QList<int>{1} << 0.0
                                     << QStringList{"1.0", "100.0", "0.00", "100.0", "15.00", "115.00"};
        // Added line by line in list order: 0.1 + 0.2 is not 0.3.
        QTest::newRow("binary sums") << QList<double>{0.1, 0.2} << QList<int>{1, 1} << 0.0
                                     << QStringList{"2.0", "0.30000000000000004", "0.00", "0.30000000000000004", "0.05",
                                                    "0.35"};
        QTest::newRow("fractional discount")
            << QList<double>{19.99} << QList<int>{3} << 12.5
            << QStringList{"3.0", "59.97", "7.50", "52.473749999999995", "7.87", "60.34"};
    }
    void totals() {
        QFETCH(QList<double>, prices);
        QFETCH(QList<int>, quantities);
        QFETCH(double, discount);
        QFETCH(QStringList, rows);

        Ops::Lines lines;
        for (qsizetype i = 0; i < prices.size(); ++i) {
            OfflineInvoiceProductEntity p;
            p.unitPrice = Number(prices[i]);
            p.quantity = quantities[i];
            lines.push_back(p);
        }
        const QStringList printed{
            NumberTexts::plain(Ops::getTotalQuantity(lines)),
            NumberTexts::plain(Ops::getTotalAmount(lines)),
            NumberTexts::twoDecimals(Ops::getTotalDiscount(lines, discount)),
            NumberTexts::plain(Ops::getTotalAfterDiscount(lines, discount)),
            NumberTexts::twoDecimals(Ops::totalTax(lines, discount)),
            NumberTexts::twoDecimals(Ops::getGrandTotal(lines, discount)),
        };
        QCOMPARE(printed, rows);
        // The net is the discounted total plus its VAT, exactly.
        QCOMPARE(Ops::getGrandTotal(lines, discount),
                 Ops::getTotalAfterDiscount(lines, discount) + Ops::totalTax(lines, discount));
    }

    void taxIsLogged() {
        test::LogCapture log;
        Ops::totalTax({}, 0);
        Log::flush();
        QVERIFY2(log.contains(QStringLiteral("Offline Tax: 0.0")), qPrintable(log.all()));
    }

    // Checkout hands the receipt the moment of sale that the invoice
    // carries, and the receipt's QR time stamp is that local moment.
    void saleMomentReachesTheQr() {
        Checkout::Sale sale;
        sale.now = DateTime::parse(QStringLiteral("2024-05-03T09:07:05.400"));
        sale.paymentMethodId = 1;
        const OfflineInvoiceEntity receipt = Checkout::receipt(sale);
        QCOMPARE(receipt.date, QStringLiteral("05-03-2024"));
        QCOMPARE(receipt.saleTime, std::optional<DateTime>(sale.now));
        QCOMPARE(Checkout::invoice(sale).invoiceDate, std::optional<DateTime>(sale.now));
        QCOMPARE(Ops::qrTimeStamp(receipt), QStringLiteral("2024-05-03T09:07:05"));
    }
};

QTEST_GUILESS_MAIN(TestReceiptTotals)
#include "test_receipt_totals.moc"
