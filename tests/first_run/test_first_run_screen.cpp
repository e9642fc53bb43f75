// SPDX-License-Identifier: Apache-2.0
// The login screen of a terminal without a backend address, in the
// application's window against tolvi-sandbox over real HTTP: the panel that
// asks for the address, the messages for an address where nothing answers,
// one where something else answers and text that is no address, and a first
// run that ends signed in.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/guarded_application.h"
#include "app/main_view.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/app_vars.h"
#include "core/router/route_names.h"
#include "core/router/ui/navigator.h"
#include "core/service/api_client.h"
#include "core/service/connectivity.h"
#include "core/service/http_client.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/shared/widgets/refreshable.h"
#include "core/utils/app_config.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/backend_address_panel.h"
#include "features/auth/login/presentation/widgets/login_layout.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QtTest>

#include <optional>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Types addresses into the login screen's panel with simulated keys and clicks, then checks what
// the window shows, what the configuration in force holds and what was written to the file. Before
// each row init starts a new sandbox, empties the file, puts m_config in force without an address
// and registers the dependencies again; cleanup undoes this once requests have ended. The memory
// and file sides are checked separately, because an address can reach one without the other. The
// lookup here gives null until a login view is visible and has a layout, so the cases poll it.
LoginView *shownLoginView(MyApp &app) {
    for (LoginView *view : app.findChildren<LoginView *>())
        if (view->isVisible() && view->currentLayout())
            return view;
    return nullptr;
}

// Empties the configuration file (through QSettings, which keeps what it read
// of a file for the whole process).
void clearConfigurationFile() {
    QSettings file(AppConfig::filePath(), QSettings::IniFormat);
    file.clear();
    // Writes the emptied state to disk at once, so that the file and the copy shared within the
    // process agree before the next read.
    file.sync();
}

QString savedBackend() {
    // The part before the slash is the group, so this reads baseUrl under [backend]. A missing key
    // gives an empty string, which the cases take as nothing saved.
    return QSettings(AppConfig::filePath(), QSettings::IniFormat).value(QStringLiteral("backend/baseUrl")).toString();
}

void submitAddress(BackendAddressPanel *panel, const QString &text) {
    QLineEdit *edit = panel->addressField()->lineEdit();
    // Simulated keys are added to the text already there, so the field is emptied first.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::mouseClick(panel->saveButton()->button(), Qt::LeftButton);
}

} // namespace

class TestFirstRunScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    std::unique_ptr<StoreFixture> m_stores;
    // The configuration of a case: no backend address until one is given.
    AppConfig m_config;
    // Refers to m_config by pointer, so a later change to m_config is what AppConfig::current()
    // returns. It is declared after m_config and therefore destroyed before it.
    std::optional<ProcessWide<AppConfig>::Override> m_configInPlace;

    std::unique_ptr<MyApp> startApp(QSize size) {
        auto app = std::make_unique<MyApp>(Language::English);
        app->resize(size);
        app->start();
        app->show();
        return app;
    }

