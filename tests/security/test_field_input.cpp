// SPDX-License-Identifier: Apache-2.0
// What a cashier may paste into a field: a very long text, control
// characters, right-to-left marks, emoji. Every field of the sale (the home
// search, e-mail, password, discount and target amount) answers with a clear
// message or no change: no crash, no hang, no wrong total. Against the
// sandbox, in the application's own window and route table.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/my_app.h"
#include "checkout/checkout_fixture.h"
#include "checkout/whole_app_fixture.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/notification_host.h"
#include "core/utils/app_locale.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/login_layout.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/product_grid_view.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/payment/domain/checkout.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/pages/payment_view.h"
#include "features/payment/presentation/widgets/payment_widgets.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"
#include "support/window_lookups.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// The texts a cashier may paste, none of them a valid entry of any field.
QString pasted(const QString &kind) {
    if (kind == QLatin1String("long digits"))
        return QString(100000, QLatin1Char('9'));
    if (kind == QLatin1String("long letters"))
        return QString(100000, QLatin1Char('a'));
    if (kind == QLatin1String("control characters"))
        return QStringLiteral("\u0001\u00025\u001b[2J\u007f\u0000\u0085");
    if (kind == QLatin1String("right-to-left marks"))
        return QStringLiteral("\u200F\u202E15\u202C\u200E");
    if (kind == QLatin1String("emoji"))
        return QStringLiteral("\U0001F354 1\uFE0F\u20E3 \U0001F4B3\U0001F468\u200D\U0001F469\u200D\U0001F467");
    return {};
}

const QStringList kInputs{QStringLiteral("long digits"), QStringLiteral("long letters"),
                          QStringLiteral("control characters"), QStringLiteral("right-to-left marks"),
                          QStringLiteral("emoji")};

// As Ctrl+V does: the text through the clipboard into the field with the focus.
void paste(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
    if (edit->text().isEmpty() && !text.isEmpty()) // a platform without a clipboard
        edit->insert(text);
}

} // namespace

class TestFieldInput : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;

    // The summary shows exactly what discount d makes of S, and d is allowed.
    void verifyTotals(PaymentView &view, double s) {
        const double d = view.discountPercentage();
        const double m = Checkout::maxDiscount(AppVars::posData).value_or(0);
        QVERIFY2(d >= 0 && d <= m, qPrintable(QString::number(d)));
        const Checkout::Summary sum = Checkout::summary(Number(s), d);
        const double amounts[5] = {sum.total, sum.discount, sum.totalAfterDiscount, sum.tax, sum.totalWithTax};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(view.summaryRow(i)->valueText(), Checkout::twoDecimals(amounts[i]));
    }

private Q_SLOTS:
    void cleanup() { QVERIFY(tolvi::test::waitForRequestsToEnd()); }
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QString why;
        QVERIFY2(startWholeApplication(*m_sandbox, &m_product, &why), qPrintable(why));
    }
    void cleanupTestCase() { stopWholeApplication(); }

    void pastedText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        for (const char *field : {"search", "email", "password", "discount", "target"})
            for (const QString &input : kInputs)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(field), input)))
                    << QString::fromLatin1(field) << input;
    }
    void pastedText() {
        QFETCH(QString, field);
        QFETCH(QString, input);
        const QString text = pasted(input);
        StoreFixture store;
        wireSaleRoad(store.prefs());
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());

        if (field == QLatin1String("search")) {
            MyApp app(Language::English);
            app.resize(400, 800);
            app.navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
            app.show();
            auto *navigation = qobject_cast<NavigationView *>(app.navigator().currentPage());
            QVERIFY(navigation);
            auto *grid = navigation->findChild<ProductGridView *>(QStringLiteral("productGrid"));
            QVERIFY(grid);
            QTRY_VERIFY_WITH_TIMEOUT(grid->model()->rowCount() > 0, 15000);
            const int all = grid->model()->rowCount();
            auto *search = navigation->findChild<QLineEdit *>(QStringLiteral("searchField"));
            QVERIFY(search);
            paste(search, text);
            QTest::keyClick(search, Qt::Key_Return);
            // No dish is called that: an empty list, and the whole menu back
            // once the field is emptied.
            QTRY_COMPARE(grid->model()->rowCount(), 0);
            search->clear();
            QTest::keyClick(search, Qt::Key_Return);
            QTRY_COMPARE(grid->model()->rowCount(), all);
            return;
        }

        if (field == QLatin1String("email") || field == QLatin1String("password")) {
            AppVars::token.clear();
            MyApp app(Language::English);
            app.resize(360, 800);
            app.start();
            app.show();
            LoginLayout *login = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((login = shownLogin(app)), 15000);
            auto *email = login->findChild<CustomFormField *>(QStringLiteral("emailFormField"));
            auto *password = login->findChild<CustomFormField *>(QStringLiteral("passwordFormField"));
            QVERIFY(email && password);
            if (field == QLatin1String("email")) {
                paste(email->lineEdit(), text);
                QTest::keyClicks(password->lineEdit(), SandboxProcess::demoPassword());
                // A clear message under the field; pressing the button
                // signs nobody in.
                QTRY_COMPARE(email->errorText(), LoginCubit::emailInvalidError);
            } else {
                QTest::keyClicks(email->lineEdit(), SandboxProcess::demoEmail());
                paste(password->lineEdit(), text);
            }
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("loginButton")), Qt::LeftButton);
            if (field == QLatin1String("password"))
                QTRY_VERIFY_WITH_TIMEOUT(!app.notifications().toasts().isEmpty(), 20000);
            else
                QTest::qWait(200);
            QVERIFY(shownLogin(app));
            QVERIFY(AppVars::token.isEmpty());
            for (Toast *toast : app.notifications().toasts())
                QVERIFY2(!toast->title().isEmpty(), "a toast without a title");
            return;
        }

        // The payment screen of a 200 sale (the demo cashier may give 10 %).
        RecordingNotifier notifier;
        ProcessWide<Notifier>::Override notifierInPlace(&notifier);
        RecordingNavigator navigator;
        CartCubit cart;
        cart.addProductsToCart(cartLine(m_product.id, m_product.name, Number(200), 1, {}, m_product.taxId));
        PaymentView view(cart, di().create<InvoiceCubit>());
        view.resize(360, 800);
        view.show();
        QLineEdit *edit =
            field == QLatin1String("discount") ? view.discountField()->edit() : view.targetField()->edit();
        paste(edit, text);
        if (field == QLatin1String("target"))
            QTest::keyClick(edit, Qt::Key_Return);
        // Not an amount: the discount stays as it was.
        QCOMPARE(view.discountPercentage(), 0.0);
        verifyTotals(view, 200);
        // The field still works: a real amount after the pasted text counts.
        if (field == QLatin1String("discount")) {
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("15"));
            QCOMPARE(view.discountPercentage(), 7.5);
        } else {
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("190"));
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(view.discountPercentage(), 5.0);
        }
        verifyTotals(view, 200);
    }
};

QTEST_MAIN(TestFieldInput)
#include "test_field_input.moc"
