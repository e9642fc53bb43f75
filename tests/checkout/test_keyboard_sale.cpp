// SPDX-License-Identifier: Apache-2.0
// A whole sale by the keyboard alone, in the application's own window and
// route table, against the sandbox: search on the home screen, open the
// dish, choose its options, add it, open the cart, go to payment and
// confirm. Every key goes to the control that has the focus, as on a real
// terminal. Also: each control the cashier reaches shows that it has the
// focus, and carries an accessible name.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/my_app.h"
#include "checkout_fixture.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/utils/app_locale.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/product_grid_view.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/navigation/presentation/widgets/cart_button.h"
#include "features/navigation/presentation/widgets/nav_destination.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/cart_view.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "features/payment/presentation/widgets/cart_item.h"
#include "features/payment/presentation/widgets/payment_widgets.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/pages/product_details.h"
#include "features/product/presentation/widgets/order_btn_container.h"
#include "features/product/presentation/widgets/specs_list.h"
#include "generated/s.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"
#include "whole_app_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Forwards every navigation to the application's navigator and keeps the
// routes asked for, those without a page included.
class RouteRecorder final : public NavigatorHandle {
public:
    explicit RouteRecorder(Navigator &real) : m_real(real), m_inPlace(this) {}
    bool hasPage() const override { return m_real.hasPage(); }
    QString currentRouteName() const override { return m_real.currentRouteName(); }
    bool pushNamed(const QString &route, const RouteArguments &args = {}) override {
        asked << route;
        return m_real.pushNamed(route, args);
    }
    bool pushReplacementNamed(const QString &route, const RouteArguments &args = {}) override {
        asked << route;
        return m_real.pushReplacementNamed(route, args);
    }
    void pop() override { m_real.pop(); }
    bool pushNamedAndRemoveAll(const QString &route, const RouteArguments &args = {}) override {
        asked << route;
        return m_real.pushNamedAndRemoveAll(route, args);
    }
    QStringList asked;

private:
    Navigator &m_real;
    ProcessWide<NavigatorHandle>::Override m_inPlace;
};

QString describe(QWidget *w) {
    if (!w)
        return QStringLiteral("<nothing>");
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName(), w->objectName());
}

} // namespace

class TestKeyboardSale : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;
    QStringList m_reached; // every control the keyboard reached, described

    static QWidget *focused() { return QApplication::focusWidget(); }

    // One key, to whatever has the focus.
    bool press(Qt::Key key) {
        QWidget *w = focused();
        if (!w)
            return false;
        QTest::keyClick(w, key);
        return true;
    }

    // Tab until `wanted` has the focus (at most `limit` presses); each control
    // passed on the way must carry an accessible name.
    bool tabTo(const std::function<bool(QWidget *)> &wanted, int limit = 60, Qt::Key key = Qt::Key_Tab) {
        for (int i = 0; i < limit; ++i) {
            if (!press(key))
                return false;
            QWidget *w = focused();
            m_reached << describe(w);
            if (w && w->accessibleName().isEmpty() && !qobject_cast<QAbstractScrollArea *>(w) &&
                !qobject_cast<Navigator *>(w) && !qobject_cast<Page *>(w)) {
                qWarning("reached by Tab without an accessible name: %s", qPrintable(describe(w)));
                return false;
            }
            if (wanted(w))
                return true;
        }
        qWarning("not reached in %d presses; last: %s", limit, qPrintable(describe(focused())));
        return false;
    }
    static std::function<bool(QWidget *)> named(const QString &objectName) {
        return [objectName](QWidget *w) { return w && w->objectName() == objectName; };
    }

