// SPDX-License-Identifier: Apache-2.0
// After a whole session against tolvi-sandbox (sign-in on the login screen
// with the demo cashier, sales online, offline and refused, both queues
// synchronised, logout from the More menu) with the data folder laid out as
// the program lays it out and the operating system's credential store (the
// run is wrapped by scripts/with-keyring.sh): the password, the token and the
// credential store's values are in no log line, in no file of the data folder
// and in no gallery picture's text; the store, the log and their folders are
// the owner's alone.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/my_app.h"
#include "checkout/checkout_fixture.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/store/local_store.h"
#include "core/helpers/store/secure_store.h"
#include "core/router/route_names.h"
#include "core/router/ui/navigator.h"
#include "core/service/connectivity.h"
#include "core/utils/app_config.h"
#include "core/utils/logger.h"
#include "core/utils/private_files.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/login_layout.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "features/main/more/presentation/pages/more_view.h"
#include "features/main/more/presentation/widgets/more_list_item.h"
#include "features/payment/domain/checkout.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "support/await_task.h"
#include "support/file_mode.h"
#include "support/missing_tool.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"
#include "support/window_lookups.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// The names of what must not leak, with their values.
using Secrets = QList<QPair<QString, QString>>;

// The secrets found in `bytes` (as UTF-8, and as UTF-16 for what SQLite or Qt
// might store that way).
QStringList leaked(const QByteArray &bytes, const Secrets &secrets) {
    QStringList found;
    for (const auto &[what, value] : secrets) {
        const QByteArray utf16(reinterpret_cast<const char *>(value.utf16()), value.size() * 2);
        if (bytes.contains(value.toUtf8()) || bytes.contains(utf16))
            found << what;
    }
    return found;
}

} // namespace

class TestSecretsScan : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_data;
    std::unique_ptr<SandboxProcess> m_sandbox;
    std::unique_ptr<LocalStore> m_prefs;
    std::unique_ptr<KeychainSecureStore> m_secure;
    std::unique_ptr<ProcessWide<LocalStore>::Override> m_prefsInPlace;
    std::unique_ptr<ProcessWide<SecureStore>::Override> m_secureInPlace;
    std::unique_ptr<LogCapture> m_log;
    Secrets m_secrets;
    QString m_email;
    bool m_sessionDone = false;

    std::optional<QString> readSecure(const QString &key) { return awaitTask(m_secure->read(key)); }

    // One sale of `line` through the cart and a new invoice holder, as the
    // payment screen closes it.
    QString sell(const CartProductEntity &line) {
        CartCubit cart;
        cart.addProductsToCart(line);
        Checkout::Sale sale;
        sale.lines = cart.cartList();
        sale.totalWithoutTax = cart.grandTotalWithoutTax();
        sale.grandTotal = cart.grandTotal();
        sale.paymentMethodId = 1;
        const auto holder = di().create<InvoiceCubit>();
        runTask(holder->createInvoice(std::move(sale)));
        return holder->stateText().section(QLatin1Char('('), 0, 0);
    }

    void session() {
        auto app = std::make_unique<MyApp>(Language::English);
        app->resize(360, 800);
        app->start();
        app->show();

        // Sign-in on the login screen.
        LoginLayout *login = nullptr;
        QTRY_VERIFY((login = shownLogin(*app)));
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("emailField")), SandboxProcess::demoEmail());
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("passwordField")),
                         SandboxProcess::demoPassword());
        QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(app->navigator().currentRouteName(), Routes::bottomNavBar, 20000);
        QTRY_VERIFY(AppVars::posData.has_value());

        // Every value the credential store now holds.
        m_secrets = {{QStringLiteral("the password"), SandboxProcess::demoPassword()}};
        for (const QString &key :
             {QStringLiteral("tokenKey"), QStringLiteral("expireDateKey"), QStringLiteral("posDataKey"),
              QStringLiteral("usernameKey"), QStringLiteral("email")}) {
            const std::optional<QString> value = readSecure(key);
            QVERIFY2(value && !value->isEmpty(), qPrintable(key + QStringLiteral(" was not stored")));
            // The e-mail address (usernameKey, "email") is the cashier's
            // name at the counter, not a secret: it is only reported.
            if (key == QLatin1String("usernameKey") || key == QLatin1String("email"))
                m_email = *value;
            else
                m_secrets.append({key, *value});
        }
        QCOMPARE(m_secrets.size(), 4);
        QVERIFY(!AppVars::token.isEmpty());

        // Sales: one created online, one queued without network, one the
        // backend fails; then both queues synchronised.
        DishWithOptions dish;
        QVERIFY(findDishWithOptions(*m_sandbox, &dish));
        const CartProductEntity line = cartLine(dish.productId, dish.name, Number(20), 2, dish.options, dish.taxId);
        QCOMPARE(sell(line), QStringLiteral("InvoiceState.creationSuccess"));
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        QCOMPARE(sell(line), QStringLiteral("InvoiceState.cacheSuccess"));
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        QVERIFY(
            m_sandbox->addFault(Json::parse(R"({"action":"status","status":503,"path":"AddNewInvoice","count":1})")));
        QCOMPARE(sell(line), QStringLiteral("InvoiceState.error"));
        const auto syncer = di().create<InvoiceCubit>();
        runTask(syncer->syncOfflineInvoices());
        runTask(syncer->syncPendingInvoices());
        QCOMPARE(di().get<InvoiceQueueCache>()->size(InvoiceQueue::offline), 0);
        QCOMPARE(di().get<InvoiceQueueCache>()->size(InvoiceQueue::pending), 0);

        // Logout from the More menu.
        app->navigator().pushNamed(Routes::moreView);
        MoreView *more = nullptr;
        QTRY_VERIFY((more = qobject_cast<MoreView *>(app->navigator().currentPage())));
        QTest::mouseClick(more->item(QStringLiteral("logoutItem")), Qt::LeftButton);
        QTRY_COMPARE(app->navigator().routeNames(), QStringList{Routes::loginView});
        QTRY_COMPARE(readSecure(QStringLiteral("tokenKey")), std::optional<QString>());
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Log::flush();
        m_sessionDone = true;
    }

