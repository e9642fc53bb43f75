// SPDX-License-Identifier: Apache-2.0
// The process-wide objects: the composition root puts every one in place
// (the root window puts itself), and a program that reaches one nobody put
// there stops at once, naming its type, even where an error handler would
// otherwise swallow the failure (here: inside an event the guarded
// application dispatches).

#include "app/configure_dependencies.h"
#include "app/guarded_application.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/network_image_loader.h"
#include "core/printing/ui/print_service.h"
#include "core/service/connectivity.h"
#include "core/service/http_factory.h"
#include "core/service/session_expiry.h"
#include "core/state/state_observer.h"
#include "core/utils/app_config.h"
#include "core/utils/app_locale.h"
#include "core/utils/dimensions.h"
#include "core/utils/process_wide.h"
#include "core/utils/screen_timers.h"
#include "features/main/more/domain/web_pages.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tolvi;

namespace {

// One process-wide object: its type's name, how to take it away, how the
// program reaches it, and whether putProcessObjectsInPlace puts it in place
// (the root window puts itself there when it is made).
struct Reachable {
    const char *type;
    std::function<void()> takeAway;
    std::function<const void *()> reach;
    bool byTheRoot = true;
};

template <typename T>
Reachable reachable(const char *type, std::function<const void *()> reach, bool byTheRoot = true) {
    return {type, [] { ProcessWide<T>::set(nullptr); }, std::move(reach), byTheRoot};
}

const std::vector<Reachable> &everyObject() {
    static const std::vector<Reachable> objects{
        reachable<Registry>("tolvi::Registry", [] { return static_cast<const void *>(&di()); }),
        reachable<StateObserver>("tolvi::StateObserver",
                                 [] { return static_cast<const void *>(StateObserver::instance()); }),
        reachable<ScreenTimers>("tolvi::ScreenTimers",
                                [] { return static_cast<const void *>(&ScreenTimers::current()); }),
        reachable<NetworkImageLoader>("tolvi::NetworkImageLoader",
                                      [] { return static_cast<const void *>(&NetworkImageLoader::instance()); }),
        reachable<PrintService>("tolvi::PrintService",
                                [] { return static_cast<const void *>(&PrintService::current()); }),
        reachable<UrlLauncher>("tolvi::UrlLauncher", [] { return static_cast<const void *>(&UrlLauncher::current()); }),
        reachable<Connectivity>("tolvi::Connectivity",
                                [] { return static_cast<const void *>(&Connectivity::instance()); }),
        reachable<Dimensions>("tolvi::Dimensions", [] { return static_cast<const void *>(&Dimensions::instance()); }),
        reachable<SessionExpiry>("tolvi::SessionExpiry",
                                 [] { return static_cast<const void *>(&ProcessWide<SessionExpiry>::require()); }),
        reachable<AppConfig>("tolvi::AppConfig", [] { return static_cast<const void *>(&AppConfig::current()); }),
        reachable<AppLocale>("tolvi::AppLocale",
                             [] {
                                 AppLocale::isRightToLeft();
                                 return static_cast<const void *>(&AppLocale::instance());
                             }),
        reachable<HttpClient>("tolvi::HttpClient",
                              [] { return static_cast<const void *>(HttpFactory::getClient().get()); }),
        reachable<MyApp>(
            "tolvi::MyApp", [] { return static_cast<const void *>(&MyApp::instance()); }, false),
    };
    return objects;
}

const Reachable *find(const QString &type) {
    for (const Reachable &object : everyObject())
        if (type == QLatin1String(object.type))
            return &object;
    return nullptr;
}

// The child: takes `type` away and reaches it from an event of the guarded
// application, which would log and swallow an exception. Status 0 means the
// program went on, which is the fault this test looks for.
int reachMissing(int argc, char **argv) {
    GuardedApplication app(argc, argv);
    putProcessObjectsInPlace(AppConfig::builtIn());
    const Reachable *object = find(QString::fromLatin1(argv[2]));
    if (!object)
        return 3;
    object->takeAway();
    QTimer::singleShot(0, &app, [object] { object->reach(); });
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

void addEveryObject(bool onlyTheRoots = false) {
    QTest::addColumn<QString>("type");
    for (const Reachable &object : everyObject())
        if (object.byTheRoot || !onlyTheRoots)
            QTest::newRow(object.type) << QString::fromLatin1(object.type);
}

} // namespace

class TestProcessObjects : public QObject {
    Q_OBJECT
private slots:
    // The program's root puts every one of them in place.
    void theRootPutsEachInPlace_data() { addEveryObject(true); }
    void theRootPutsEachInPlace() {
        QFETCH(QString, type);
        const Reachable *object = find(type);
        QVERIFY(object);
        object->takeAway();
        putProcessObjectsInPlace(AppConfig::builtIn());
        QVERIFY(object->reach() != nullptr);
    }

    // The root window is the process's while it lives, and only then.
    void theRootWindowPutsItselfInPlace() {
        QCOMPARE(ProcessWide<MyApp>::get(), nullptr);
        {
            MyApp root(Language::English);
            QCOMPARE(&MyApp::instance(), &root);
        }
        QCOMPARE(ProcessWide<MyApp>::get(), nullptr);
    }

    // Nothing in place: the program stops with a message naming the type.
    void aMissingOneStopsTheProgram_data() { addEveryObject(); }
    void aMissingOneStopsTheProgram() {
        QFETCH(QString, type);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--reach-missing"), type});
        QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(err.contains(QStringLiteral("no process-wide object set for ") + type), qPrintable(err));
    }
};

int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], "--reach-missing") == 0)
        return reachMissing(argc, argv);
    QApplication app(argc, argv);
    TestProcessObjects test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_process_objects.moc"
