// SPDX-License-Identifier: Apache-2.0
// The logs: one order for every kind of line, the state log's text made on
// the logging thread from the values handed over, the categories and their
// switches (configuration file and environment), nothing lost when the
// program ends, and the state lines of a real sign-in.
//
// This program also plays the child process of the end-of-program cases
// (TOLVI_LOG_CHILD set).

#include "core/dependency_injection/core_objects.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/service/api_client.h"
#include "core/service/connectivity.h"
#include "core/service/http_factory.h"
#include "core/state/cubit.h"
#include "core/utils/app_config.h"
#include "core/utils/logger.h"
#include "core/utils/route_logger.h"
#include "features/auth/login/data/repositories/login_repo_impl.h"
#include "features/auth/login/domain/usecases/get_pos_data_use_case.h"
#include "features/auth/login/domain/usecases/login_use_case.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "shell/demo_states.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace tolvi;

namespace {

// The environment of this test program switches tolvi.http off: it must win
// over the configuration file.
constexpr const char *kEnvironmentRules = "tolvi.http=false";

// A state whose text form can hold the logging thread up and tells on which
// thread it was made.
struct Gate {
    // Guards threads, which the thread making the text appends to and the test clears and reads.
    QMutex mutex;
    QList<QThread *> threads;
    // Starts with no permits, so a waiting fields() goes on only when the test releases one. A
    // release that comes before the wait is kept, and the wait then ends at once.
    QSemaphore open;
    // Set by the test before it emits the state, and cleared by the first fields() call that sees
    // it.
    std::atomic<bool> holding{false};
};
// A local static is built once, on first use, even when two threads arrive together, and both then
// share the same gate.
Gate &gate() {
    static Gate g;
    return g;
}

struct Watched {
    // Shown in the log as the state's name, with the text of fields() in the brackets:
    // DemoStates.watched(n: 7).
    static constexpr const char *kName = "watched";
    int n = 0;
    bool operator==(const Watched &) const = default;
    QString fields() const {
        {
            QMutexLocker lock(&gate().mutex);
            gate().threads << QThread::currentThread();
        }
        // exchange reads and clears the flag in one step, so only one call waits. The same state
        // is written again as the current state of the next change, and that second call must not
        // stop.
        if (gate().holding.exchange(false))
            gate().open.tryAcquire(1, 10000); // a safety limit only: the test opens the gate
        return QStringLiteral("n: %1").arg(n);
    }
};
using DemoStates = test::DemoStatesWith<Watched>;
using DemoCubit = test::DemoCubit<DemoStates>;

// The messages of a log file, without their time stamps.
QStringList fileLines(const QString &path) {
    // A file that cannot be opened gives an empty list, the same as an empty file, so callers
    // notice it only through the lines they expect.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The space after the milliseconds belongs to the pattern, so the rest begins with the level:
    // "2024-01-10T08:30:00.250 INFO one" becomes "INFO one".
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    QStringList lines;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        // The line end that closes the file leaves an empty last piece in the split, which is no
        // line.
        if (raw.isEmpty())
            continue;
        QString line = QString::fromUtf8(raw);
        const QRegularExpressionMatch m = stamp.match(line);
        // A line without a stamp is kept and marked, not dropped, so it breaks an exact comparison
        // and endOfProgramWritesEverything can search for the mark.
        lines << (m.hasMatch() ? line.mid(m.capturedLength()) : QStringLiteral("NO TIME STAMP: ") + line);
    }
    return lines;
}

// Log lines to a file of the test's own; the previous file and console come
// back afterwards.
class LogToFile {
public:
    // The old path is read before the body sets the new one; afterwards it could no longer be
    // asked for.
    LogToFile() : m_previous(Log::filePath()) {
        Log::setConsoleEnabled(false);
        Log::setFilePath(path());
    }
    // This body runs before m_dir is destroyed and deletes its folder, so the log has to leave
    // that folder here. The flush lets lines still waiting be written while the folder exists.
    ~LogToFile() {
        Log::setFilePath(m_previous);
        Log::setConsoleEnabled(true);
        Log::flush();
    }
    // Nothing in this class creates the logs folder; the logger has to make it when it opens the
    // file.
    QString path() const { return m_dir.filePath(QStringLiteral("logs/tolvi.log")); }
    QString dir() const { return m_dir.path(); }
    QStringList lines() const {
        // Lines are written on another thread, so reading without this flush could miss the latest
        // ones.
        Log::flush();
        return fileLines(path());
    }

private:
    // Declared before m_previous and already built when the constructor body calls path().
    QTemporaryDir m_dir;
    QString m_previous;
};

