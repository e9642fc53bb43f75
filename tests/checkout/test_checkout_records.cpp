// SPDX-License-Identifier: Apache-2.0
// Checkout without a screen: the discount and target-amount rules, the
// summary, the receipt record and the invoice exactly as the backend gets
// it. (The running number is the outbox's: test_invoice_queues.)

#include "checkout_fixture.h"
#include "core/shared/entities/specification_detail_entity.h"
#include "features/payment/domain/checkout.h"
#include "support/expected_checkout.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

// Lets QTest::addColumn and QFETCH carry an optional double. The macro has to stand outside any
// namespace and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Without a maximum the permission itself stays unset, which is different from a maximum of 0. The
// ids 3 and 7 return in the expected invoice of invoiceBody().
PosData posWith(std::optional<double> maxDiscount) {
    PosData pos;
    pos.pointOfSaleId = Number(3);
    pos.employeeId = Number(7);
    if (maxDiscount) {
        SalesPermission p;
        p.discountTotal = Number(*maxDiscount);
        pos.salesPeremtion = p;
    }
    return pos;
}

// The price is taken as a Number so that the caller decides between whole and real: 1 and 2.5 are
// written differently in the JSON. The specification id 50 is looked for again on the receipt.
CartProductSpecsDetailsEntity option(int id, const char *name, Number price) {
    CartProductSpecsDetailsEntity o;
    o.id = Number(id);
    o.name = QString::fromUtf8(name);
    o.price = price;
    o.specificationId = Number(50);
    return o;
}

// The invoice's JSON without the moment of sale, which the test cannot know.
Json withoutDate(Json body) {
    body.erase("InvoiceDate");
    return body;
}

} // namespace

