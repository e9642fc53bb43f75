// SPDX-License-Identifier: Apache-2.0
// Checkout on the payment screen through real HTTP against the sandbox: the
// body the sandbox received for the edge cases of a sale, the cart emptied
// once the invoice is created, a refused invoice kept in the pending queue
// with the cart, and a sale without network queued with the invoices tab
// shown once its receipt screen is done. Also the screen's fields, slider,
// buttons and method tabs (through the accessibility interface too).

#include "checkout_fixture.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/utils/app_locale.h"
#include "features/payment/domain/checkout.h"
#include "features/payment/domain/entities/offline_invoice_details_args.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "features/payment/presentation/widgets/payment_widgets.h"
#include "support/expected_checkout.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"
#include "support/test_world.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

class TestCheckoutScreen : public QObject {
    Q_OBJECT

    SaleBackend m_backend;
    std::optional<TestWorld> m_world;
    CartCubit m_cart;

    std::unique_ptr<PaymentView> openPayment() {
        auto view = std::make_unique<PaymentView>(m_cart, di().create<InvoiceCubit>());
        view->resize(360, 800);
        view->show();
        return view;
    }
    CartProductEntity line(Number price, int quantity, std::vector<CartProductSpecsDetailsEntity> options = {},
                           Number productId = Number()) {
        return cartLine(productId.isInteger() && productId.toInteger() ? productId : m_backend.product().id,
                        m_backend.product().name, price, quantity, std::move(options), m_backend.product().taxId);
    }
    // The store may not grow any more, and its last page is full: the
    // next sale's entry does not fit.
    void fillStore() {
        LocalStore &store = m_world->store().prefs();
        QVERIFY(store.compact());
        store.limitPages(store.sizeOnDisk().database / 4096 + 1);
        try {
            for (int i = 0; i < 10000; ++i)
                store.append(QStringLiteral("filler"), QString(48, QLatin1Char('f')));
            QFAIL("the store never filled up");
        } catch (const StoreFullError &) {
        }
    }
    void typeInto(QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
    }
    void init() {
        QVERIFY(m_backend.fresh());
        m_world.emplace();
        m_cart.clearCart();
    }
    void cleanup() {
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_world.reset();
    }
    void cleanupTestCase() { Connectivity::instance().setOverride(std::nullopt); }

    // 12.5 x 2 with no discount and no tab tapped: the sandbox receives the
    // invoice exactly as built, the receipt screen opens with a card
    // receipt, the invoice is created and the cart emptied.
    void saleWithoutDiscountOnline() {
        m_cart.addProductsToCart(line(Number(12.5), 2));
        auto view = openPayment();
        view->confirmButton()->button()->click();
        QTRY_VERIFY(view->invoiceCubit()->is<InvoiceState::CreationSuccess>());
        QTRY_VERIFY(m_cart.cartList().empty());

        const std::vector<Json> bodies = postedBodies(m_backend.sandbox());
        QCOMPARE(bodies.size(), size_t(1));
        Json body = bodies[0];
        QVERIFY(body["InvoiceDate"].is_string());
        body.erase("InvoiceDate");
        const Json expected = expectedCheckoutBody({.productId = m_backend.product().id.toJson(),
                                                    .productName = toStd(m_backend.product().name),
                                                    .taxId = m_backend.product().taxId.toJson(),
                                                    .employeeId = AppVars::posData->employeeId->toJson(),
                                                    .pointOfSale = AppVars::posData->pointOfSaleId->toJson(),
                                                    .paymentMethodId = 0,
                                                    .paymentMethodName = "Credit",
                                                    .invoiceDate = std::nullopt});
        QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(expected.dump()));

