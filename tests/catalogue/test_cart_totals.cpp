// SPDX-License-Identifier: Apache-2.0
// Cart lines made by the product details' choice, and the totals the
// payment screen rests on: the exact doubles, in their grouping.

#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "support/fake_navigator.h"

#include <QtTest>

using namespace tolvi;

namespace {

// The decimal point decides the kind of number: "10" becomes an integer Number, "2.5" a real one.
// The difference reaches the expected texts below, where integer sums read "20" and real sums
// "25.0".
Number numberFrom(const QString &text) {
    return text.contains(QLatin1Char('.')) ? Number(text.toDouble()) : Number(text.toLongLong());
}

// "10+2.5x2": a dish at 10 with an option of 2.5 chosen, two units; made as
// the details screen makes it.
CartProductEntity lineFrom(const QString &line, int id) {
    // "10+2.5x2" splits into "10+2.5" and "2". value() gives an empty string for a part that is
    // not there, so a line without "x" ends with quantity 0 instead of an index error.
    const QStringList unitsAndQuantity = line.split(QLatin1Char('x'));
    const QStringList prices = unitsAndQuantity.value(0).split(QLatin1Char('+'));
    ProductEntity dish;
    dish.productId = Number(id);
    dish.productName = QStringLiteral("Dish %1").arg(id);
    dish.salePrice = numberFrom(prices.value(0));
    SpecificationEntity extras;
    extras.numberCanAdded = Number(3);
    // The list must exist before the loop pushes into it. A dish without options keeps an extras
    // group with an empty list.
    extras.specificationDetails.emplace();
    // Index 0 is the dish's own price, so options start at 1: "10+2.5+1" gives option 101 at 2.5
    // and option 102 at 1.
    for (int i = 1; i < prices.size(); ++i)
        extras.specificationDetails->push_back(
            SpecificationDetailEntity{.id = Number(100 + i), .price = numberFrom(prices[i])});
    dish.specifications = std::vector<SpecificationEntity>{extras};
    ProductCubit choice(nullptr);
    // The dish is set first, then its options are checked in list order, and the line is built
    // last; lineFromChoice relies on that order for the sequence numbers.
    choice.setProductDetails(dish);
    for (const auto &option : *extras.specificationDetails)
        choice.setChecked(option, true);
    return choice.buildCartLine(unitsAndQuantity.value(1).toInt());
}

// An integer price and no options: plainLine(2, 7, 1) goes through lineFrom as "7x1" with id 2.
CartProductEntity plainLine(int id, int price, int quantity) {
    return lineFrom(QStringLiteral("%1x%2").arg(price).arg(quantity), id);
}

} // namespace

class TestCartTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data() {
        QTest::addColumn<QString>("lines"); // ";"-separated lines: price[+option...]xquantity
        QTest::addColumn<QString>("withoutTax");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("grand");
        QTest::newRow("empty cart") << ""
                                    << "0"
                                    << "0"
                                    << "0.0";
        // Integer prices keep the untaxed total an integer, while the 15% tax makes the tax and
        // the grand total real: 20, 3.0, 23.0.
        QTest::newRow("10 x 2") << "10x2"
                                << "20"
                                << "3.0"
                                << "23.0";
        // The tail shows the grouping: the unit tax 7 * 0.15 = 1.05, times 3, gives
        // 3.1500000000000004, whereas 21 * 0.15 would round to 3.15.
        QTest::newRow("7 x 3") << "7x3"
                               << "21"
                               << "3.1500000000000004"
                               << "24.150000000000002";
        // The option counts for each unit: (10 + 2.5) * 2 = 25.0, with tax 1.875 * 2 = 3.75.
        QTest::newRow("10 with a 2.5 option x 2") << "10+2.5x2"
                                                  << "25.0"
                                                  << "3.75"
                                                  << "28.75";
        // Two separate lines with ids 1 and 2; their taxes of 3.1500000000000004 add up to
        // 6.300000000000001.
        QTest::newRow("same dish twice") << "7x3;7x3"
                                         << "42"
                                         << "6.300000000000001"
                                         << "48.300000000000004";
        // One real line is enough to make the sum real: 20 + 25.0 reads "45.0".
        QTest::newRow("integer and real lines") << "10x2;10+2.5x2"
                                                << "45.0"
                                                << "6.75"
                                                << "51.75";
    }
    void totals() {
        QFETCH(QString, lines);
        QFETCH(QString, withoutTax);
        QFETCH(QString, tax);
        QFETCH(QString, grand);
        CartCubit cart;
        int id = 1;
        // Skipping empty parts lets the "empty cart" row add no line at all; otherwise "" would
        // yield one line with price and quantity 0.
        for (const QString &text : lines.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            cart.addProductsToCart(lineFrom(text, id++));
        // Totals are compared as text because QCOMPARE on doubles is fuzzy and would accept 3.15
        // for 3.1500000000000004.
        QCOMPARE(cart.grandTotalWithoutTax().toText(), withoutTax);
        QCOMPARE(cart.taxTotal().toText(), tax);
        QCOMPARE(Number(cart.grandTotal()).toText(), grand);
        QVERIFY(cart.is<CartStates::Initial>()); // additions alone announce nothing
    }

    // The line made from a choice: unit price with the options, VAT of one
    // unit, the options in the order chosen.
    void lineFromChoice() {
        const CartProductEntity line = lineFrom(QStringLiteral("10+2.5+1x2"), 9);
        // 10 + 2.5 + 1 = 13.5, while salePrice below stays the dish's bare 10.
        QCOMPARE(line.unitPrice.toText(), QStringLiteral("13.5"));
        QCOMPARE(line.salePrice.toText(), QStringLiteral("10"));
        QCOMPARE(line.unitTax, 13.5 * 0.15);
        QCOMPARE(line.taxRate, 0.15);
        QCOMPARE(line.quantity, 2);
        QCOMPARE(line.specs.size(), size_t(2));
        QCOMPARE(line.specs[0].sequence, 1);
        QCOMPARE(line.specs[1].sequence, 2);
        QVERIFY(line.specDetails[0].id == Number(101));
        QVERIFY(line.specDetails[1].price == Number(1));
    }

    void quantityUpdateKeepsTheOrder() {
        CartCubit cart;
        cart.addProductsToCart(plainLine(1, 10, 1));
        cart.addProductsToCart(plainLine(2, 7, 1));
        cart.addProductsToCart(plainLine(3, 5, 1));
        // A copy, so the update below cannot change what the lines are compared with.
        const auto before = cart.cartList();
        // The first argument is a position, not a product id: 1 is the second line, the one with
        // id 2.
        cart.updateProductQuantityInCart(1, 4);
        QCOMPARE(cart.cartList().size(), size_t(3));
        QVERIFY(cart.cartList()[0] == before[0]);
        QVERIFY(cart.cartList()[1] == before[1].copyWith(4));
        QVERIFY(cart.cartList()[2] == before[2]);
        QVERIFY(cart.as<CartStates::CartUpdatedState>()->cartList == cart.cartList());
        cart.updateProductQuantityInCart(-1, 9); // nothing
        QVERIFY(cart.cartList()[1] == before[1].copyWith(4));
    }

    void removingTheLastLineReturnsToTheHomeTab() {
        test::FakeNavigator navigator;
        CartCubit cart;
        cart.addProductsToCart(plainLine(1, 10, 1));
        cart.addProductsToCart(plainLine(2, 7, 1));
        cart.removeProductFromCart(0);
        QCOMPARE(navigator.replacements(), QStringList());
        QCOMPARE(cart.cartList().size(), size_t(1));
        // Position 0 again, since the remaining line has moved up. Only this removal, which
        // empties the cart, may cause a navigation.
        cart.removeProductFromCart(0);
        QVERIFY(cart.cartList().empty());
        QVERIFY(cart.as<CartStates::CartUpdatedState>()->cartList.empty());
        QCOMPARE(navigator.replacements(), QStringList({"/bottomNavBar"}));
    }
};

QTEST_GUILESS_MAIN(TestCartTotals)
#include "test_cart_totals.moc"
