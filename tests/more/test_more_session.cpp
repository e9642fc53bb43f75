// SPDX-License-Identifier: Apache-2.0
// Logout and account deletion on screen, against tolvi-sandbox over real
// HTTP and with the operating system's credential store (the run is wrapped
// by scripts/with-keyring.sh): the session really ends.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/guarded_application.h"
#include "app/my_app.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/print_helper.h"
#include "core/printing/ui/print_service.h"
#include "core/router/route_names.h"
#include "core/router/ui/navigator.h"
#include "core/service/connectivity.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/notification_host.h"
#include "core/utils/app_config.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/invoice_details/presentation/printing/thermal_receipt.h"
#include "features/main/more/presentation/pages/more_view.h"
#include "features/main/more/presentation/widgets/more_list_item.h"
#include "support/await_task.h"
#include "support/journal_queries.h"
#include "support/keyring_stores.h"
#include "support/missing_tool.h"
#include "support/printing_doubles.h"
#include "support/program_world.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"
#include "support/window_lookups.h"

#include <QPushButton>
#include <QUuid>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// The credential store entries of a sign-in. verifySessionEnded() expects each of them to be gone,
// so a key missing from this list would go unchecked.
const QStringList kSignInKeys{QStringLiteral("tokenKey"), QStringLiteral("expireDateKey"),
                              QStringLiteral("usernameKey"), QStringLiteral("posDataKey")};

} // namespace

// Each case gets its own sandbox and its own world, because the cases change both: one removes the
// account, one plants a fault, and the request journal is compared as a whole. signedInAtTheMenu()
// brings a case to its starting point, and verifySessionEnded() holds what logout and deletion
// have in common.
class TestMoreSession : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    // Optional because it can be built only once the sandbox's address is known, and must be taken
    // down again before the sandbox is.
    std::optional<ProgramWorld> m_world;

    // Signed in as the demo cashier (employee 7), as a remembered start
    // leaves it; the window shows the main navigation with the menu on top.
    std::unique_ptr<MyApp> signedInAtTheMenu() {
        // The token comes from the sandbox itself, so the requests made later in the case carry a
        // sign-in it issued. It goes both into memory and into the store.
        const QString token = m_sandbox->signIn();
        AppVars::token = token;
        PosData pos;
        pos.employeeId = Number(7);
        pos.employeeName = QStringLiteral("Sara Al-Qahtani");
        pos.companyName = QStringLiteral("Tolvi Demo Kitchen");
        AppVars::posData = pos;
        m_world->stores().write(QStringLiteral("tokenKey"), token);
        // One day ahead, so the remembered sign-in has not run out when start() looks for it.
        m_world->stores().write(QStringLiteral("expireDateKey"), httpDate(QDateTime::currentDateTimeUtc().addDays(1)));
        m_world->stores().write(QStringLiteral("usernameKey"), SandboxProcess::demoEmail());
        // Blocks until the data is saved. start() comes right after and must find the sign-in
        // complete.
        QCoro::waitFor(CacheHelper::savePosData(pos));
        auto app = std::make_unique<MyApp>(Language::English);
        app->resize(360, 800);
        app->start();
        app->show();
        // The macro leaves with a plain return on failure, which a function returning a pointer
        // does not allow, so it sits in a lambda of its own. A failure is recorded, but this
        // function carries on and still returns the window.
        [&] { QTRY_COMPARE(app->navigator().currentRouteName(), Routes::bottomNavBar); }();
        app->navigator().pushNamed(Routes::moreView);
        return app;
    }

    // Null when the page on top is not a MoreView.
    MoreView *menu(MyApp &app) { return qobject_cast<MoreView *>(app.navigator().currentPage()); }

    // A failed check returns from this helper only; the case that called it goes on with its next
    // line.
    void verifySessionEnded(MyApp &app) {
        // Compares the whole stack, so a page left underneath the login screen would fail here
        // too.
        QTRY_COMPARE(app.navigator().routeNames(), QStringList{Routes::loginView});
        QVERIFY(AppVars::token.isEmpty());
        QVERIFY(!AppVars::posData);
        // Waits for each key, since the entries may go a little later than the screen changes. An
        // empty optional means no entry at all, which is not the same as an empty value.
        for (const QString &key : kSignInKeys)
            QTRY_COMPARE(m_world->stores().read(key), std::optional<QString>());
        // The back action on the login screen goes nowhere.
        QTest::keyClick(&app.navigator(), Qt::Key_Escape);
        QCOMPARE(app.navigator().routeNames(), QStringList{Routes::loginView});
    }