// The tests call the functions of Checkout directly with values built by hand. Tables cover the
// two discount fields; the later tests build one Sale and compare the invoice and the receipt made
// from it, so that both are held to the same input.
class TestCheckoutRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "s" is the sum, "m" the highest discount in per cent and "expected" the resulting per cent.
    // An unset result means that the discount in force is left as it is, which differs from
    // setting it to 0.
    void discountAmountField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("s");
        QTest::addColumn<std::optional<double>>("m");
        QTest::addColumn<std::optional<double>>("expected");
        const std::optional<double> none;
        // 15 / 200 * 100 is 7.5 per cent, below the highest of 10.
        QTest::newRow("15 of 200, M 10") << "15" << 200.0 << std::optional(10.0) << std::optional(7.5);
        QTest::newRow("25 is above the highest") << "25" << 200.0 << std::optional(10.0) << none;
        // 10 per cent of 200 is exactly 20, and the limit itself is already refused.
        QTest::newRow("20 is the highest, not below") << "20" << 200.0 << std::optional(10.0) << none;
        QTest::newRow("empty sets 0") << "" << 200.0 << std::optional(10.0) << std::optional(0.0);
        // 0 is not below a highest discount of 0, so here even an emptied field sets nothing.
        QTest::newRow("empty with M 0 changes nothing") << "" << 200.0 << std::optional(0.0) << none;
        QTest::newRow("not a number") << "1a" << 200.0 << std::optional(10.0) << none;
        QTest::newRow("negative changes nothing") << "-5" << 200.0 << std::optional(10.0) << none;
        // 5 of 200 would be only 2.5 per cent, but without a known maximum no discount is set.
        QTest::newRow("no details") << "5" << 200.0 << none << none;
    }
    void discountAmountField() {
        QFETCH(QString, text);
        QFETCH(double, s);
        QFETCH(std::optional<double>, m);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(Checkout::discountFromAmount(text, Number(s), m), expected);
    }

    // Here the text is the amount to reach, and the discount is worked out from the total of 200.
    // Rows that set no discount expect 0.0 beside their kind, as that field is compared too.
    void targetAmountField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("m");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("discount");
        // In doubles, (1 - 190 / 200) * 100 comes to 5.000000000000004, whereas 10 / 200 * 100
        // would be a plain 5.
        QTest::newRow("190 of 200") << "190" << std::optional(10.0) << int(Checkout::TargetOutcome::SetDiscount)
                                    << 5.000000000000004;
        // The full 10 per cent is accepted here, while the amount field refuses the same discount
        // entered as 20.
        QTest::newRow("180 is the lowest")
            << "180" << std::optional(10.0) << int(Checkout::TargetOutcome::SetDiscount) << 10.0;
        // 150 would need 25 per cent. It is reported as out of range, apart from Stop, which
        // stands for input that gives no usable target.
        QTest::newRow("150 too low") << "150" << std::optional(10.0) << int(Checkout::TargetOutcome::OutOfRange) << 0.0;
        QTest::newRow("200 is no discount")
            << "200" << std::optional(10.0) << int(Checkout::TargetOutcome::OutOfRange) << 0.0;
        QTest::newRow("empty") << "" << std::optional(10.0) << int(Checkout::TargetOutcome::Stop) << 0.0;
        QTest::newRow("not a number") << "abc" << std::optional(10.0) << int(Checkout::TargetOutcome::Stop) << 0.0;
        QTest::newRow("negative") << "-190" << std::optional(10.0) << int(Checkout::TargetOutcome::Stop) << 0.0;
        QTest::newRow("no details") << "190" << std::optional<double>() << int(Checkout::TargetOutcome::Stop) << 0.0;
    }
    void targetAmountField() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, m);
        QFETCH(int, kind);
        QFETCH(double, discount);
        const Checkout::TargetOutcome out = Checkout::discountFromTarget(text, Number(200), m);
        QCOMPARE(int(out.kind), kind);
        QCOMPARE(out.discount, discount); // exactly, not fuzzily: 5.000000000000004
    }

    void summaryWithTwoDecimals() {
        // 7.5 per cent of 200 is 15, which leaves 185. The tax is taken after the discount, 185 *
        // 0.15 = 27.75, and the two add up to 212.75.
        const Checkout::Summary sum = Checkout::summary(Number(200), 7.5);
        QCOMPARE(Checkout::twoDecimals(sum.total), QString("200.00"));
        QCOMPARE(Checkout::twoDecimals(sum.discount), QString("15.00"));
        QCOMPARE(Checkout::twoDecimals(sum.totalAfterDiscount), QString("185.00"));
        QCOMPARE(Checkout::twoDecimals(sum.tax), QString("27.75"));
        QCOMPARE(Checkout::twoDecimals(sum.totalWithTax), QString("212.75"));
        // The surplus digits of the target calculation disappear in the two decimals: a little
        // over 10 is still shown as "10.00".
        QCOMPARE(Checkout::twoDecimals(Checkout::summary(Number(200), 5.000000000000004).discount), QString("10.00"));
    }

    void invoiceBody_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("receiptMethod");
        // Method 0 is treated like method 2, so a sale where no tab was tapped counts as paid by
        // card.
        QTest::newRow("no tab tapped") << 0 << int(Language::English) << "Credit"
                                       << "Card";
        // The name on the invoice follows the sale's language, while the receipt keeps its "Card"
        // or "Cash" in both languages.
        QTest::newRow("no tab tapped, Arabic") << 0 << int(Language::Arabic) << "رصيد"
                                               << "Card";
        QTest::newRow("card") << 2 << int(Language::English) << "Credit"
                              << "Card";
        QTest::newRow("cash") << 1 << int(Language::English) << "Cash"
                              << "Cash";
        QTest::newRow("cash, Arabic") << 1 << int(Language::Arabic) << "نقدًا"
                                      << "Cash";
    }
    void invoiceBody() {
        QFETCH(int, method);
        QFETCH(int, language);
        QFETCH(QString, expectedName);
        QFETCH(QString, receiptMethod);
        Checkout::Sale sale;
        // Two units at 12.5 make the 25.0 below, and 25 * 1.15 gives the grand total of 28.75. The
        // three figures are set separately and have to be changed together.
        sale.lines = {cartLine(Number(11), "Tea", Number(12.5), 2, {}, Number(4))};
        sale.totalWithoutTax = Number(25.0);
        sale.grandTotal = 28.75;
        sale.paymentMethodId = method;
        sale.language = Language(language);
        sale.pos = posWith(10.0);
        // A fixed moment makes the whole body predictable, so this test can compare it with the
        // date included.
        sale.now = DateTime::parse(QStringLiteral("2024-03-05T13:45:10.123"));
        const Json body = Checkout::invoice(sale).toJson();
        // Only the fields listed here are passed on. The rest of the expected body, totals
        // included, comes from the helper, so the sale above has to stay in step with it.
        const Json expected = expectedCheckoutBody({.productId = 11,
                                                    .productName = "Tea",
                                                    .taxId = 4,
                                                    .employeeId = 7,
                                                    .pointOfSale = 3,
                                                    .paymentMethodId = method,
                                                    .paymentMethodName = expectedName.toStdString(),
                                                    .invoiceDate = "2024-03-05T13:45:10.123"});
        // The dumps are compared as text because JSON values count 25 and 25.0 as equal, while
        // their text shows the difference.
        QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(expected.dump()));
        // Reals stay reals on the wire: 0.0, 25.0.
        QVERIFY(QString::fromStdString(body.dump()).contains("\"totalAfterDiscount\":25.0"));
        QVERIFY(QString::fromStdString(body.dump()).contains("\"DicountPrecentage\":0.0"));
        const OfflineInvoiceEntity receipt = Checkout::receipt(sale);
        QCOMPARE(receipt.paymentMethod, receiptMethod);
        // The receipt writes the month first: 5 March 2024 becomes 03-05-2024.
        QCOMPARE(receipt.date, QString("03-05-2024"));
        QCOMPARE(receipt.products.size(), size_t(1));
        QCOMPARE(receipt.products[0].quantity, 2);
        QVERIFY(receipt.products[0].specs.empty());
    }

    // The sale's "pos" is left unset. The two ids at the top of the body then fall back to 0,
    // while the one inside the payment entry is null.
    void withoutDetailsTheSaleNamesNoPointOfSale() {
        Checkout::Sale sale;
        sale.lines = {cartLine(Number(11), "Tea", Number(10), 1)};
        sale.totalWithoutTax = Number(10);
        sale.grandTotal = 11.5;
        // No moment of sale was set here, so the date is removed before the body is looked at.
        const Json body = withoutDate(Checkout::invoice(sale).toJson());
        QCOMPARE(body["EmployeeID"], Json(0));
        QCOMPARE(body["PointOfSale"], Json(0));
        QVERIFY(body["ListPayment"][0]["PointOfSaleIdId"].is_null());
    }

    void optionsInTheOrderOfChoice() {
        Checkout::Sale sale;
        // cartLine() adds the options to the unit price, 10 + 2.5 + 1, which is the 13.5 given as
        // the total below.
        sale.lines = {cartLine(Number(11), "Burger", Number(10), 1,
                               {option(101, "A", Number(2.5)), option(102, "B", Number(1))})};
        sale.totalWithoutTax = Number(13.5);
        sale.offlineNo = Number(42);
        const InvoiceModel invoice = Checkout::invoice(sale);
        const Json specs = invoice.toJson()["ListInvoiceDetailsVM"][0]["ProductSpecifications"];
        // Comparing text fixes the order of the options and the form of each price: 2.5 stays real
        // and 1 stays whole.
        QCOMPARE(QString::fromStdString(specs.dump()),
                 QString(R"([{"ProductId":11,"name":"A","price":2.5,"SpecificationDetailId":101},)"
                         R"({"ProductId":11,"name":"B","price":1,"SpecificationDetailId":102}])"));
        QCOMPARE(invoice.offlineNo, QString("42"));
        QCOMPARE(invoice.comment, QString("Invoice offline No. 42"));
        const OfflineInvoiceEntity receipt = Checkout::receipt(sale);
        const auto &specsOfLine = receipt.products[0].specs;
        QCOMPARE(specsOfLine.size(), size_t(2));
        QCOMPARE(specsOfLine[0].sequence, 1);
        QCOMPARE(specsOfLine[1].sequence, 2);
        // Each entry on the receipt carries the complete list of options, not just the one of its
        // own sequence: two options make two entries with two details each.
        for (const auto &entry : specsOfLine) {
            QCOMPARE(entry.details.size(), size_t(2));
            QCOMPARE(entry.details[0].name, QString("A"));
            QCOMPARE(entry.details[1].name, QString("B"));
            QCOMPARE(entry.details[0].specificationId, std::optional<Number>(Number(50)));
        }
    }

    // A chosen option passes from the menu into the cart line and on to the
    // receipt with every field; each kind names itself in its text form.
    void anOptionKeepsEveryFieldFromMenuToReceipt_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("fields");
        QTest::newRow("every field set")
            << true
            << QStringLiteral("(id: 501, name: Large, description: Double patty, price: 2.5, "
                              "creationDate: 2024-05-01T10:00:00.000Z, statusId: 1, specificationId: 50)");
        // With no field set the texts must read null throughout, so an absent value does not turn
        // into 0 or an empty string on the way.
        QTest::newRow("no field set") << false
                                      << QStringLiteral("(id: null, name: null, description: null, price: null, "
                                                        "creationDate: null, statusId: null, specificationId: null)");
    }
    void anOptionKeepsEveryFieldFromMenuToReceipt() {
        QFETCH(bool, full);
        QFETCH(QString, fields);
        SpecificationDetailEntity menu;
        if (full) {
            menu.id = Number(501);
            menu.name = QStringLiteral("Large");
            menu.description = QStringLiteral("Double patty");
            menu.price = Number(2.5);
            menu.creationDate = DateTime::parse(QStringLiteral("2024-05-01T10:00:00.000Z"));
            menu.statusId = Number(1);
            menu.specificationId = Number(50);
        }
        const CartProductSpecsDetailsEntity chosen(menu);
        Checkout::Sale sale;
        sale.lines = {cartLine(Number(11), "Burger", Number(10), 1, {chosen})};
        const OfflineInvoiceEntity receipt = Checkout::receipt(sale);
        QCOMPARE(receipt.products.size(), size_t(1));
        QCOMPARE(receipt.products[0].specs.size(), size_t(1));
        // The sizes of the outer lists are checked first; at() throws if the entry has no details,
        // where [] would be undefined.
        const OfflineSpecificationDetailEntity printed = receipt.products[0].specs[0].details.at(0);

        // The three kinds print the same list of fields and differ only in the type name in front,
        // so one expected text serves them all.
        QCOMPARE(menu.toText(), QStringLiteral("SpecificationDetailEntity") + fields);
        QCOMPARE(chosen.toText(), QStringLiteral("CartProductSpecsDetailsEntity") + fields);
        QCOMPARE(printed.toText(), QStringLiteral("OfflineSpecificationDetailEntity") + fields);
        // Going back to the menu's type closes the circle: equality shows that no compared field
        // was lost in either conversion. Equal values must also give equal hashes for the same
        // seed.
        const SpecificationDetailEntity back(printed);
        QVERIFY(back == menu);
        QCOMPARE(qHash(back, 7), qHash(menu, 7));

        // The cart line and the receipt's line share their dish fields, in
        // this order, and add their options.
        const CartProductEntity &line = sale.lines[0];
        // 0.14999999999999999 is the double 0.15 written with 17 digits. The unit price is 12.5
        // with the full option and 10 with the empty one, so it and the tax are filled in from the
        // line. The text ends inside an open "specs: [", which each comparison below closes in its
        // own way.
        const QString dish = QStringLiteral("productId: 11, productName: Burger, salePrice: 10, costPrice: 1, "
                                            "unitTax: %1, taxId: 1, imagePath: null, unitPrice: %2, "
                                            "taxRate: 0.14999999999999999, quantity: 1, specs: [")
                                 .arg(toText(line.unitTax), line.unitPrice.toText());
        // The cart line keeps sequences and options in two separate lists, whereas the receipt's
        // line nests the options inside each sequence entry.
        QCOMPARE(line.toText(), QStringLiteral("CartProductEntity(") + dish +
                                    QStringLiteral("CartProductSpecsEntity(sequence: 1)], specDetails: [") +
                                    chosen.toText() + QStringLiteral("])"));
        QCOMPARE(receipt.products[0].toText(), QStringLiteral("OfflineInvoiceProductEntity(") + dish +
                                                   QStringLiteral("OfflineSpecificationEntity(details: [") +
                                                   printed.toText() + QStringLiteral("], sequence: 1)])"));
    }
};

// Nothing here creates a widget, so the application object without a GUI is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(TestCheckoutRecords)
#include "test_checkout_records.moc"