private Q_SLOTS:
    void cleanup() { QVERIFY(tolvi::test::waitForRequestsToEnd()); }
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            TOLVI_SKIP_MISSING(QStringLiteral("no session bus: run through scripts/with-keyring.sh"));
        // The data folder as the program lays it out at start-up.
        m_data = m_root.filePath(QStringLiteral("data"));
        const QString logs = m_data + QStringLiteral("/logs");
        QVERIFY(makePrivateFolder(m_data) && makePrivateFolder(logs));
        narrowToOwner(logs + QStringLiteral("/tolvi.log"));
        Log::setFilePath(logs + QStringLiteral("/tolvi.log"));
        m_prefs = std::make_unique<LocalStore>(m_data + QStringLiteral("/tolvi.sqlite"));
        m_prefs->setDurableKeys(CacheHelper::durableKeys());
        m_secure = std::make_unique<KeychainSecureStore>(QStringLiteral("tolvi-test-") +
                                                         QUuid::createUuid().toString(QUuid::WithoutBraces));
        m_prefsInPlace = std::make_unique<ProcessWide<LocalStore>::Override>(m_prefs.get());
        m_secureInPlace = std::make_unique<ProcessWide<SecureStore>::Override>(m_secure.get());
        m_log = std::make_unique<LogCapture>();

        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        pointProgramAt(m_sandbox->baseUrl());
        di().reset();
        configureDependencies();
        configureRoutes();
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        AppLocale::instance().setLanguage(Language::English);
        session();
        QVERIFY(m_sessionDone);
    }

    void cleanupTestCase() {
        Connectivity::instance().setOverride(std::nullopt);
        m_log.reset();
        Log::flush();
        Log::setFilePath(QString());
        m_sandbox.reset();
        m_secureInPlace.reset();
        m_prefsInPlace.reset();
    }

    // Every line of every category, as handed to the log.
    void noSecretInTheLog() {
        const QStringList lines = m_log->lines();
        QVERIFY(lines.size() > 20); // the session was logged
        int withEmail = 0;
        for (const QString &line : lines) {
            const QStringList found = leaked(line.toUtf8(), m_secrets);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", ")) + QStringLiteral(" in a log line")));
            if (line.contains(m_email))
                ++withEmail;
        }
        if (withEmail > 0)
            qInfo("the cashier's e-mail address is in %d log lines (not a secret)", withEmail);
    }

    // Every file under the data folder, byte for byte: the store with its
    // companions, the log file.
    void noSecretInTheDataFolder() {
        QStringList files;
        QDirIterator it(m_data, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        QVERIFY(files.contains(m_data + QStringLiteral("/tolvi.sqlite")));
        QVERIFY(files.contains(m_data + QStringLiteral("/logs/tolvi.log")));
        for (const QString &path : files) {
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            const QStringList found = leaked(f.readAll(), m_secrets);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", ")) + QStringLiteral(" in ") + path));
        }
    }

    // The gallery's login picture: its text chunks and its bytes.
    void noSecretInAGalleryPicture() {
        QTemporaryDir out;
        QProcess gallery;
        gallery.start(qEnvironmentVariable("TOLVI_APP"), {QStringLiteral("--gallery"), out.path(),
                                                          QStringLiteral("--gallery-only"), QStringLiteral("login")});
        QVERIFY2(gallery.waitForFinished(120000), qPrintable(gallery.errorString()));
        QCOMPARE(gallery.exitCode(), 0);
        QStringList pictures;
        QDirIterator it(out.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            pictures << it.next();
        QVERIFY(!pictures.isEmpty());
        for (const QString &path : pictures) {
            QImageReader reader(path);
            QString text;
            for (const QString &key : reader.textKeys())
                text += key + QLatin1Char('\n') + reader.text(key) + QLatin1Char('\n');
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QStringList found = leaked(text.toUtf8() + f.readAll(), m_secrets);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", ")) + QStringLiteral(" in ") + path));
        }
    }

    void filesAreTheOwnersOnly_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::newRow("data folder") << QString() << 0700;
        QTest::newRow("logs folder") << QStringLiteral("logs") << 0700;
        QTest::newRow("log file") << QStringLiteral("logs/tolvi.log") << 0600;
        QTest::newRow("store") << QStringLiteral("tolvi.sqlite") << 0600;
        QTest::newRow("store's write-ahead log") << QStringLiteral("tolvi.sqlite-wal") << 0600;
        QTest::newRow("store's shared memory") << QStringLiteral("tolvi.sqlite-shm") << 0600;
        QTest::newRow("store's journal") << QStringLiteral("tolvi.sqlite-journal") << 0600;
    }
    void filesAreTheOwnersOnly() {
        QFETCH(QString, path);
        QFETCH(int, mode);
        const QString full = path.isEmpty() ? m_data : m_data + QLatin1Char('/') + path;
        if (!QFileInfo::exists(full) && path.startsWith(QLatin1String("tolvi.sqlite-")))
            QSKIP("not there in this journal mode");
        QCOMPARE(QString::number(modeOf(full), 8), QString::number(mode, 8));
    }
};

QTEST_MAIN(TestSecretsScan)
#include "test_secrets_scan.moc"