private Q_SLOTS:
    void initTestCase() {
        // An unset and an empty variable count alike. The check comes before any sandbox is
        // started, since the credential store is reached over this bus.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            TOLVI_SKIP_MISSING(QStringLiteral("no session bus: run through scripts/with-keyring.sh"));
    }
    void init() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        m_world.emplace(m_sandbox->baseUrl());
    }
    void cleanup() {
        // Reverse order of init(): the world was built on the sandbox's address and goes first.
        m_world.reset();
        m_sandbox.reset();
    }

    // Logout: the login screen as the only page, the sign-in forgotten, the
    // preferences emptied except the invoice queues, "offlineNo" and the
    // printer choices; the next start shows the login screen, and prints
    // where the terminal printed before.
    void logoutEndsTheSession() {
        // Logout must drop this language but keep the entries that follow. Each queue gets one
        // invoice, so a size of 1 afterwards means nothing was lost or added.
        CacheHelper::changeAppLang(QStringLiteral("ar"));
        CacheHelper::setData(CacheKeys::offlineNo.str(), StoredValue(qint64(12)));
        CacheHelper::appendJson(CacheKeys::cachedInvoiceListKey, Json{{"InvoiceNo", 1}}, QString());
        CacheHelper::appendJson(CacheKeys::cachedPendingInvoiceListKey, Json{{"InvoiceNo", 2}}, QString());
        ThermalPrinterTarget printer;
        printer.transport = ThermalTransport::Network;
        printer.networkAddress = QStringLiteral("192.168.1.50:9100");
        {
            // This helper ends with the block. The choices checked after the logout can then come
            // only from what was stored, not from this object.
            PrintHelper choices(std::make_shared<NoBluetooth>());
            choices.load();
            choices.setThermalPrinter(printer);
            choices.onChangePageSize(false); // 80 mm
            choices.onSetPrintAutomatically(true);
            PrintService::rememberPrinter(QStringLiteral("receipt"));
        }
        {
            // The block destroys the window before the restart is played through, so no part of
            // the old session is still on screen.
            auto app = signedInAtTheMenu();
            MoreView *more = menu(*app);
            QVERIFY(more);
            QTest::mouseClick(more->item(QStringLiteral("logoutItem")), Qt::LeftButton);
            verifySessionEnded(*app);
        }
        QCOMPARE(CacheHelper::getData(CacheKeys::prefsLangKey.str()), std::optional<StoredValue>());
        // The fallback is 0, so reading 12 proves that the entry itself survived.
        QCOMPARE(CacheHelper::getNumber(CacheKeys::offlineNo, 0), 12.0);
        QCOMPARE(CacheHelper::readJsonList(CacheKeys::cachedInvoiceListKey).size(), size_t(1));
        QCOMPARE(CacheHelper::readJsonList(CacheKeys::cachedPendingInvoiceListKey).size(), size_t(1));

        // A restart: the printer choices read back are those in force.
        PrintHelper restarted(std::make_shared<NoBluetooth>());
        restarted.load();
        QCOMPARE(restarted.thermalPrinter(), printer);
        QVERIFY(restarted.isPrintAutomatically());
        const std::optional<ThermalTarget> target = thermalReceiptPrinter(restarted);
        QVERIFY(target.has_value());
        QCOMPARE(target->address, QStringLiteral("192.168.1.50:9100"));
        // The width that belongs to the 80 mm paper chosen above with onChangePageSize(false).
        QCOMPARE(target->widthDots, 576);
        QCOMPARE(PrintService::rememberedPrinter(), QStringLiteral("receipt"));
        MyApp app(Language::English);
        app.resize(360, 800);
        app.start();
        app.show();
        QTRY_VERIFY(app.findChild<LoginView *>() && app.findChild<LoginView *>()->isVisible());
        // The check below is a negative one and would pass at once. The extra 200 ms give a late
        // switch to the main navigation time to show up.
        QTest::qWait(200);
        QVERIFY(app.navigator().currentRouteName() != Routes::bottomNavBar);
    }

    // "No" sends nothing; "Yes" removes the account: the dialog closes, the
    // success notification carries the answer's message, the session ends.
    void deletionEndsTheSession() {
        auto app = signedInAtTheMenu();
        MoreView *more = menu(*app);
        QVERIFY(more);
        QTest::mouseClick(more->item(QStringLiteral("deleteAccountItem")), Qt::LeftButton);
        QTRY_VERIFY(more->deleteDialog() && more->deleteDialog()->isVisible());
        // The second button is "No", the first is "Yes". CustomBtn wraps the real button, so the
        // click goes to button().
        QTest::mouseClick(more->deleteDialog()->findChild<CustomBtn *>(QStringLiteral("dialogSecondButton"))->button(),
                          Qt::LeftButton);
        // A closed dialog may be hidden or already deleted; both count as closed.
        QTRY_VERIFY(!more->deleteDialog() || !more->deleteDialog()->isVisible());
        QCOMPARE(routeQueries(m_sandbox->journal(), "api/POSInvoice/RmoveAccount"), QStringList());

        QTest::mouseClick(more->item(QStringLiteral("deleteAccountItem")), Qt::LeftButton);
        QTRY_VERIFY(more->deleteDialog() && more->deleteDialog()->isVisible());
        // Held weakly and apart from the menu: a successful removal ends the session and takes the
        // menu page with it, so the dialog can no longer be asked for through "more" below.
        QPointer<QDialog> dialog = more->deleteDialog();
        QTest::mouseClick(dialog->findChild<CustomBtn *>(QStringLiteral("dialogFirstButton"))->button(),
                          Qt::LeftButton);
        Toast *toast = nullptr;
        // The inner parentheses hold an assignment, so the toast that ended the wait is the one
        // whose message is checked next.
        QTRY_VERIFY((toast = toastTitled(*app, QStringLiteral("success"))));
        QCOMPARE(toast->message(), QStringLiteral("The account has been removed."));
        // Exactly one request in the whole case, so "No" added none. The 7 is the employeeId set
        // in signedInAtTheMenu().
        QCOMPARE(routeQueries(m_sandbox->journal(), "api/POSInvoice/RmoveAccount"),
                 QStringList{QStringLiteral("EmpId=7")});
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        verifySessionEnded(*app);
    }

    // A failed removal: the error notification with the code, the dialog
    // closed, the cashier still signed in on the menu.
    void failedDeletionKeepsTheSession() {
        // Planted before the click, and bound to the removal path, so the sign-in still works. The
        // 500 turns up in the toast's title and the body's message in its text.
        QVERIFY(m_sandbox->addFault(
            {{"action", "status"}, {"status", 500}, {"body", {{"message", "try later"}}}, {"path", "RmoveAccount"}}));
        auto app = signedInAtTheMenu();
        MoreView *more = menu(*app);
        QTest::mouseClick(more->item(QStringLiteral("deleteAccountItem")), Qt::LeftButton);
        QTRY_VERIFY(more->deleteDialog() && more->deleteDialog()->isVisible());
        QTest::mouseClick(more->deleteDialog()->findChild<CustomBtn *>(QStringLiteral("dialogFirstButton"))->button(),
                          Qt::LeftButton);
        Toast *toast = nullptr;
        QTRY_VERIFY((toast = toastTitled(*app, QStringLiteral("Error 500"))));
        QCOMPARE(toast->message(), QStringLiteral("try later"));
        // Here the menu page stays, so the dialog can still be looked up through it.
        QTRY_VERIFY(!more->deleteDialog() || !more->deleteDialog()->isVisible());
        QCOMPARE(app->navigator().currentRouteName(), Routes::moreView);
        // The session has to survive in both places, in memory and in the credential store.
        QVERIFY(!AppVars::token.isEmpty());
        QVERIFY(m_world->stores().read(QStringLiteral("tokenKey")).has_value());
    }
};

// Written out because the tests run under GuardedApplication, not the application object a QTEST
// macro would create. It is declared before the test object and so outlives it.
int main(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    TestMoreSession test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_more_session.moc"
