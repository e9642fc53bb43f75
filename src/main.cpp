// SPDX-License-Identifier: Apache-2.0
// The program's entry: the guarded start-up sequence, then one event loop.

#include "app/app_routes.h"
#include "app/command_line.h"
#include "app/configure_dependencies.h"
#include "app/gallery/gallery.h"
#include "app/guarded_application.h"
#include "app/my_app.h"
#include "app/splash_picture.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/utils/app_config.h"
#include "core/utils/asset_files.h"
#include "core/utils/async.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/instance_lock.h"
#include "core/utils/logger.h"
#include "core/utils/private_files.h"
#include "core/utils/process_wide.h"
#include "core/utils/svg_cache.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/day/data/sales_ledger.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/product/data/datasources/product_cache.h"
#include "generated/s.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <memory>

namespace {

using namespace tolvi;

// With TOLVI_EXIT_AFTER_FIRST_FRAME set, prints "first frame" once the window
// has been drawn and quits (the start-up benchmark uses it).
class FirstFrameProbe final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::printf("first frame\n");
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// With --screenshot FILE: once the login screen stands, saves the window to
// FILE and quits (status 0; 1 when the file cannot be written); status 2 when
// no login screen appears within 30 seconds.
void saveWhenLoginShows(QWidget *root, const QString &file) {
    auto *poll = new QTimer(root);
    auto *deadline = new QTimer(root);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, root, [file] {
        std::fprintf(stderr, "tolvi: no login screen to save in %s\n", qPrintable(file));
        QApplication::exit(2);
    });
    QObject::connect(poll, &QTimer::timeout, root, [root, poll, deadline, file] {
        for (LoginView *view : root->findChildren<LoginView *>()) {
            if (!view->isVisible() || !view->currentLayout())
                continue;
            poll->stop();
            deadline->stop();
            // One more turn of the loop so that the chosen layout is drawn.
            QTimer::singleShot(200, root, [root, file] {
                const bool saved = root->grab().save(file, "PNG");
                if (!saved)
                    std::fprintf(stderr, "tolvi: cannot write %s\n", qPrintable(file));
                QApplication::exit(saved ? 0 : 1);
            });
            return;
        }
    });
    poll->start(100);
    deadline->start(30000);
}

// Another program holds the data folder: says so (in both languages, the
// saved one cannot be read without opening the store) and ends without
// touching anything there. Answers the exit status.
int refuseSecondInstance(const QString &dataDir, qint64 holder) {
    const QString english = lookupFor(Language::English).alreadyRunning().arg(dataDir).arg(holder);
    const QString arabic = lookupFor(Language::Arabic).alreadyRunning().arg(dataDir).arg(holder);
    std::fprintf(stderr, "tolvi: %s\n", qPrintable(english));
    QMessageBox box(QMessageBox::Information, QStringLiteral("tolvi"), english + QStringLiteral("\n\n") + arabic,
                    QMessageBox::Ok);
    QObject::connect(&box, &QMessageBox::finished, qApp, [] { QApplication::exit(3); });
    FirstFrameProbe probe; // with TOLVI_EXIT_AFTER_FIRST_FRAME: drawn once, then gone
    if (qEnvironmentVariableIsSet("TOLVI_EXIT_AFTER_FIRST_FRAME"))
        qApp->installEventFilter(&probe);
    box.open();
    QApplication::exec();
    return 3;
}

QString optionValue(const QStringList &args, const QString &name) {
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

} // namespace

