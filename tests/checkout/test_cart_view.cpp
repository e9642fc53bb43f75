// SPDX-License-Identifier: Apache-2.0
// The cart screen through its controls: the quantity buttons of a line, the
// unit price with the chosen options, the bin, and one card per cart line.

#include "checkout_fixture.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/utils/app_locale.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/navigation/presentation/widgets/cart_button.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/cart_view.h"
#include "features/payment/presentation/widgets/cart_item.h"
#include "support/invoice_fixture.h"
#include "support/test_world.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {
CartProductSpecsDetailsEntity option(int id, double price) {
    CartProductSpecsDetailsEntity o;
    o.id = Number(id);
    o.name = QStringLiteral("Option %1").arg(id);
    o.price = Number(price);
    return o;
}
} // namespace

class TestCartView : public QObject {
    Q_OBJECT

    std::optional<TestWorld> m_world;

private Q_SLOTS:
    void initTestCase() { AppLocale::instance().setLanguage(Language::English); }
    void init() { m_world.emplace(TestWorld::Road::None); }
    void cleanup() { m_world.reset(); }

    // Minus at one unit removes the line; with the only line gone the home
    // tab takes the screen's place, with another line left the screen stays.
    void minusAtOneRemovesTheLine_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("only line") << 1 << QStringList{"replace /bottomNavBar"};
        QTest::newRow("one of two") << 2 << QStringList{};
    }
    void minusAtOneRemovesTheLine() {
        QFETCH(int, lines);
        QFETCH(QStringList, routes);
        CartCubit cart;
        cart.addProductsToCart(cartLine(Number(1), QStringLiteral("Hummus"), Number(12), 1));
        if (lines > 1)
            cart.addProductsToCart(cartLine(Number(2), QStringLiteral("Fattoush"), Number(15), 2));
        CartView view(cart);
        view.resize(360, 800);
        view.show();
        QCOMPARE(view.items().size(), lines);
        QTest::mouseClick(view.items()[0]->minusButton(), Qt::LeftButton);
        QCOMPARE(cart.cartList().size(), size_t(lines - 1));
        QCOMPARE(view.items().size(), lines - 1);
        QCOMPARE(m_world->navigator().routes(), routes);
        if (!routes.isEmpty())
            QCOMPARE(m_world->navigator().steps[0].args.as<NavBarArgs>()->index, 0);
        else
            QCOMPARE(view.items()[0]->quantityLabel()->text(), QString("2")); // the other line, untouched
    }

    // Plus twice from one unit: 3 shown, and the line total for 3 with VAT.
    void plusTwiceShowsThree() {
        CartCubit cart;
        cart.addProductsToCart(cartLine(Number(1), QStringLiteral("Hummus"), Number(10), 1));
        CartView view(cart);
        view.resize(360, 800);
        view.show();
        CartItem *item = view.items()[0];
        QCOMPARE(item->lineTotalText(), QString("11.5"));
        QTest::mouseClick(item->plusButton(), Qt::LeftButton);
        QTest::mouseClick(view.items()[0]->plusButton(), Qt::LeftButton);
        QCOMPARE(cart.cartList()[0].quantity, 3);
        QCOMPARE(view.items()[0]->quantityLabel()->text(), QString("3"));
        QCOMPARE(view.items()[0]->lineTotalText(), QString("34.5"));
        QCOMPARE(view.items()[0]->findChild<QLabel *>("cartItemTotal")->text(), QString("34.5"));
        QVERIFY(m_world->navigator().steps.empty());
    }

    // The card shows the dish's own sale price with VAT per item: a 2.5
    // option on a 10 sale price shows 11.5 / item; the options count in the
    // payment screen's totals, not here.
    void unitPriceOfADishWithAnOption() {
        CartCubit cart;
        cart.addProductsToCart(cartLine(Number(1), QStringLiteral("Shawarma"), Number(10), 1, {option(7, 2.5)}));
        CartView view(cart);
        view.resize(360, 800);
        view.show();
        QCOMPARE(view.items()[0]->unitPriceText(), QString("11.5"));
        QCOMPARE(view.items()[0]->findChild<QLabel *>("cartItemUnitPrice")->text(), QString("11.5 / item"));
    }

    // The bin empties the cart and shows the home tab; the cart button then
    // refuses to open the cart.
    void binEmptiesAndTheCartButtonRefuses() {
        CartCubit cart;
        cart.addProductsToCart(cartLine(Number(1), QStringLiteral("Hummus"), Number(12), 2));
        cart.addProductsToCart(cartLine(Number(2), QStringLiteral("Fattoush"), Number(15), 1));
        {
            CartView view(cart);
            view.resize(360, 800);
            view.show();
            QTest::mouseClick(view.binButton(), Qt::LeftButton);
            QVERIFY(cart.cartList().empty());
            QVERIFY(view.items().isEmpty());
        }
        QCOMPARE(m_world->navigator().routes(), QStringList{"replace /bottomNavBar"});
        QCOMPARE(m_world->navigator().steps[0].args.as<NavBarArgs>()->index, 0);

        NavigationView navigation(NavBarArgs(0), cart, {});
        navigation.resize(360, 800);
        navigation.show();
        QTest::mouseClick(navigation.cartButton(), Qt::LeftButton);
        QCOMPARE(m_world->navigator().routes(), QStringList{"replace /bottomNavBar"}); // no /cartView
        QCOMPARE(m_world->notifier().shown.size(), size_t(1));
        QCOMPARE(m_world->notifier().shown[0].title, QString("No items in cart"));
    }

    // Two lines of the same dish (here with the same options) stay two
    // cards, each with its own quantity.
    void twoLinesOfOneDishAreTwoCards() {
        CartCubit cart;
        cart.addProductsToCart(cartLine(Number(5), QStringLiteral("Kunafa"), Number(22), 1));
        cart.addProductsToCart(cartLine(Number(5), QStringLiteral("Kunafa"), Number(22), 2));
        CartView view(cart);
        view.resize(360, 800);
        view.show();
        QCOMPARE(view.items().size(), 2);
        QCOMPARE(view.items()[0]->quantityLabel()->text(), QString("1"));
        QCOMPARE(view.items()[1]->quantityLabel()->text(), QString("2"));
        QTest::mouseClick(view.items()[1]->plusButton(), Qt::LeftButton);
        QCOMPARE(cart.cartList()[0].quantity, 1);
        QCOMPARE(cart.cartList()[1].quantity, 3);
    }

    // A name of two lines, Latin then Arabic (a taller fallback font), gets
    // the room of both lines: the second is not cut through.
    void twoLineNameIsWhole() {
        CartCubit cart;
        cart.addProductsToCart(
            cartLine(Number(201), QString::fromUtf8("Chicken Shawarma - شاورما دجاج"), Number(14), 1));
        CartView view(cart);
        view.resize(360, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *name = view.items()[0]->findChild<QLabel *>("cartItemName");
        QVERIFY(name);
        QTRY_VERIFY(name->width() > 0);
        QCOMPARE(name->text(), QString::fromUtf8("Chicken Shawarma - شاورما دجاج"));
        QVERIFY2(name->height() >= name->heightForWidth(name->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(name->height()).arg(name->heightForWidth(name->width()))));
    }
};

QTEST_MAIN(TestCartView)
#include "test_cart_view.moc"