        QCOMPARE(m_world->navigator().routes().first(), QString("push /offlineInvoiceDetailsUsbView"));
        const auto *args = m_world->navigator().steps.front().args.as<OfflineInvoiceDetailsArgs>();
        QVERIFY(args && args->invoice);
        QCOMPARE(args->invoice->paymentMethod, QString("Card"));
        QCOMPARE(args->invoice->products.size(), size_t(1));
        // The running number moved on, durably.
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 0), 2.0);
    }

    // S = 200, M = 10 (the demo cashier): a typed discount of 15 sets 7.5 %.
    void typedDiscountOnline() {
        QCOMPARE(view_maxDiscount(), 10.0);
        m_cart.addProductsToCart(line(Number(100), 2));
        auto view = openPayment();
        QCOMPARE(view->slider()->maximum() / 100, 10);
        typeInto(view->discountField()->edit(), "15");
        QCOMPARE(view->discountPercentage(), 7.5);
        QCOMPARE(view->summaryRow(0)->valueText(), QString("200.00"));
        QCOMPARE(view->summaryRow(1)->valueText(), QString("15.00"));
        QCOMPARE(view->summaryRow(2)->valueText(), QString("185.00"));
        QCOMPARE(view->summaryRow(3)->valueText(), QString("27.75"));
        QCOMPARE(view->summaryRow(4)->valueText(), QString("212.75"));
        QCOMPARE(view->percentageRow()->labelText(), QString("Discount Percentage (7.50%)"));
        // Each change of the text counts on its own (typing "25" passes
        // through "2"): a whole new text above the highest, or negative,
        // changes nothing.
        view->discountField()->edit()->setText("25");
        QCOMPARE(view->discountPercentage(), 7.5);
        view->discountField()->edit()->setText("-5");
        QCOMPARE(view->discountPercentage(), 7.5);
        view->discountField()->edit()->setText("abc");
        QCOMPARE(view->discountPercentage(), 7.5);
        typeInto(view->discountField()->edit(), "15");
        QTest::mouseClick(view->cashTab(), Qt::LeftButton);
        QCOMPARE(view->paymentMethodId(), 1);

        view->confirmButton()->button()->click();
        QTRY_VERIFY(view->invoiceCubit()->is<InvoiceState::CreationSuccess>());
        const std::vector<Json> bodies = postedBodies(m_backend.sandbox());
        QCOMPARE(bodies.size(), size_t(1));
        const Json &b = bodies[0];
        QCOMPARE(QString::fromStdString(b["DicountPrecentage"].dump()), QString("7.5"));
        QCOMPARE(QString::fromStdString(b["Discount"].dump()), QString("15.0"));
        QCOMPARE(QString::fromStdString(b["totalAfterDiscount"].dump()), QString("185.0"));
        QCOMPARE(QString::fromStdString(b["totalTax"].dump()), QString("27.75"));
        QCOMPARE(QString::fromStdString(b["totalIncludeTax"].dump()), QString("212.75"));
        QCOMPARE(QString::fromStdString(b["ListPayment"][0].dump()),
                 QString(R"({"PaymentMethodId":1,"PaymentMethodName":"Cash","CustomerId":null,"PointOfSaleIdId":%1,)"
                         R"("PaymentAmount":212.75})")
                     .arg(AppVars::posData->pointOfSaleId->toText()));
    }
    double view_maxDiscount() { return Checkout::maxDiscount(AppVars::posData).value_or(-1); }

    // Options chosen A then B reach the sandbox in that order.
    void optionsOnline() {
        DishWithOptions dish;
        QVERIFY2(findDishWithOptions(m_backend.sandbox(), &dish), "the sandbox menu has no dish with two options");
        m_cart.addProductsToCart(cartLine(dish.productId, dish.name, Number(10), 1, dish.options, dish.taxId));
        auto view = openPayment();
        view->confirmButton()->button()->click();
        QTRY_VERIFY(view->invoiceCubit()->is<InvoiceState::CreationSuccess>());
        const Json specs = postedBodies(m_backend.sandbox()).at(0)["ListInvoiceDetailsVM"][0]["ProductSpecifications"];
        QCOMPARE(specs.size(), size_t(2));
        QCOMPARE(specs[0]["SpecificationDetailId"], dish.options[0].id->toJson());
        QCOMPARE(specs[1]["SpecificationDetailId"], dish.options[1].id->toJson());
        QCOMPARE(specs[0]["name"], Json(toStd(*dish.options[0].name)));
        const auto *args = m_world->navigator().steps.front().args.as<OfflineInvoiceDetailsArgs>();
        QCOMPARE(args->invoice->products[0].specs.size(), size_t(2));
        QCOMPARE(args->invoice->products[0].specs[1].sequence, 2);
    }

    // The backend refuses: the failure is shown, the pending queue holds the
    // invoice and the cart is kept.
    void refusedKeepsTheCart() {
        QVERIFY(m_backend.sandbox().addFault(
            {{"action", "status"}, {"status", 500}, {"path", "AddNewInvoice"}, {"count", 1}}));
        m_cart.addProductsToCart(line(Number(10), 1));
        auto view = openPayment();
        view->confirmButton()->button()->click();
        QTRY_VERIFY(view->invoiceCubit()->is<InvoiceState::Error>());
        QTRY_VERIFY(!m_world->notifier().shown.empty());
        QCOMPARE(m_world->notifier().shown.back().title, QString("Error 500"));
        QCOMPARE(m_world->notifier().shown.back().kind, NotificationKind::Error);
        QCOMPARE(queues().read(InvoiceQueue::pending).invoices.size(), size_t(1));
        QCOMPARE(m_cart.cartList().size(), size_t(1));
        QCOMPARE(m_world->navigator().routes(), QStringList{"push /offlineInvoiceDetailsUsbView"});
    }

    // No network (the connectivity seam): the invoice joins the offline
    // queue and the cart empties. Fault: the invoices tab replaced the
    // receipt screen at once, before its capture, so such a sale never had a
    // receipt. The invoices tab opens once the receipt screen says its
    // receipt is captured (and printed).
    void withoutNetworkQueuesAndShowsInvoicesAfterTheReceipt() {
        Connectivity::instance().setOverride(std::vector<ConnectivityResult>{ConnectivityResult::none});
        m_cart.addProductsToCart(line(Number(10), 1));
        auto view = openPayment();
        view->confirmButton()->button()->click();
        QTRY_VERIFY(m_cart.cartList().empty());
        QVERIFY(view->invoiceCubit()->is<InvoiceState::CacheSuccess>());
        QCOMPARE(queues().read(InvoiceQueue::offline).invoices.size(), size_t(1));
        QCoreApplication::processEvents();
        QCOMPARE(m_world->navigator().routes(), (QStringList{"push /offlineInvoiceDetailsUsbView"}));
        const auto *args = m_world->navigator().steps[0].args.as<OfflineInvoiceDetailsArgs>();
        QVERIFY(args && args->progress);
        args->progress->finish(); // as the receipt screen does after its capture
        QCOMPARE(m_world->navigator().routes(),
                 (QStringList{"push /offlineInvoiceDetailsUsbView", "push /bottomNavBar"}));
        QCOMPARE(m_world->navigator().steps[1].args.as<NavBarArgs>()->index, 1);
        QVERIFY(postedBodies(m_backend.sandbox()).empty());
    }

    // A disk with no room left: the sale is not written, so not sent; no
    // receipt screen opens, the cart stays and the cashier is told why, in
    // the display language. With room again the same cart goes through.
    void saleThatDoesNotFitKeepsTheCart_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("language");
        QTest::newRow("online, English") << true << "en";
        QTest::newRow("online, Arabic") << true << "ar";
        QTest::newRow("without network, English") << false << "en";
    }
    void saleThatDoesNotFitKeepsTheCart() {
        QFETCH(bool, online);
        QFETCH(QString, language);
        if (!online)
            Connectivity::instance().setOverride(std::vector<ConnectivityResult>{ConnectivityResult::none});
        AppLocale::instance().setLanguage(AppLocale::fromCode(language));
        m_cart.addProductsToCart(line(Number(10), 2));
        auto view = openPayment();
        const double numberBefore = CacheHelper::getNumber(CacheKeys::offlineNo, 0);
        fillStore();
        view->confirmButton()->button()->click();
        QVERIFY2(view->invoiceCubit()->is<InvoiceState::NotSaved>(), qPrintable(view->invoiceCubit()->stateText()));
        QTRY_VERIFY(!m_world->notifier().shown.empty());
        const Shown shown = m_world->notifier().shown.back();
        AppLocale::instance().setLanguage(Language::English);
        QCOMPARE(shown.kind, NotificationKind::Error);
        QCOMPARE(shown.title, language == "en" ? QStringLiteral("The disk is full") : QStringLiteral("القرص ممتلئ"));
        QVERIFY2(shown.message.startsWith(language == "en" ? QStringLiteral("The sale was not saved")
                                                           : QStringLiteral("لم يتم حفظ عملية البيع")),
                 qPrintable(shown.message));
        QVERIFY(m_world->navigator().routes().isEmpty()); // no receipt for a sale that is not kept
        QCOMPARE(m_cart.cartList().size(), size_t(1));
        QVERIFY(postedBodies(m_backend.sandbox()).empty());
        QCOMPARE(queues().inFlightCount(), 0);
        QCOMPARE(queues().size(InvoiceQueue::offline), 0);
        // The number is taken with the sale or not at all.
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 0), numberBefore);

        m_world->store().prefs().limitPages(0);
        view->confirmButton()->button()->click();
        QTRY_VERIFY(m_cart.cartList().empty());
        QCOMPARE(postedBodies(m_backend.sandbox()).size(), size_t(online ? 1 : 0));
        QCOMPARE(queues().size(InvoiceQueue::offline), online ? 0 : 1);
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 0), std::max(numberBefore, 1.0) + 1);
    }

    // Refused while the disk filled up, with no room left to queue it: the
    // receipt screen that opened is withdrawn (no printing), the cart stays,
    // and the cashier hears that the sale was not saved.
    void refusedSaleThatDoesNotFitWithdrawsItsReceipt() {
        QVERIFY(m_backend.sandbox().addFault(
            {{"action", "status"}, {"status", 500}, {"delay_ms", 300}, {"path", "AddNewInvoice"}, {"count", 1}}));
        m_cart.addProductsToCart(line(Number(10), 1));
        auto view = openPayment();
        view->confirmButton()->button()->click();
        QCOMPARE(m_world->navigator().routes(), QStringList{"push /offlineInvoiceDetailsUsbView"});
        const auto *args = m_world->navigator().steps[0].args.as<OfflineInvoiceDetailsArgs>();
        QVERIFY(args && args->progress);
        QCOMPARE(queues().inFlightCount(), 1); // the post is out
        fillStore();
        QTRY_VERIFY(view->invoiceCubit()->is<InvoiceState::NotSaved>());
        QTRY_VERIFY(args->progress->isWithdrawn());
        QTRY_VERIFY(!m_world->notifier().shown.empty());
        QCOMPARE(m_world->notifier().shown.back().title, QStringLiteral("The disk is full"));
        QVERIFY(
            m_world->notifier().shown.back().message.startsWith(QStringLiteral("The server did not accept the sale")));
        QCOMPARE(m_cart.cartList().size(), size_t(1));
        QCOMPARE(queues().inFlightCount(), 0);
        QCOMPARE(queues().size(InvoiceQueue::pending), 0);
        QCOMPARE(postedBodies(m_backend.sandbox()).size(), size_t(1));
    }

    // Fault: the method tabs were check boxes whose Toggle (as a screen
    // reader triggers it) marked both checked and recorded nothing: the
    // invoice went out as "Credit" while the cashier chose "Cash". Through
    // the accessible interface alone, the tabs read as a tab list, the
    // chosen one is the only one selected, and the invoice carries it.
    void cashChosenThroughTheAccessibleAction_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("Press") << QAccessibleActionInterface::pressAction();
        QTest::newRow("Toggle") << QAccessibleActionInterface::toggleAction();
    }
    void cashChosenThroughTheAccessibleAction() {
        QFETCH(QString, action);
        m_cart.addProductsToCart(line(Number(10), 1));
        auto view = openPayment();
        QAccessibleInterface *cash = QAccessible::queryAccessibleInterface(view->cashTab());
        QAccessibleInterface *card = QAccessible::queryAccessibleInterface(view->cardTab());
        QVERIFY(cash && card);
        QCOMPARE(cash->role(), QAccessible::PageTab);
        QCOMPARE(cash->parent()->role(), QAccessible::PageTabList);
        QCOMPARE(cash->parent()->text(QAccessible::Name), QString("Payment method"));
        QCOMPARE(cash->text(QAccessible::Name), QString("Cash"));
        QVERIFY(card->state().selected); // "Card" shows selected at opening
        QVERIFY(cash->actionInterface());
        QVERIFY(cash->actionInterface()->actionNames().contains(action));
        cash->actionInterface()->doAction(action);
        QCOMPARE(view->paymentMethodId(), 1);
        QVERIFY(cash->state().selected && cash->state().checked);
        QVERIFY(!card->state().selected && !card->state().checked);
        // Toggled again: still the one selected.
        cash->actionInterface()->doAction(action);
        QVERIFY(cash->state().selected);
        QVERIFY(!card->state().checked);

        view->confirmButton()->button()->click();
        QTRY_VERIFY(view->invoiceCubit()->is<InvoiceState::CreationSuccess>());
        const Json payment = postedBodies(m_backend.sandbox()).at(0)["ListPayment"][0];
        QCOMPARE(payment["PaymentMethodId"], Json(1));
        QCOMPARE(payment["PaymentMethodName"], Json("Cash"));
        const auto *args = m_world->navigator().steps.front().args.as<OfflineInvoiceDetailsArgs>();
        QCOMPARE(args->invoice->paymentMethod, QString("Cash"));
    }

    // The target amount: 190 of 200 sets 5.00 % and empties the field; 150
    // shows "Discount error" and empties it too; a negative amount or text
    // changes nothing and stays.
    void targetAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("left");
        QTest::newRow("190") << "190"
                             << "5.00" << false << "";
        QTest::newRow("150") << "150"
                             << "0.00" << true << "";
        QTest::newRow("200") << "200"
                             << "0.00" << true << "";
        QTest::newRow("negative") << "-190"
                                  << "0.00" << false << "-190";
        QTest::newRow("text") << "abc"
                              << "0.00" << false << "abc";
    }
    void targetAmount() {
        QFETCH(QString, typed);
        QFETCH(QString, percentage);
        QFETCH(bool, error);
        QFETCH(QString, left);
        m_cart.addProductsToCart(line(Number(200), 1));
        auto view = openPayment();
        typeInto(view->targetField()->edit(), typed);
        QTest::keyClick(view->targetField()->edit(), Qt::Key_Return); // the trailing "Confirm"
        QCOMPARE(view->percentageRow()->labelText(), QString("Discount Percentage (%1%)").arg(percentage));
        QCOMPARE(view->targetField()->edit()->text(), left);
        QCOMPARE(m_world->notifier().shown.size(), size_t(error ? 1 : 0));
        if (error) {
            QCOMPARE(m_world->notifier().shown[0].title, QString("Discount error"));
            QCOMPARE(m_world->notifier().shown[0].message,
                     QString("The net amount must not be less than the discount rate"));
        }
    }

    void sliderMovesInWholeSteps() {
        m_cart.addProductsToCart(line(Number(200), 1));
        auto view = openPayment();
        view->slider()->setFocus();
        QTest::keyClick(view->slider(), Qt::Key_Right);
        QTest::keyClick(view->slider(), Qt::Key_Right);
        QCOMPARE(view->discountPercentage(), 2.0);
        QTest::keyClick(view->slider(), Qt::Key_End);
        QCOMPARE(view->discountPercentage(), 10.0);
        QCOMPARE(view->summaryRow(1)->valueText(), QString("20.00"));
    }

    void clearCartShowsHome() {
        m_cart.addProductsToCart(line(Number(10), 1));
        m_cart.addProductsToCart(line(Number(12), 3));
        auto view = openPayment();
        view->clearCartButton()->button()->click();
        QVERIFY(m_cart.cartList().empty());
        QCOMPARE(m_world->navigator().routes(), QStringList{"replace /bottomNavBar"});
        QCOMPARE(m_world->navigator().steps[0].args.as<NavBarArgs>()->index, 0);
    }
};

QTEST_MAIN(TestCheckoutScreen)
#include "test_checkout_screen.moc"