int main(int argc, char *argv[]) {
    // No core dumps: one would hold the sign-in token.
    disableCoreDumps();

    // --version and --help need no window (nor a display).
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        if (const auto status = answerInformationOptions(arguments))
            return *status;
    }

    // An error nothing caught is logged before the program ends; Qt's own
    // messages go to the same log. Then the interface toolkit.
    installTerminateHandler();
    Log::installQtMessageHandler();
    QApplication::setApplicationName(QStringLiteral("tolvi"));
    QApplication::setOrganizationName(QStringLiteral("tolvi"));
    GuardedApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString galleryDir = optionValue(args, QStringLiteral("--gallery"));

    AppConfig config = AppConfig::load(args);
    std::unique_ptr<QTemporaryDir> galleryData;
    if (!galleryDir.isEmpty()) {
        galleryData = std::make_unique<QTemporaryDir>();
        config.dataDir = galleryData->path();
        // The gallery talks to no backend; an address keeps the login screens
        // in their configured form (the first-run shots clear it themselves).
        if (config.backendBaseUrl.isEmpty())
            config.backendBaseUrl = QUrl(QStringLiteral("http://backend.invalid/"));
    }
    // The objects the whole process shares, the configuration among them,
    // before anything reaches them.
    putProcessObjectsInPlace(config);
    // The splash picture decodes while the rest starts up.
    SplashPicture::preload();
    // The data folder and its logs folder are the owner's alone, also when
    // they were there before with wider modes.
    const QString logsDir = QDir(config.dataDir).filePath(QStringLiteral("logs"));
    if (!makePrivateFolder(config.dataDir) || !makePrivateFolder(logsDir))
        Log::warning(QStringLiteral("cannot make the data folder private: ") + config.dataDir);
    // One program per data folder, before anything there is read or written,
    // the log included (the gallery works in a folder of its own).
    InstanceLock instanceLock(config.dataDir);
    if (!instanceLock.tryLock()) {
        Log::warning(QStringLiteral("another tolvi (process %1) holds the data folder %2; not started")
                         .arg(instanceLock.holderPid())
                         .arg(config.dataDir));
        return refuseSecondInstance(config.dataDir, instanceLock.holderPid());
    }

    const QString logFile = QDir(logsDir).filePath(QStringLiteral("tolvi.log"));
    narrowToOwner(logFile);
    Log::setRotation(config.logFileMaxBytes, config.logFilesKept);
    Log::setFilePath(logFile);
    Log::info(QStringLiteral("tolvi %1, assets from %2").arg(programVersion(), assetRoot()));

    // The preferences on disk and the secrets in the system's credential
    // store (in memory for the gallery, which must not touch the cashier's).
    std::unique_ptr<LocalStore> prefs;
    try {
        prefs = std::make_unique<LocalStore>(QDir(config.dataDir).filePath(QStringLiteral("tolvi.sqlite")));
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("cannot open the local store: ") + QString::fromUtf8(e.what()));
        QMessageBox::critical(nullptr, QStringLiteral("tolvi"),
                              QStringLiteral("The local store in %1 cannot be opened:\n%2")
                                  .arg(config.dataDir, QString::fromUtf8(e.what())));
        return 1;
    }
    prefs->setDurableKeys(CacheHelper::durableKeys());
    std::unique_ptr<SecureStore> secure;
    if (galleryDir.isEmpty())
        secure = std::make_unique<KeychainSecureStore>();
    else
        secure = std::make_unique<MemorySecureStore>();
    ProcessWide<LocalStore>::set(prefs.get());
    ProcessWide<SecureStore>::set(secure.get());

    // The sizes of the screens scale with the screen the program starts on.
    if (QScreen *screen = QApplication::primaryScreen())
        Dimensions::instance().setScreenSize(screen->availableSize());

    // The pictures of the first screens are decoded before they are shown.
    svgPreloader();

    // The registry and the route table. A page whose state holder nobody
    // registered stops the start here, not when the page is first opened.
    configureDependencies();
    configureRoutes();
    try {
        di().verify();
    } catch (const std::logic_error &e) {
        Log::fatal(QString::fromUtf8(e.what()));
        QMessageBox::critical(nullptr, QStringLiteral("tolvi"), QString::fromUtf8(e.what()));
        return 1;
    }

    // The saved display settings (pictures only, the kitchen ticket).
    AppVars::setSettings();

    // The saved language, English when none is saved or it cannot be read.
    Language language = Language::English;
    try {
        language = CacheHelper::getLocal();
    } catch (const std::exception &e) {
        Log::warning(QStringLiteral("saved language unreadable, using English: ") + QString::fromUtf8(e.what()));
    }

    // No synchronisation runs yet: flags a crash left set would keep the
    // invoices screen waiting for one.
    try {
        CacheHelper::setLoadingSyncPending(false);
        CacheHelper::setLoadingSyncOffline(false);
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("cannot reset the synchronisation flags: ") + QString::fromUtf8(e.what()));
    }
    // Sales whose post a crash or a power cut interrupted go to the pending
    // queue, where the cashier sees them and can synchronise them.
    try {
        const std::shared_ptr<InvoiceQueueCache> queues = di().get<InvoiceQueueCache>();
        const bool interrupted = queues->inFlightCount() > 0;
        if (const int moved = queues->recoverInFlightInvoices())
            Log::warning(QStringLiteral("sales interrupted at the last run moved to the pending queue: %1").arg(moved));
        // Their ledger lines follow them. A ledger line is in flight only
        // while its journal entry is (they change in one transaction), so
        // with an empty journal the ledger is not searched.
        if (interrupted)
            di().get<SalesLedger>()->settleInFlight(SaleRoute::queuedPending);
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("cannot recover the sales in flight: ") + QString::fromUtf8(e.what()));
    }
    if (!galleryDir.isEmpty()) {
        registerAppFonts();
        registerGalleryShots();
        return Gallery::run(galleryDir, optionValue(args, QStringLiteral("--gallery-only")));
    }

    // The root window: the notification host around the navigator, which
    // shows the error page in place of a page that fails to build.
    MyApp root(language);
    // The first frame (the splash) draws no text: the fonts come after it.
    // Then the cached menu is decoded in the background, so that the first
    // home screen finds it ready.
    // The sales ledger forgets the sales older than it keeps, and learns
    // where each sale it keeps stands, after the first frame too: a year of
    // sales is read for it.
    root.afterFirstFrame(&root, [] {
        registerAppFonts();
        spawn(ProductCache::warmUp());
        try {
            di().get<SalesLedger>()->forgetOld(QDateTime::currentDateTimeUtc());
        } catch (const std::exception &e) {
            Log::error(QStringLiteral("the sales ledger cannot forget its oldest sales now: ") +
                       QString::fromUtf8(e.what()));
        }
    });
    root.start();
    FirstFrameProbe probe;
    if (qEnvironmentVariableIsSet("TOLVI_EXIT_AFTER_FIRST_FRAME"))
        app.installEventFilter(&probe);
    root.show();
    if (const QString file = optionValue(args, QStringLiteral("--screenshot")); !file.isEmpty())
        saveWhenLoginShows(&root, file);
    return QApplication::exec();
}
