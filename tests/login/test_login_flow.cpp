// SPDX-License-Identifier: Apache-2.0
// The sign-in on screen against tolvi-sandbox over real HTTP, with the
// operating system's credential store (a real Secret Service: the test run
// is wrapped by scripts/with-keyring.sh): the login screen, the remembered
// sign-in at the next start, and the failures the cashier sees.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/guarded_application.h"
#include "app/main_view.h"
#include "app/my_app.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/router/route_names.h"
#include "core/router/ui/navigator.h"
#include "core/service/api_client.h"
#include "core/service/connectivity.h"
#include "core/shared/app/app_cubit.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/notification_host.h"
#include "core/state/value_stream.h"
#include "core/utils/app_config.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/login_layout.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "support/await_task.h"
#include "support/journal_queries.h"
#include "support/keyring_stores.h"
#include "support/missing_tool.h"
#include "support/program_world.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"
#include "support/window_lookups.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

const QString kToken = QStringLiteral("tokenKey");
const QString kExpiry = QStringLiteral("expireDateKey");
const QString kPosData = QStringLiteral("posDataKey");
const QString kUser = QStringLiteral("usernameKey");

} // namespace

class TestLoginFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    std::optional<ProgramWorld> m_world;
    std::unique_ptr<LogCapture> m_log;

    // A new window with MainView as its first page, phone-sized unless told.
    std::unique_ptr<MyApp> startApp(QSize size = QSize(360, 800)) {
        auto app = std::make_unique<MyApp>(Language::English);
        app->resize(size);
        app->start();
        app->show();
        return app;
    }

    // Signs in with the button, or with Enter in the password field as a
    // cashier at a keyboard does.
    enum class Submit { Button, EnterKey };
    void signInOnScreen(MyApp &app, const QString &email, const QString &password, Submit submit = Submit::Button) {
        LoginLayout *login = nullptr;
        QTRY_VERIFY((login = shownLogin(app)));
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("emailField")), email);
        auto *passwordField = login->findChild<QLineEdit *>(QStringLiteral("passwordField"));
        QTest::keyClicks(passwordField, password);
        if (submit == Submit::EnterKey)
            QTest::keyClick(passwordField, Qt::Key_Return);
        else
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("loginButton")), Qt::LeftButton);
    }

    // Nothing secret from the sign-in went through the log (a failure names
    // what leaked, not its value).
    void verifyNoSecretLogged() {
        QList<QPair<QString, QString>> secrets{{QStringLiteral("the password"), SandboxProcess::demoPassword()},
                                               {QStringLiteral("the tax number"), QStringLiteral("310123456700003")}};
        for (const QString &key : {kToken, kExpiry, kPosData})
            if (const auto value = m_world->stores().read(key); value && !value->isEmpty())
                secrets.append({key, *value});
        for (const auto &[what, secret] : secrets)
            QVERIFY2(!m_log->contains(secret), qPrintable(what + QStringLiteral(" is in the log")));
    }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            TOLVI_SKIP_MISSING(QStringLiteral("no session bus: run through scripts/with-keyring.sh"));
    }

    void init() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        m_world.emplace(m_sandbox->baseUrl());
        m_log = std::make_unique<LogCapture>();
    }

    void cleanup() {
        QVERIFY(waitForRequestsToEnd());
        m_log.reset();
        m_world.reset();
        m_sandbox.reset();
    }

    // Sign in on the login screen, then start again with the remembered
    // sign-in: the main navigation both times, the second time without the
    // login screen and with the point-of-sale record already in place.
    void signInThenRememberedStart() {
        {
            auto app = startApp();
            signInOnScreen(*app, SandboxProcess::demoEmail(), SandboxProcess::demoPassword());
            QTRY_COMPARE(app->navigator().currentRouteName(), Routes::bottomNavBar);
        }
        const Json journal = m_sandbox->journal();
        QCOMPARE(countRoute(journal, "Token"), 1);
        QCOMPARE(countRoute(journal, "api/POSInvoice/GetPOSDetails"), 1);

        // The remembered sign-in, in the credential store and in memory.
        QVERIFY(!AppVars::token.isEmpty());
        QCOMPARE(m_world->stores().read(kToken), std::optional<QString>(AppVars::token));
        QCOMPARE(m_world->stores().read(kUser), std::optional<QString>(SandboxProcess::demoEmail()));
        const auto expiry = AppCubit::parseExpiry(m_world->stores().read(kExpiry).value_or(QString()));
        QVERIFY(expiry && !AppCubit::isTokenExpired(*expiry));
        QVERIFY(AppVars::posData);
        QCOMPARE(AppVars::posData->employeeId, std::optional<Number>(Number(7)));
        QCOMPARE(awaitTask(CacheHelper::getPosData()), AppVars::posData);
        verifyNoSecretLogged();

        // The next start.
        AppVars::token.clear();
        AppVars::posData.reset();
        m_sandbox->clearJournal();
        m_log->clear();
        auto app = startApp();
        QPointer<MainView> main = qobject_cast<MainView *>(app->navigator().currentPage());
        QVERIFY(main);
        bool loginWasShown = true;
        bool recordInPlace = false;
        int navigationOpened = 0;
        connect(&app->navigator(), &Navigator::currentPageChanged, this, [&](QWidget *page) {
            if (!qobject_cast<NavigationView *>(page))
                return;
            ++navigationOpened;
            loginWasShown = !main || main->loginView() != nullptr;
            recordInPlace = AppVars::posData.has_value();
        });
        QTRY_COMPARE(app->navigator().currentRouteName(), Routes::bottomNavBar);
        QCoreApplication::processEvents();
        QCOMPARE(navigationOpened, 1);
        QVERIFY(!loginWasShown);
        QVERIFY(recordInPlace);
        QVERIFY(!AppVars::token.isEmpty());
        QCOMPARE(countRoute(m_sandbox->journal(), "api/POSInvoice/GetPOSDetails"), 1);
        verifyNoSecretLogged();
    }

    // The backend is gone: the remembered sign-in still opens the main
    // navigation, with the saved record.
    void rememberedStartWithoutServer() {
        const QString token = m_sandbox->signIn();
        QVERIFY(!token.isEmpty());
        PosData saved;
        saved.pointOfSaleId = Number(1);
        saved.taxNumber = QStringLiteral("310123456700003");
        QCoro::waitFor(CacheHelper::savePosData(saved));
        m_world->stores().write(kToken, token);
        m_world->stores().write(kExpiry, httpDate(QDateTime::currentDateTimeUtc().addDays(1)));
        m_world->stores().write(kUser, SandboxProcess::demoEmail());
        QVERIFY(m_sandbox->stop());

        auto app = startApp(QSize(1280, 800));
        QTRY_COMPARE(app->navigator().currentRouteName(), Routes::bottomNavBar);
        QCOMPARE(AppVars::posData, std::optional<PosData>(saved));
        QCOMPARE(AppVars::token, token);
        QVERIFY(!shownLogin(*app));
    }

    // An expired sign-in ends on the login screen: one the terminal knows
    // to be expired at once; one only the server knows at its first
    // request that needs the token.
    void expiredSignInShowsLogin_data() {
        QTest::addColumn<bool>("expiredOnServer");
        QTest::newRow("saved expiry passed") << false;
        QTest::newRow("tokens expired by the server") << true;
    }
    void expiredSignInShowsLogin() {
        QFETCH(bool, expiredOnServer);
        const QString token = m_sandbox->signIn();
        m_world->stores().write(kToken, token);
        m_world->stores().write(kUser, SandboxProcess::demoEmail());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        m_world->stores().write(kExpiry, httpDate(expiredOnServer ? now.addDays(1) : now.addSecs(-1)));
        if (expiredOnServer)
            QVERIFY(m_sandbox->expireTokens());

        auto app = startApp();
        if (expiredOnServer) {
            // The main navigation opens on the saved expiry; the first request
            // that needs the token (the home screen's, or this one standing in
            // for it) meets the refusal and the login screen replaces it.
            QTRY_VERIFY(app->navigator().currentRouteName() == Routes::bottomNavBar ||
                        app->navigator().currentRouteName() == Routes::loginView);
            if (app->navigator().currentRouteName() == Routes::bottomNavBar) {
                auto api = di().get<ApiClient>();
                QCoro::Task<Result<std::vector<CategoryModel>>> call =
                    executeAndHandleError([api] { return api->getAllCategories(AppVars::bearerToken()); });
                QVERIFY(awaitTask(std::move(call)).isLeft());
            }
            QTRY_COMPARE(app->navigator().currentRouteName(), Routes::loginView);
        }
        QTRY_VERIFY(shownLogin(*app));
        QVERIFY(app->navigator().currentRouteName() != Routes::bottomNavBar);
    }

    // A refused password: the notification with the server's code, nothing
    // stored; the last accepted address is what was sent.
    void wrongPasswordShowsTheServersCode() {
        auto app = startApp();
        signInOnScreen(*app, SandboxProcess::demoEmail(), QStringLiteral("not-the-password"), Submit::EnterKey);
        QTRY_VERIFY(toastTitled(*app, QStringLiteral("Error 400")));
        LoginLayout *login = shownLogin(*app);
        QVERIFY(login);
        QTRY_VERIFY(login->loginButton()->isShowingButton());
        QCOMPARE(m_world->stores().read(kToken), std::optional<QString>());
        QVERIFY(AppVars::token.isEmpty());

        // Emptying the address field shows its error but still sends the
        // last accepted address.
        m_sandbox->clearJournal();
        auto *email = login->findChild<QLineEdit *>(QStringLiteral("emailField"));
        email->selectAll();
        QTest::keyClick(email, Qt::Key_Backspace);
        QCOMPARE(login->emailField()->errorText(), QStringLiteral("Email can't be empty"));
        QTest::mouseClick(login->loginButton()->button(), Qt::LeftButton);
        QTRY_COMPARE(countRoute(m_sandbox->journal(), "Token"), 1);
        const Json entry = m_sandbox->journal().at(0);
        QVERIFY2(QString::fromStdString(entry.value("body", std::string()))
                     .contains(QStringLiteral("username=cashier%40tolvi.demo")),
                 entry.dump().c_str());
        verifyNoSecretLogged();
    }

    void noNetworkGivesMinusSix() {
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::vpn});
        auto app = startApp();
        signInOnScreen(*app, SandboxProcess::demoEmail(), SandboxProcess::demoPassword());
        Toast *toast = nullptr;
        QTRY_VERIFY((toast = toastTitled(*app, QStringLiteral("Error -6"))));
        QCOMPARE(toast->message(), QStringLiteral("Please check your internet connection"));
        QCOMPARE(countRoute(m_sandbox->journal(), "Token"), 0);
    }

    // Without a working credential store the sign-in stops with a clear
    // notification before anything is sent.
    void credentialStoreFailureIsReported() {
        m_world->dropStores();
        QTemporaryDir dir;
        LocalStore prefs(dir.filePath(QStringLiteral("prefs.sqlite")));
        MemorySecureStore broken;
        broken.failing = true;
        ProcessWide<LocalStore>::Override prefsInPlace(&prefs);
        ProcessWide<SecureStore>::Override secureInPlace(&broken);
        {
            auto app = startApp();
            signInOnScreen(*app, SandboxProcess::demoEmail(), SandboxProcess::demoPassword());
            Toast *toast = nullptr;
            QTRY_VERIFY((toast = toastTitled(*app, currentS().loginStoreFailedTitle())));
            QCOMPARE(toast->message(), currentS().loginStoreFailed());
            QTRY_VERIFY(shownLogin(*app)->loginButton()->isShowingButton());
        }
        QCOMPARE(countRoute(m_sandbox->journal(), "Token"), 0);
        QVERIFY(!m_log->contains(SandboxProcess::demoPassword()));
    }

    // The layout follows the width (600 is still narrow), each with its own
    // fields; the eye shows and hides the password.
    void layoutFollowsWidth() {
        auto app = startApp(QSize(600, 800));
        LoginLayout *narrow = nullptr;
        QTRY_VERIFY((narrow = shownLogin(*app)));
        QCOMPARE(narrow->objectName(), QStringLiteral("loginViewMobile"));
        QTest::keyClicks(narrow->findChild<QLineEdit *>(QStringLiteral("passwordField")), QStringLiteral("abc"));
        QCOMPARE(narrow->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        auto *eye = narrow->findChild<QToolButton *>(QStringLiteral("passwordVisibilityButton"));
        QCOMPARE(eye->accessibleName(), QStringLiteral("Show password"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(narrow->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->accessibleName(), QStringLiteral("Hide password"));

        app->resize(601, 800);
        LoginLayout *wide = nullptr;
        QTRY_VERIFY((wide = shownLogin(*app)) && wide->objectName() == QStringLiteral("loginViewTablet"));
        QVERIFY(wide->passwordField()->text().isEmpty());
        QVERIFY(wide->isPasswordHidden());
        app->resize(360, 800);
        QTRY_COMPARE(shownLogin(*app)->objectName(), QStringLiteral("loginViewMobile"));
    }

    void doublePressSendsOneRequest() {
        QVERIFY(m_sandbox->addFault({{"action", "none"}, {"path", "Token"}, {"delay_ms", 300}}));
        auto app = startApp(QSize(1280, 800));
        signInOnScreen(*app, SandboxProcess::demoEmail(), SandboxProcess::demoPassword());
        LoginLayout *login = shownLogin(*app);
        QVERIFY(login);
        QVERIFY(!login->loginButton()->isShowingButton());
        QTest::mouseClick(login->loginButton()->button(), Qt::LeftButton);
        QTRY_COMPARE(app->navigator().currentRouteName(), Routes::bottomNavBar);
        QCOMPARE(countRoute(m_sandbox->journal(), "Token"), 1);
    }
};

int main(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    TestLoginFlow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_login_flow.moc"
