// SPDX-License-Identifier: Apache-2.0
// The application shell on screen: routes, the navigator and its log lines,
// the error page, the main navigation, language switching and the shared
// controls.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/guarded_application.h"
#include "app/my_app.h"
#include "core/helpers/app_vars.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/router/ui/page.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/error_widget_class.h"
#include "core/shared/widgets/network_image_progress.h"
#include "core/shared/widgets/notification_host.h"
#include "core/shared/widgets/spinner.h"
#include "core/state/value_stream.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "features/main/invoices/invoices_module.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/navigation/presentation/widgets/cart_button.h"
#include "features/navigation/presentation/widgets/nav_destination.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tolvi;

namespace {
// Drives the shell's navigator, root window and shared controls through their public calls, key
// presses and mouse clicks, and checks the resulting widgets and log lines. Dependencies and
// routes are configured once, before the first test; each test then starts in English and must end
// with no request still running. Tests of the whole window create a store fixture, then the root
// window, then give its navigator a home page and show it. The navigator tests work on a bare
// navigator with a route factory of their own.
CartProductEntity line(int id, int quantity) {
    CartProductEntity l;
    l.productId = Number(id);
    l.unitPrice = Number(10);
    l.salePrice = Number(10);
    l.quantity = quantity;
    return l;
}

// A record that is valid route arguments but not the type bottomNavBar takes, so a refusal must
// come from the type and not from missing arguments.
struct NamedArgs final : RouteArgs {
    QString toText() const override { return QStringLiteral("NamedArgs()"); }
};
} // namespace

class TestShellGui : public QObject {
    Q_OBJECT
    // The cart pages are built with when no root window is open.
    CartCubit m_cart;
    // Must stay below m_cart: members are built in order of declaration and destroyed in reverse,
    // so the override is gone before the cart it points to.
    ProcessWide<CartCubit>::Override m_cartInPlace{&m_cart};

private Q_SLOTS:
    void initTestCase() {
        configureDependencies();
        configureRoutes();
    }
    // The language is shared by the whole process, so it is set again before each test and each
    // data row.
    void init() { AppLocale::instance().setLanguage(Language::English); }
    // Runs after the test's own locals are destroyed. A request that outlives its test fails here
    // instead of disturbing the next one.
    void cleanup() { QVERIFY(test::waitForRequestsToEnd()); }