private Q_SLOTS:
    void cleanup() { QVERIFY(tolvi::test::waitForRequestsToEnd()); }
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QString why;
        QVERIFY2(startWholeApplication(*m_sandbox, &m_product, &why), qPrintable(why));
    }
    void cleanupTestCase() { stopWholeApplication(); }

    // Chicken Tikka (36) with "Large" (8) of its required single choice and
    // "Hot" of its optional one; card payment at the opening tab.
    void wholeSaleByKeys() {
        StoreFixture store;
        wireSaleRoad(store.prefs());
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());
        MyApp app(Language::English);
        app.resize(400, 800);
        app.navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
        RouteRecorder routes(app.navigator());
        app.show();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        auto *navigation = qobject_cast<NavigationView *>(app.navigator().currentPage());
        QVERIFY(navigation);
        auto *grid = navigation->findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QVERIFY(grid);
        QTRY_VERIFY_WITH_TIMEOUT(grid->paintedCards() > 0, 15000);

        // 1. Search on the home screen: Tab to the field, type, Enter.
        QVERIFY(tabTo(named(QStringLiteral("searchField"))));
        QTest::keyClicks(focused(), QStringLiteral("Tikka"));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(grid->model()->rowCount(), 1);

        // 2. Open the dish: Tab to the cards, Enter on the current one.
        QVERIFY(tabTo([grid](QWidget *w) { return w == grid; }));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::productDetailsView);
        auto *details = qobject_cast<ProductDetails *>(app.navigator().currentPage());
        QVERIFY(details);
        QVERIFY(details->product().productId == Number(104));

        // 3. The options: Space chooses "Large" (group 0, option 1) and "Hot"
        // (group 1, option 2).
        QVERIFY(tabTo(named(QStringLiteral("option_0_1"))));
        QVERIFY(press(Qt::Key_Space));
        QVERIFY(qobject_cast<QAbstractButton *>(focused())->isChecked());
        QVERIFY(tabTo(named(QStringLiteral("option_1_2"))));
        QVERIFY(press(Qt::Key_Space));
        QVERIFY(qobject_cast<QAbstractButton *>(focused())->isChecked());

        // 4. Add to the cart: Tab to "Continue", Enter. The main navigation
        // comes back over the dish.
        QVERIFY(tabTo(named(QStringLiteral("continueButton"))));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::bottomNavBar);
        QCOMPARE(app.cart().cartList().size(), size_t(1));

        // 5. Open the cart: Tab to the cart button, Enter.
        QVERIFY(tabTo(named(QStringLiteral("cartButton"))));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::cartView);
        auto *cart = qobject_cast<CartView *>(app.navigator().currentPage());
        QVERIFY(cart);
        QCOMPARE(cart->items().size(), 1);

        // 6. To payment: the cart opens with the keyboard on "CheckOut".
        QTRY_COMPARE(focused(), cart->checkOutButton()->button());
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(app.navigator().currentRouteName(), Routes::paymentView);
        auto *payment = qobject_cast<PaymentView *>(app.navigator().currentPage());
        QVERIFY(payment);

        // 7. Confirm: Tab to "Confirm payment", Space.
        QVERIFY(tabTo([payment](QWidget *w) { return w == payment->confirmButton()->button(); }));
        QVERIFY(press(Qt::Key_Space));

        // The invoice reached the backend as chosen, the receipt route was
        // asked for, and the cart emptied once the invoice was created.
        QTRY_COMPARE_WITH_TIMEOUT(postedBodies(*m_sandbox).size(), size_t(1), 15000);
        QTRY_VERIFY(app.cart().cartList().empty());
        const Json body = postedBodies(*m_sandbox).at(0);
        const Json &line = body["ListInvoiceDetailsVM"][0];
        QCOMPARE(line["ProductID"], Json(104));
        QCOMPARE(line["Quantity"], Json(1));
        QCOMPARE(line["ProductSpecifications"].size(), size_t(2));
        QCOMPARE(line["ProductSpecifications"][0]["SpecificationDetailId"], Json(1012));
        QCOMPARE(line["ProductSpecifications"][1]["SpecificationDetailId"], Json(1053));
        QCOMPARE(body["ListPayment"][0]["PaymentMethodName"], Json("Credit"));
        QVERIFY2(routes.asked.contains(Routes::offlineInvoiceDetailsUsbView), qPrintable(routes.asked.join(", ")));
        // Each step's screen was reached by the keys above alone.
        QCOMPARE(routes.asked.mid(0, 4), (QStringList{Routes::productDetailsView, Routes::bottomNavBar,
                                                      Routes::cartView, Routes::paymentView}));
    }

    // Each control of the sale shows when the keyboard is on it (its picture
    // changes when it takes the focus by Tab), and carries a name.
    void focusIsVisible_data() {
        QTest::addColumn<QString>("control");
        for (const char *name : {"CustomBtn", "CustomBtn red", "cart button", "bar destination", "rail destination",
                                 "method tab", "option row", "quantity plus", "cart line minus", "details back"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void focusIsVisible() {
        QFETCH(QString, control);
        CartCubit cart;
        cart.addProductsToCart(cartLine(Number(1), QStringLiteral("Hummus"), Number(12), 2));
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *elsewhere = new QLineEdit(&window);
        elsewhere->setObjectName(QStringLiteral("elsewhere"));
        column->addWidget(elsewhere);
        QWidget *target = nullptr;
        if (control == QLatin1String("CustomBtn")) {
            target = (new CustomBtn(
                          &S::paymentConfirmPayment, [] {}, &window))
                         ->button();
            column->addWidget(target->parentWidget()->parentWidget());
        } else if (control == QLatin1String("CustomBtn red")) {
            CustomBtn::Options red;
            red.background = QColor(0xE53935);
            red.textColor = Qt::white;
            target = (new CustomBtn(
                          &S::paymentClearCart, [] {}, red, &window))
                         ->button();
            column->addWidget(target->parentWidget()->parentWidget());
        } else if (control == QLatin1String("cart button")) {
            target = new CartButton(&window);
            target->setAccessibleName(QStringLiteral("Cart"));
        } else if (control == QLatin1String("bar destination")) {
            target = new NavDestination(AppIcon::Cutlery, &S::home, NavDestination::Style::BottomBar, &window);
        } else if (control == QLatin1String("rail destination")) {
            target = new NavDestination(AppIcon::Receipt, &S::invoices, NavDestination::Style::Rail, &window);
        } else if (control == QLatin1String("method tab")) {
            target = new MethodTab(MethodTab::Icon::Banknote, &S::paymentCash, &window);
        } else if (control == QLatin1String("option row")) {
            SpecificationDetailEntity option;
            option.name = QStringLiteral("Large");
            option.price = Number(8);
            target = new OptionRow(nullptr, 0, option, true, false, &window);
        } else if (control == QLatin1String("quantity plus")) {
            auto *bar = new OrderBtnContainer(
                false, [] {}, &window);
            target = bar->findChild<QToolButton *>(QStringLiteral("quantityPlus"));
        } else if (control == QLatin1String("cart line minus")) {
            target = (new CartItem(cart, 0, &window))->minusButton();
        } else if (control == QLatin1String("details back")) {
            ProductEntity dish;
            dish.productId = Number(1);
            dish.productName = QStringLiteral("Hummus");
            dish.salePrice = Number(12);
            window.resize(400, 700); // the page's phone form, as shown below
            auto *details = new ProductDetails(dish, di().create<ProductCubit>(), cart, &window);
            target = details->findChild<QToolButton *>(QStringLiteral("backButton"));
        }
        QVERIFY(target);
        QWidget *top = target;
        while (top->parentWidget() != &window)
            top = top->parentWidget();
        if (column->indexOf(top) < 0)
            column->addWidget(top);
        window.resize(400, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        elsewhere->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage without = target->grab().toImage();
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
        const QImage with = target->grab().toImage();
        QVERIFY2(with != without, "the focus does not show");
        QVERIFY(!target->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TestKeyboardSale)
#include "test_keyboard_sale.moc"