const QLoggingCategory &categoryNamed(const QString &name) {
    // Holds the functions that return the categories, not the categories themselves. at() throws
    // for a name that is not in the map, so a misspelt test row cannot fall back to some other
    // category.
    static const std::map<QString, const QLoggingCategory &(*)()> categories{
        {QStringLiteral("program"), lcProgram}, {QStringLiteral("developer"), lcDeveloper},
        {QStringLiteral("route"), lcRoute},     {QStringLiteral("state"), lcState},
        {QStringLiteral("http"), lcHttp},       {QStringLiteral("store"), lcStore}};
    return categories.at(name)();
}

// --- The child process: hands lines over, then ends in the given way.

constexpr int kChildChanges = 300;

// Runs in place of the tests when endOfProgramWritesEverything starts this program again. It emits
// 300 state changes, closes the cubit, logs one last line and then ends as the mode says; a mode
// other than "fatal" or "exit" returns normally.
int childMain(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Routes Qt's own messages into the log, which is how the qFatal text below reaches the file.
    Log::installQtMessageHandler();
    Log::setConsoleEnabled(false);
    Log::setFilePath(qEnvironmentVariable("TOLVI_LOG_FILE"));
    const QString mode = qEnvironmentVariable("TOLVI_LOG_CHILD");
    {
        // The cubit lives in a block of its own so that its onClose line comes before the last
        // line; the parent checks that order.
        DemoCubit cubit(QStringLiteral("ChildCubit"));
        // 200 names of 46 characters make over 9,000 characters a state, and a change shows two
        // states. With texts this long, lines can still be waiting to be written when the program
        // ends.
        std::vector<QString> names(200, QStringLiteral("a fairly long dish name - اسم طبق طويل نوعا ما"));
        for (int i = 0; i < kChildChanges; ++i) {
            // Each state differs from the one before it, so the expected count of 300 changes does
            // not depend on how a repeated equal state would be treated.
            names[0] = QString::number(i);
            cubit.emitState(DemoStates::Loaded{names});
        }
    }
    Log::info(QStringLiteral("child: last line"));
    if (mode == u"fatal")
        qFatal("child: stopped by a fatal error");
    // std::exit does not unwind the stack, so app is not destroyed here. Lines still waiting must
    // be written without relying on the destructors of local objects.
    if (mode == u"exit")
        std::exit(0);
    return 0;
}

} // namespace