    void routeNamesAreExact_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("exact") << "/bottomNavBar" << true;
        QTest::newRow("main view") << "/mainView" << true;
        QTest::newRow("letter case") << "/BottomNavBar" << false;
        QTest::newRow("all lower") << "/bottomnavbar" << false;
        QTest::newRow("trailing slash") << "/bottomNavBar/" << false;
        QTest::newRow("no leading slash") << "bottomNavBar" << false;
        QTest::newRow("unknown") << "/nowhere" << false;
    }
    void routeNamesAreExact() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        test::StoreFixture store;
        // A null page means the name was refused. The arguments are valid in every row, so only
        // the spelling of the name decides.
        QCOMPARE(AppRouters::routeGenerator(name, NavBarArgs(0)) != nullptr, exists);
    }

    void routeArgumentsMustBeOfTheRecordType() {
        // The route name is right in all three calls; only the arguments differ: none, a record of
        // another type, and the expected one.
        QVERIFY(!AppRouters::routeGenerator(Routes::bottomNavBar, RouteArguments()));
        QVERIFY(!AppRouters::routeGenerator(Routes::bottomNavBar, NamedArgs()));
        QVERIFY(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(1)));
    }

    void navigatorLogsEveryChange() {
        test::LogCapture log;
        RouteLogger logger;
        Navigator nav;
        // The observer is added before setHome(), so the first push of "/" is logged too, with no
        // earlier route to name ("from: unknown").
        nav.addObserver(&logger);
        nav.setRouteFactory([](const QString &name, const RouteArguments &) -> std::unique_ptr<QWidget> {
            // Names without a leading slash get no page, which is how "missing" below reaches the
            // navigator's refusal.
            if (name.startsWith(QLatin1Char('/')))
                return std::make_unique<Page>();
            return nullptr;
        });
        nav.setHome(std::make_unique<Page>());
        QVERIFY(nav.pushNamed("/a", NavBarArgs(2)));
        QVERIFY(nav.pushReplacementNamed("/b"));
        // "/b" took the place of "/a", so the stack is "/", "/b" here and the pop leaves "/"
        // alone.
        nav.pop();
        QVERIFY(!nav.pushNamed("missing"));
        QCOMPARE(nav.routeNames(), QStringList{"/"});
        // Exactly four lines are expected: a refused push changes no route, so it adds no ROUTE
        // line and is reported by a message of its own.
        const QStringList routes = log.lines().filter("ROUTE");
        QCOMPARE(routes, (QStringList{"ROUTE Route pushed: /, from: unknown, args: null",
                                      "ROUTE Route pushed: /a, from: /, args: NavBarArgs(index: 2)",
                                      "ROUTE Route replaced: from /a to /b, args: null",
                                      "ROUTE Route popped: /b, from: /, args: null"}));
        QVERIFY(log.contains("no route named \"missing\""));
    }

    void rootRouteDropsThePagesBelow() {
        test::LogCapture log;
        RouteLogger logger;
        Navigator nav;
        nav.addObserver(&logger);
        // Naming "/root" as a root route makes its push clear the stack: from "/", "/details" only
        // "/root" remains, and each dropped page is logged as removed.
        nav.setRootRoutes({"/root"});
        nav.setRouteFactory([](const QString &, const RouteArguments &) { return std::make_unique<Page>(); });
        nav.setHome(std::make_unique<Page>());
        nav.pushNamed("/details");
        nav.pushNamed("/root");
        QCOMPARE(nav.routeNames(), QStringList{"/root"});
        QVERIFY(log.contains("Route removed: /, from: unknown, args: null"));
        QVERIFY(log.contains("Route removed: /details, from: unknown, args: null"));
    }

    void failingPageIsReplacedByTheErrorPage() {
        test::LogCapture log;
        Navigator nav;
        // Throws for any name. The home page is unaffected because setHome() receives a finished
        // widget and does not go through the factory.
        nav.setRouteFactory([](const QString &, const RouteArguments &) -> std::unique_ptr<QWidget> {
            throw std::runtime_error("no product to show");
        });
        nav.setHome(std::make_unique<Page>());
        // The push still counts as successful: the error page takes the failed page's place on the
        // stack, so one pop brings the depth from 2 back to 1.
        QVERIFY(nav.pushNamed("/productDetailsView"));
        auto *error = qobject_cast<ErrorWidgetClass *>(nav.currentPage());
        QVERIFY(error);
        QVERIFY(error->details().exception.contains("no product to show"));
        QVERIFY(log.contains("ERROR building /productDetailsView failed"));
        nav.pop(); // the rest of the interface stays usable
        QCOMPARE(nav.depth(), 1);
    }

    void exceptionInASlotIsLoggedAndTheProgramGoesOn() {
        test::LogCapture log;
        // The lambda runs from the event loop, not from this call, so the exception passes through
        // the application object's event dispatch, where it has to be caught.
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("thrown in a slot"); });
        QTRY_VERIFY(log.contains("thrown in a slot"));
        QVERIFY(log.contains("ERROR Uncaught error:"));
    }

    void navigationLayoutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // 599 and 600 stand on either side of the switch: 600 is the first width with the rail
        // instead of the bottom bar.
        QTest::newRow("599") << 599 << false;
        QTest::newRow("600") << 600 << true;
        QTest::newRow("1280") << 1280 << true;
    }
    void navigationLayoutByWidth() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        test::StoreFixture store;
        // The invoices tab reads the queues of this store.
        di().registerReady<LocalStore>(std::shared_ptr<LocalStore>(&store.prefs(), [](LocalStore *) {}));
        // The pointer registered above does not own the store: its deleter does nothing because
        // the fixture keeps ownership, so it is good only while `store` lives.
        registerInvoices(di());
        // Declared after the fixture, so the window and its pages are destroyed while the store
        // still exists.
        MyApp app(Language::English);
        app.navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(1)));
        app.resize(width, 800);
        app.show();
        auto *view = qobject_cast<NavigationView *>(app.navigator().currentPage());
        QTRY_COMPARE(view->isWide(), wide);
        // isVisible() is true only when the parents are shown as well, so these checks depend on
        // app.show() above.
        QCOMPARE(view->findChild<QWidget *>("navigationRail")->isVisible(), wide);
        QCOMPARE(view->findChild<QWidget *>("bottomBar")->isVisible(), !wide);
        QCOMPARE(view->selectedIndex(), 1); // opens on the tab asked for (Invoices)
    }

    void cartBadgeCountsLinesAndEmptyCartIsRefused() {
        test::StoreFixture store;
        MyApp app(Language::English);
        app.navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
        app.resize(360, 800);
        app.show();
        auto *button = app.findChild<CartButton *>("cartButton");
        QVERIFY(button);
        QCOMPARE(button->count(), 0);

        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(app.notifications().toasts().size(), 1);
        QCOMPARE(app.notifications().toasts().first()->title(), QString("No items in cart"));
        QCOMPARE(app.notifications().toasts().first()->message(), QString("Please select products first"));

        // Two lines holding 5 + 1 = 6 units: a badge that counted units would show 6 here, one
        // that counts lines shows 2.
        app.cart().addProductsToCart(line(1, 5));
        app.cart().addProductsToCart(line(2, 1));
        app.cart().updateProductQuantityInCart(0, 6); // emits: the badge redraws
        QCOMPARE(button->count(), 2);                 // lines, not units
        app.cart().clearCart();
        QCOMPARE(button->count(), 0);
    }

    void languageSwitchRedrawsOpenScreensAtOnce() {
        test::StoreFixture store;
        MyApp app(Language::English);
        app.navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
        app.resize(360, 800);
        app.show();
        // The same pointer is used after each switch, so the open widget itself must change its
        // text and direction; a rebuilt page would not satisfy this.
        auto *home = app.findChild<NavDestination *>("barHome");
        QCOMPARE(home->accessibleName(), QString("Home"));
        QCOMPARE(app.layoutDirection(), Qt::LeftToRight);
        // No event loop turn lies between this call and the checks, so the redraw has to be
        // finished when setLocale() returns.
        MyApp::setLocale(Language::Arabic);
        QCOMPARE(home->accessibleName(), QString::fromUtf8("الرئيسية"));
        QCOMPARE(home->layoutDirection(), Qt::RightToLeft);
        MyApp::setLocale(Language::English);
        QCOMPARE(home->accessibleName(), QString("Home"));
    }

    void scaledSizes() {
        // The shortest side decides, whichever way the screen is turned, and it must exceed 600:
        // 600 x 1024 is a phone, 1024 x 601 a tablet.
        QVERIFY(!Dimensions::isDeviceTablet(QSizeF(600, 1024)));
        QVERIFY(Dimensions::isDeviceTablet(QSizeF(1024, 601)));
        Dimensions::instance().setScreenSize(QSizeF(720, 600)); // shortest side 600: a phone
        QVERIFY(AppVars::isMobile);
        QCOMPARE(CustomTextStyle::kTextStyleF14().font.pixelSize(), 28); // 14 units of 720/360
        // One pixel more on the short side makes this a tablet. The 14 unit style then stays at 14
        // pixels, while the 26 unit style still scales: 26 * 720/360 = 52.
        Dimensions::instance().setScreenSize(QSizeF(720, 601));
        QVERIFY(!AppVars::isMobile);
        QCOMPARE(CustomTextStyle::kTextStyleF14().font.pixelSize(), 14); // plain pixels
        QCOMPARE(CustomTextStyle::kTextStyleF26().font.pixelSize(), 52); // always scaled
        // The dimensions are shared by the process, so a phone size is put back for the tests that
        // follow.
        Dimensions::instance().setScreenSize(QSizeF(360, 800));
    }

    void buttonEnablingAndSpinner() {
        int presses = 0;
        CustomBtn::Options never;
        // With alwaysEnabled off the button ignores clicks until its stream has delivered, which
        // setStreamDelivered(true) reports below.
        never.alwaysEnabled = false;
        CustomBtn waiting(
            &S::ok, [&] { ++presses; }, never);
        waiting.show();
        QVERIFY(!waiting.button()->isEnabled());
        QTest::mouseClick(waiting.button(), Qt::LeftButton);
        QCOMPARE(presses, 0);
        waiting.setStreamDelivered(true);
        QTest::mouseClick(waiting.button(), Qt::LeftButton);
        QCOMPARE(presses, 1);
        // The spinner takes the button's place, but the hidden button keeps its accessible name.
        waiting.setShowButton(false);
        QVERIFY(!waiting.button()->isVisible());
        QVERIFY(waiting.spinner()->isVisible());
        QCOMPARE(waiting.button()->accessibleName(), QString("OK"));
    }

    void formFieldErrorsAndMask() {
        TextStream stream;
        // Declared before the field, like the stream, so both outlive the field that refers to
        // them.
        QStringList changes;
        CustomFormField field(
            Tr(QStringLiteral("Password")), [&](const QString &t) { changes << t; }, &stream,
            CustomFormField::Options{{}, {}, true, true});
        field.show();
        QTest::keyClicks(field.lineEdit(), "ab");
        // The callback gets the whole text after each key, not the key alone.
        QCOMPARE(changes, (QStringList{"a", "ab"}));
        QCOMPARE(field.lineEdit()->displayText(), QString("**"));
        stream.addError("Password can't be empty");
        QCOMPARE(field.errorText(), QString("Password can't be empty"));
        // A value arriving after an error clears the error text.
        stream.add("ab");
        QCOMPARE(field.errorText(), QString());
        field.setMasked(false);
        QCOMPARE(field.lineEdit()->displayText(), QString("ab"));
    }

    void imageProgress_data() {
        QTest::addColumn<qint64>("loaded");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<double>("fraction"); // -1: spins
        QTest::newRow("half") << qint64(50) << qint64(100) << 0.5;
        QTest::newRow("unknown total") << qint64(50) << qint64(-1) << -1.0;
        // 150 of 100 would give 1.5, so an overrun is treated like an unknown total and spins;
        // equal numbers still give a full 1.0.
        QTest::newRow("more than announced") << qint64(150) << qint64(100) << -1.0;
        QTest::newRow("done") << qint64(100) << qint64(100) << 1.0;
    }
    void imageProgress() {
        QFETCH(qint64, loaded);
        QFETCH(qint64, expected);
        QFETCH(double, fraction);
        NetworkImageProgress progress;
        progress.setProgress(loaded, expected);
        // The -1 is only a mark in the table: those rows expect a turning spinner, the others an
        // exact fraction such as 50 / 100 = 0.5.
        if (fraction < 0)
            QVERIFY(progress.spinner()->isSpinning());
        else
            QCOMPARE(progress.spinner()->fraction().value(), fraction);
    }
};

int main(int argc, char **argv) {
    // The test that throws in a slot needs this application class, which logs the exception and
    // goes on. It must also exist before the test object and any widget.
    GuardedApplication app(argc, argv);
    TestShellGui test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_shell_gui.moc"