private Q_SLOTS:
    void init() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        clearConfigurationFile();
        // Starts from the process's own configuration, as cleanup has taken the previous override
        // away, and blanks only the backend address.
        m_config = AppConfig::current();
        m_config.backendBaseUrl = QUrl();
        m_configInPlace.emplace(&m_config);
        // Stops the row if loading finds an address from elsewhere; firstRunEndsSignedIn later
        // expects this same call to return the kept one.
        QVERIFY(AppConfig::load({}).backendBaseUrl.isEmpty());
        m_stores = std::make_unique<StoreFixture>();
        // Registrations of the previous row are dropped before new ones are made, and only after
        // the configuration without an address is in force.
        di().reset();
        configureDependencies();
        configureRoutes();
        // Fixes the reported network state, so the result does not depend on the machine's own
        // connection.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        // The token is static and outlives a row; it has to start empty for a filled one to prove
        // the sign-in.
        AppVars::token.clear();
        AppVars::posData.reset();
        AppLocale::instance().setLanguage(Language::English);
    }

    void cleanup() {
        // Requests have to end while the sandbox and the stores still exist, so this comes before
        // both are released.
        QVERIFY(waitForRequestsToEnd());
        // Objects given to deleteLater are destroyed now, not at some later turn of the event loop
        // when the stores are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Connectivity::instance().setOverride(std::nullopt);
        m_stores.reset();
        m_sandbox.reset();
        m_configInPlace.reset();
        clearConfigurationFile();
    }

    void sizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(360, 800);
        QTest::newRow("tablet") << QSize(1280, 800);
    }

    // Without an address the login screen asks for it, above the form; with
    // one it does not.
    void panelOnlyWithoutAddress_data() { sizes_data(); }
    void panelOnlyWithoutAddress() {
        QFETCH(QSize, size);
        {
            // The inner block destroys this window before the address is set, so the second one
            // starts afresh with it.
            auto app = startApp(size);
            LoginView *view = nullptr;
            QTRY_VERIFY((view = shownLoginView(*app)));
            BackendAddressPanel *panel = view->backendPanel();
            QVERIFY(panel);
            QVERIFY(panel->isVisible());
            QVERIFY(panel->addressField()->isVisible());
            // Both positions are converted to window coordinates, as the two widgets may have
            // different parents. The check is retried because the layout may settle only after the
            // window is shown.
            QTRY_VERIFY(panel->mapTo(app.get(), QPoint()).y() < view->currentLayout()->mapTo(app.get(), QPoint()).y());
            QVERIFY(panel->message().isEmpty());
        }
        // Takes effect through the override's pointer, without putting the configuration in place
        // again.
        m_config.backendBaseUrl = m_sandbox->baseUrl();
        auto app = startApp(size);
        LoginView *view = nullptr;
        QTRY_VERIFY((view = shownLoginView(*app)));
        QVERIFY(!view->backendPanel());
        QVERIFY(!view->findChild<BackendAddressPanel *>());
    }

    // An address that is refused gets its message, in the language shown,
    // and is kept nowhere; the panel stays for another try.
    void refusedAddresses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("nothing answers") << "closed" << false;
        QTest::newRow("nothing answers, Arabic") << "closed" << true;
        QTest::newRow("another server") << "other" << false;
        QTest::newRow("the sandbox answering a web page") << "html" << false;
        QTest::newRow("not an address") << "text" << false;
    }
    void refusedAddresses() {
        QFETCH(QString, kind);
        QFETCH(bool, arabic);
        // This server lives in the test's own process and answers only while the event loop turns,
        // which the wait for checkFinished below provides.
        QHttpServer other;
        other.route(QStringLiteral("/<arg>"), [](const QString &) {
            return QHttpServerResponse(QByteArrayLiteral("text/html"), QByteArrayLiteral("<html>It works!</html>"),
                                       QHttpServerResponse::StatusCode::NotFound);
        });
        QString typed;
        QString address;
        if (kind == QLatin1String("closed")) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            typed = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
            probe.close();
            address = QStringLiteral("http://") + typed + QLatin1Char('/');
        } else if (kind == QLatin1String("other")) {
            const quint16 port = other.listen(QHostAddress::LocalHost, 0);
            QVERIFY(port);
            address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
            typed = address;
        } else if (kind == QLatin1String("html")) {
            // The address is the real sandbox's, but the fault makes it answer with a web page, so
            // the refusal has to come from the reply and not from the address.
            QVERIFY(m_sandbox->addFault(parseJson(QByteArrayLiteral(R"({"action":"html","status":404})"))));
            address = m_sandbox->baseUrl().toString();
            typed = address;
        } else {
            // The address stays empty here, since the message for text that is no address does not
            // quote one.
            typed = QStringLiteral("ftp://files.example.com/");
        }

        auto app = startApp(QSize(360, 800));
        LoginView *view = nullptr;
        QTRY_VERIFY((view = shownLoginView(*app)));
        BackendAddressPanel *panel = view->backendPanel();
        QVERIFY(panel);
        // Both spies are attached before the click, so no signal is missed.
        QSignalSpy finished(panel, &BackendAddressPanel::checkFinished);
        QSignalSpy kept(panel, &BackendAddressPanel::addressKept);
        submitAddress(panel, typed);
        // Nothing is waited for in the "text" row: its message has to be there as soon as the
        // click returns.
        if (kind != QLatin1String("text"))
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        if (arabic) {
            // The language changes after the message has appeared, so the panel has to translate a
            // message already shown. The expected text is fetched after the switch for the same
            // reason.
            AppLocale::instance().setLanguage(Language::Arabic);
            refreshAllWidgets();
        }
        const S &s = currentS();
        const QString expected = kind == QLatin1String("closed") ? s.firstRunNoAnswer().arg(address)
                                 : kind == QLatin1String("text") ? s.firstRunInvalid()
                                                                 : s.firstRunNotBackend().arg(address);
        QCOMPARE(panel->message(), expected);
        QVERIFY(panel->findChild<QLabel *>(QStringLiteral("backendAddressMessage"))->isVisible());
        QCOMPARE(kept.size(), 0);
        QCOMPARE(view->backendPanel(), panel);
        QVERIFY(AppConfig::current().backendBaseUrl.isEmpty());
        QVERIFY(savedBackend().isEmpty());
        QVERIFY(panel->saveButton()->isShowingButton());
    }

    // The whole first run: the sandbox's address typed without a scheme is
    // tried, kept in the configuration file and put in force at once; the
    // cashier then signs in on the same screen.
    void firstRunEndsSignedIn_data() { sizes_data(); }
    void firstRunEndsSignedIn() {
        QFETCH(QSize, size);
        auto app = startApp(size);
        LoginView *view = nullptr;
        QTRY_VERIFY((view = shownLoginView(*app)));
        // A QPointer turns null when its object is destroyed, so the wait below ends only once the
        // panel is really deleted, not merely hidden.
        QPointer<BackendAddressPanel> panel = view->backendPanel();
        QVERIFY(panel);
        QString typed = m_sandbox->baseUrl().toString();
        typed.remove(QStringLiteral("http://"));
        submitAddress(panel, typed);
        QTRY_VERIFY_WITH_TIMEOUT(!panel, 20000);
        QCOMPARE(view->backendPanel(), nullptr);
        QCOMPARE(savedBackend(), m_sandbox->baseUrl().toString());
        QCOMPARE(AppConfig::current().backendBaseUrl, m_sandbox->baseUrl());
        // Both clients need the new address without a restart, or the sign-in below would have
        // nowhere to go.
        QCOMPARE(di().get<HttpClient>()->options().baseUrl, m_sandbox->baseUrl());
        QCOMPARE(di().get<ApiClient>()->baseUrl(), m_sandbox->baseUrl());
        QCOMPARE(AppConfig::load({}).backendBaseUrl, m_sandbox->baseUrl());

        LoginLayout *login = view->currentLayout();
        QVERIFY(login);
        // The fields are looked up inside the current layout, so that those of another layout of
        // the view cannot be picked.
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("emailField")), SandboxProcess::demoEmail());
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("passwordField")),
                         SandboxProcess::demoPassword());
        QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(app->navigator().currentRouteName(), Routes::bottomNavBar, 20000);
        QVERIFY(!AppVars::token.isEmpty());
    }
};

// Written out because QTEST_MAIN would create a plain application object, while these cases run
// under GuardedApplication. It has to exist before any widget; the returned value is nonzero when
// a case fails.
int main(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    TestFirstRunScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_first_run_screen.moc"