class TestLogging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test and every data row, also after a failed check has left
    // the test early, so no row's rules reach the next one.
    void cleanup() { Log::setFilterRules(QString()); }

    // Program, developer, store, route and state lines, in the order they
    // were handed over, each to the file that was set at its moment.
    void linesKeepTheirOrderAcrossKinds() {
        LogToFile log;
        RouteLogger routes;
        {
            Log::info(QStringLiteral("one"));
            // Destroyed at the end of the block, after "four" was logged, which is why onClose is
            // the last line expected.
            DemoCubit cubit;
            Log::warning(lcStore(), QStringLiteral("two"));
            cubit.emitState(DemoStates::Loaded{{QStringLiteral("x"), QStringLiteral("y")}});
            // The route being opened comes first and the one it was opened from second.
            routes.didPush(RouteInfo{QStringLiteral("/cartView"), QStringLiteral("null")},
                           RouteInfo{QStringLiteral("/bottomNavBar"), QStringLiteral("null")});
            Log::dev(QStringLiteral("three"));
            cubit.emitState(DemoStates::Initial{});
            // There is no old route to name here, and the line then says "from unknown".
            routes.didReplace(RouteInfo{QStringLiteral("/bottomNavBar"), QStringLiteral("NavBarArgs(index: 0)")},
                              std::nullopt);
            Log::fatal(QStringLiteral("four"));
        }
        const QStringList expected{
            QStringLiteral("INFO one"),
            QStringLiteral("STATE onCreate -- DemoCubit"),
            QStringLiteral("WARNING two"),
            QStringLiteral("STATE onChange -- DemoCubit, Change { currentState: DemoStates.initial(), "
                           "nextState: DemoStates.loaded(names: [x, y]) }"),
            QStringLiteral("ROUTE Route pushed: /cartView, from: /bottomNavBar, args: null"),
            QStringLiteral("DEV three"),
            QStringLiteral("STATE onChange -- DemoCubit, Change { currentState: DemoStates.loaded(names: [x, y]), "
                           "nextState: DemoStates.initial() }"),
            QStringLiteral("ROUTE Route replaced: from unknown to /bottomNavBar, args: NavBarArgs(index: 0)"),
            QStringLiteral("FATAL four"),
            QStringLiteral("STATE onClose -- DemoCubit"),
        };
        // The whole list is compared, so a missing, extra or swapped line of any kind fails the
        // test.
        QCOMPARE(log.lines(), expected);

        // A new file takes the lines from its moment on.
        const QString second = QDir(log.dir()).filePath(QStringLiteral("second.log"));
        Log::info(QStringLiteral("before"));
        Log::setFilePath(second);
        Log::info(QStringLiteral("after"));
        // This reads the first file only, so "after" must not be in it. It also has to come before
        // the next check: lines() flushes the log, while fileLines() does not.
        QCOMPARE(log.lines().last(), QStringLiteral("INFO before"));
        QCOMPARE(fileLines(second), QStringList{QStringLiteral("INFO after")});
    }

    // The interface thread hands the states over and goes on: the text is
    // made on the logging thread, from the states as they were, even once
    // the holder has moved on and is gone.
    void stateTextIsMadeOnTheLoggingThread() {
        test::LogCapture log;
        {
            QMutexLocker lock(&gate().mutex);
            gate().threads.clear();
        }
        // Must be set before the state is emitted; otherwise its text could be made without
        // waiting, and nothing would show that the cubit moved on first.
        gate().holding = true;
        {
            DemoCubit cubit(QStringLiteral("WatchedCubit"));
            cubit.emitState(Watched{7}); // its text holds the logging thread until the gate opens
            cubit.emitState(DemoStates::Loaded{{QStringLiteral("later")}});
        } // closed and destroyed while its first change is still not written
        // The cubit is gone by now, so the texts still to be made can only come from the states
        // that were handed over.
        gate().open.release();
        const QStringList lines = log.lines().filter(QStringLiteral("WatchedCubit"));
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("STATE onCreate -- WatchedCubit"),
                            QStringLiteral("STATE onChange -- WatchedCubit, Change { currentState: "
                                           "DemoStates.initial(), nextState: DemoStates.watched(n: 7) }"),
                            QStringLiteral("STATE onChange -- WatchedCubit, Change { currentState: "
                                           "DemoStates.watched(n: 7), nextState: DemoStates.loaded(names: [later]) }"),
                            QStringLiteral("STATE onClose -- WatchedCubit")}));
        QMutexLocker lock(&gate().mutex);
        // Watched{7} is written twice, as the next state of the first change and as the current
        // state of the second, so two calls are recorded.
        QCOMPARE(gate().threads.size(), 2);
        for (QThread *thread : std::as_const(gate().threads))
            QVERIFY2(thread != QThread::currentThread(), "a state's text was made on the interface thread");
    }

    // Rules as the configuration file gives them; the environment of this
    // program says "tolvi.http=false", which wins.
    void categorySwitches_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("written");
        // The channel is kept in the table as a plain int and cast back to Log::Channel in the
        // test.
        const int state = int(Log::Channel::State), info = int(Log::Channel::Info);
        QTest::newRow("state on by default") << ""
                                             << "state" << state << true;
        QTest::newRow("state off") << "tolvi.state=false"
                                   << "state" << state << false;
        QTest::newRow("state off leaves the program log") << "tolvi.state=false"
                                                          << "program" << info << true;
        QTest::newRow("store off") << "tolvi.store=false"
                                   << "store" << info << false;
        QTest::newRow("store off leaves the program log") << "tolvi.store=false"
                                                          << "program" << info << true;
        QTest::newRow("developer off") << "tolvi.developer=false"
                                       << "developer" << int(Log::Channel::Dev) << false;
        QTest::newRow("route off") << "tolvi.route=false"
                                   << "route" << int(Log::Channel::Route) << false;
        // A rule that ends in a level switches off that level alone: the two rows after it find
        // warnings and fatal lines of the same category still written.
        QTest::newRow("program info off") << "tolvi.program.info=false"
                                          << "program" << info << false;
        QTest::newRow("program info off leaves warnings") << "tolvi.program.info=false"
                                                          << "program" << int(Log::Channel::Warning) << true;
        QTest::newRow("program info off leaves fatal lines") << "tolvi.program.info=false"
                                                             << "program" << int(Log::Channel::Fatal) << true;
        // The wildcard covers the program category too, and without a level in the rule even an
        // error is dropped.
        QTest::newRow("every category off") << "tolvi.*=false"
                                            << "program" << int(Log::Channel::Error) << false;
        // With no rule from the file, the environment alone decides. The next row sets the two
        // against each other.
        QTest::newRow("http off in the environment") << ""
                                                     << "http" << int(Log::Channel::Error) << false;
        QTest::newRow("the environment wins over the file") << "tolvi.http=true"
                                                            << "http" << info << false;
    }
    void categorySwitches() {
        QFETCH(QString, rules);
        QFETCH(QString, category);
        QFETCH(int, channel);
        QFETCH(bool, written);
        test::LogCapture log;
        Log::setFilterRules(rules);
        // The row's name is part of the text, so the search below looks for this row's line only.
        const QString marker = QStringLiteral("marker ") + QString::fromUtf8(QTest::currentDataTag());
        Log::write(Log::Channel(channel), categoryNamed(category), marker);
        // Works both ways: the line has to be there when the row says written, and must be absent
        // when it does not.
        QCOMPARE(log.contains(marker), written);
    }

    // The store's lines (CacheHelper) are in tolvi.store: switching it off
    // leaves the other categories alone.
    void storeLinesHaveTheirCategory_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("storeWritten");
        QTest::addColumn<bool>("developerWritten");
        QTest::newRow("store on") << "" << true << true;
        QTest::newRow("store off") << "tolvi.store=false" << false << true;
        // The store's lines carry the DEV mark as well, so this row shows that the switch goes by
        // category and not by the word in front of the line.
        QTest::newRow("developer off leaves the store") << "tolvi.developer=false" << true << false;
    }
    void storeLinesHaveTheirCategory() {
        QFETCH(QString, rules);
        QFETCH(bool, storeWritten);
        QFETCH(bool, developerWritten);
        test::StoreFixture store;
        test::LogCapture log;
        Log::setFilterRules(rules);
        CacheHelper::setData(QStringLiteral("someKey"), StoredValue(QStringLiteral("some value")));
        // Called for the line it logs as much as for its answer: the getData text is searched for
        // below.
        QVERIFY(CacheHelper::getData(QStringLiteral("someKey")).has_value());
        Log::dev(QStringLiteral("a developer line"));
        QCOMPARE(log.contains(QStringLiteral("DEV CacheHelper: setData with key: someKey & value: some value")),
                 storeWritten);
        QCOMPARE(log.contains(QStringLiteral("DEV CacheHelper: getData with key: someKey")), storeWritten);
        QCOMPARE(log.contains(QStringLiteral("DEV a developer line")), developerWritten);
    }

    // The state observer asks for the text only when its category is on.
    void switchedOffStateLogMakesNoText() {
        test::LogCapture log;
        {
            QMutexLocker lock(&gate().mutex);
            gate().threads.clear();
        }
        // The rule is set before the cubit exists, so its onCreate line is covered too.
        Log::setFilterRules(QStringLiteral("tolvi.state=false"));
        {
            DemoCubit cubit(QStringLiteral("QuietCubit"));
            cubit.emitState(Watched{1});
        }
        QVERIFY(!log.contains(QStringLiteral("QuietCubit")));
        QMutexLocker lock(&gate().mutex);
        // fields() records its thread on every call, so an empty list means the text was not made
        // on any thread.
        QVERIFY(gate().threads.isEmpty());
    }

    // The [logging] section of tolvi.conf, read by AppConfig::load and put
    // in force with the configuration (putCoreObjectsInPlace).
    void configurationFileSection_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("stateWritten");
        QTest::newRow("none") << ""
                              << "" << true;
        QTest::newRow("state off") << "state=false"
                                   << "tolvi.state=false" << false;
        // Keys are read without regard to case, and off, no and on become false, false and true.
        // The expected rules stand in alphabetical order because the test sorts what it gets.
        QTest::newRow("words and capitals") << "State=off\nstore=no\nroute=on"
                                            << "tolvi.route=true\ntolvi.state=false\ntolvi.store=false" << false;
        // Neither key leaves a rule behind, so the state log keeps its default and is written.
        QTest::newRow("unknown key and unclear value left out") << "colour=false\nstate=maybe"
                                                                << "" << true;
    }
    void configurationFileSection() {
        QFETCH(QString, section);
        QFETCH(QString, rules);
        QFETCH(bool, stateWritten);
        const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(!configDir.isEmpty());
        QDir().mkpath(configDir + QStringLiteral("/tolvi"));
        QFile conf(configDir + QStringLiteral("/tolvi/tolvi.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write("[backend]\nbaseUrl=http://127.0.0.1:9/\n\n");
        if (!section.isEmpty())
            conf.write("[logging]\n" + section.toUtf8() + "\n");
        conf.close();

        // Kept so that the configuration in force before the test can be put back below.
        const AppConfig previous = AppConfig::current();
        const AppConfig config = AppConfig::load({});
        // The values are already in config. A file left here would be read by a later
        // AppConfig::load.
        conf.remove();
        // Sorting makes the order in which the rules were built irrelevant. Skipping empty parts
        // lets an empty text come out as "" again, as the rows without rules expect.
        QStringList sorted = config.logRules.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        sorted.sort();
        QCOMPARE(sorted.join(QLatin1Char('\n')), rules);

        test::LogCapture log;
        putCoreObjectsInPlace(config);
        { DemoCubit cubit(QStringLiteral("ConfiguredCubit")); }
        // Restored before the check, because a failing QCOMPARE leaves the function at once and
        // would skip anything after it.
        putCoreObjectsInPlace(previous);
        QCOMPARE(log.contains(QStringLiteral("onCreate -- ConfiguredCubit")), stateWritten);
    }

    // Every line handed over reaches the file, whether the program returns
    // from main, calls exit, or stops on qFatal.
    void endOfProgramWritesEverything_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("last");
        QTest::newRow("return from main") << "return"
                                          << "INFO child: last line";
        QTest::newRow("exit") << "exit"
                              << "INFO child: last line";
        // qFatal arrives through the Qt message handler and is written as ERROR, unlike
        // Log::fatal, whose lines begin with FATAL.
        QTest::newRow("fatal") << "fatal"
                               << "ERROR child: stopped by a fatal error";
    }
    void endOfProgramWritesEverything() {
        QFETCH(QString, mode);
        QFETCH(QString, last);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("logs/tolvi.log"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVI_LOG_CHILD"), mode);
        env.insert(QStringLiteral("TOLVI_LOG_FILE"), file);
        // main has put this program's own rules into the variable, and the child would inherit
        // them.
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        child.setProcessEnvironment(env);
        // Starts this same program without arguments; main finds TOLVI_LOG_CHILD set and runs
        // childMain instead of the tests.
        child.start(QCoreApplication::applicationFilePath(), {});
        // Only the end itself is waited for, up to 60 seconds. The exit status is not checked,
        // since the fatal mode does not end normally.
        QVERIFY(child.waitForFinished(60000));
        const QStringList lines = fileLines(file);
        QCOMPARE(lines.filter(QStringLiteral("onChange -- ChildCubit")).size(), kChildChanges);
        // The next line reaches back up to three lines from the end, so a shorter list would give
        // at() a negative index.
        QVERIFY(lines.size() >= 3);
        // onCreate, 300 changes, onClose and the last line make 303 lines, so onClose is at 303 -
        // 2 = 301. The fatal line makes them 304, and 304 - 3 is 301 again.
        QCOMPARE(lines.at(lines.size() - (mode == u"fatal" ? 3 : 2)), QStringLiteral("STATE onClose -- ChildCubit"));
        QCOMPARE(lines.last(), last);
        QVERIFY2(lines.filter(QStringLiteral("NO TIME STAMP")).isEmpty(), qPrintable(lines.join('\n').left(2000)));
    }

    // A real sign-in against the sandbox: the state lines are made on the
    // logging thread from the answer, without the password or the token;
    // with the state log off there are none.
    void signInStateLines_data() {
        QTest::addColumn<QString>("rules");
        QTest::newRow("state log on") << "";
        QTest::newRow("state log off") << "tolvi.state=false";
    }
    void signInStateLines() {
        QFETCH(QString, rules);
        test::SandboxProcess sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // A fixed answer, so the sign-in does not depend on what the machine reports about its
        // network; nullopt takes it away again below.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::wifi});
        // A copy: the address and the 20 second timeout set here reach only the client built from
        // it, not the configuration in force.
        AppConfig config = AppConfig::current();
        config.backendBaseUrl = sandbox.baseUrl();
        config.httpTimeoutMs = 20000;
        auto api = std::make_shared<ApiClient>(HttpFactory::buildClient(config), sandbox.baseUrl());
        auto repo = std::make_shared<LoginRepoImpl>(api);
        Log::setFilterRules(rules);
        test::LogCapture log;
        QString token;
        {
            LoginCubit cubit(std::make_shared<LoginUseCase>(repo), std::make_shared<GetPosDataUseCase>(repo));
            LoginModel form;
            form.username = test::SandboxProcess::demoEmail();
            form.password = test::SandboxProcess::demoPassword();
            form.grantType = QStringLiteral("password");
            QCoro::waitFor(cubit.login(form));
            QVERIFY2(cubit.is<LoginStates::Success>(), qPrintable(cubit.stateText()));
            // Relies on the check above, since the pointer from as is used without a test of its
            // own. The token is copied out because the cubit is gone after this block.
            token = cubit.as<LoginStates::Success>()->loginData.accessToken.value_or(QString());
        }
        Connectivity::instance().setOverride(std::nullopt);
        // Every text contains the empty one, so with an empty token the last check would fail
        // without telling why.
        QVERIFY(!token.isEmpty());
        const QString all = log.all();
        if (rules.isEmpty()) {
            // The text stops at the opening of LoginModel because the fields after it come from
            // the backend's answer; those that matter are checked one by one below.
            const QString change = QStringLiteral("STATE onChange -- LoginCubit, Change { currentState: "
                                                  "LoginStates.loading(), nextState: LoginStates.success(loginData: "
                                                  "LoginModel(");
            const QStringList lines = log.lines().filter(change);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(QStringLiteral("userName: ") + test::SandboxProcess::demoEmail()),
                     qPrintable(lines[0]));
            // The field itself stays visible with its value replaced, so a reader of the log can
            // still tell that a token was received.
            QVERIFY2(lines[0].contains(QStringLiteral("accessToken: <hidden>")), qPrintable(lines[0]));
            QVERIFY(all.contains(QStringLiteral("STATE onClose -- LoginCubit")));
        } else {
            QVERIFY(!all.contains(QStringLiteral("LoginCubit")));
        }
        // These two checks hold for both rows and search all captured lines, not only those of the
        // state log.
        QVERIFY(!all.contains(test::SandboxProcess::demoPassword()));
        QVERIFY(!all.contains(token));
    }
};

// Written by hand because the child has to branch off before any test is set up. childMain builds
// a QCoreApplication of its own, and only one may exist at a time.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsSet("TOLVI_LOG_CHILD"))
        return childMain(argc, argv);
    // Has to come before the QCoreApplication, since Qt reads this variable when it sets up its
    // logging rules. It replaces a value set by the caller, so the rows about the environment find
    // the rule they expect.
    qputenv("QT_LOGGING_RULES", kEnvironmentRules);
    QCoreApplication app(argc, argv);
    TestLogging test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_logging.moc"
