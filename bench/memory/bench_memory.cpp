// SPDX-License-Identifier: Apache-2.0
// The memory of the program signed in with a restaurant-sized menu, at the
// window's own size (1280 × 800), against a minimal Qt Widgets window of the
// same size. Each run:
//   - the sandbox serves the demo restaurant with its menu grown to the
//     number of dishes asked (their pictures are the demo's, reused);
//   - the cashier is signed in on a fresh data folder the way the login
//     screen does it: the sign-in and the point of sale kept in the
//     credential store and the preferences store;
//   - tolvi itself is started on that folder twice: the first start loads
//     the menu from the backend, the second finds it cached (a morning's
//     start). Each time, 3 s after the home screen first shows the dishes its
//     resident memory is read ("steady"); then it is stopped. Its peak is
//     its largest resident size, read while it runs and from the kernel's
//     account of the ended child.
// Prints the medians and worst peaks in MB, and the ratios to the bare
// window. It writes a sign-in to the credential store, so it runs itself
// through scripts/with-keyring.sh (a private keyring) when started outside.
//
//   bench_memory [runs = 5] [dishes = 2000]

#include "core/dependency_injection/backend_module.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/store/local_store.h"
#include "core/helpers/store/secure_store.h"
#include "core/shared/json/json.h"
#include "core/shared/models/login_model.h"
#include "core/shared/models/pos_data.h"
#include "core/utils/process_wide.h"
#include "features/auth/login/domain/usecases/get_pos_data_use_case.h"
#include "features/auth/login/domain/usecases/login_use_case.h"
#include "features/auth/login/login_module.h"
#include "features/auth/login/presentation/manager/sign_in_steps.h"
#include "support/await_task.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

using namespace tolvi;

namespace {

constexpr int kSettleMs = 3000;
constexpr int kLimitMs = 90000;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The demo restaurant with dishes added up to `dishes`, spread over its
// categories, each with a demo dish's picture and option groups.
QString writeMenuSeed(const QString &dir, int dishes) {
    const QString source = QStringLiteral(TOLVI_SOURCE "/sandbox/seed");
    std::ifstream in((source + QStringLiteral("/demo_restaurant.json")).toStdString());
    Json seed = Json::parse(in);
    Json &categories = seed["categories"];
    std::vector<Json> demo;
    for (const Json &category : categories)
        for (const Json &product : category["products"])
            demo.push_back(product);
    for (int i = int(demo.size()), n = 0; i < dishes; ++i, ++n) {
        const Json &like = demo[size_t(n) % demo.size()];
        Json dish = like;
        dish["id"] = 10000 + n;
        dish["name"] = like["name"].get<std::string>() + " " + std::to_string(n);
        categories[size_t(n) % categories.size()]["products"].push_back(dish);
    }
    const QString file = QDir(dir).filePath(QStringLiteral("menu.json"));
    std::ofstream(file.toStdString()) << seed.dump();
    if (!QFile::link(source + QStringLiteral("/images"), QDir(dir).filePath(QStringLiteral("images"))))
        throw std::runtime_error("cannot link the demo pictures");
    return file;
}

QCoro::Task<bool> signInSteps(LoginModel form) {
    co_await CacheHelper::setSecuredString(QString::fromLatin1(CacheKeys::email), form.username.value_or(QString()));
    const Result<LoginModel> signedIn = co_await di().get<LoginUseCase>()->call(form);
    if (signedIn.isLeft())
        throw std::runtime_error("sign-in refused: " + signedIn.leftValue().message.toStdString());
    const QString email =
        co_await SignInSteps::rememberSignIn(signedIn.rightValue(), form.username.value_or(QString()));
    const Result<PosData> pos = co_await di().get<GetPosDataUseCase>()->call(email);
    if (pos.isLeft())
        throw std::runtime_error("no point of sale: " + pos.leftValue().message.toStdString());
    co_await SignInSteps::keepPosData(pos.rightValue());
    co_return true;
}

// Signs the demo cashier in on the data folder `dataDir`, as the login
// screen does.
void signIn(const QString &dataDir) {
    LocalStore prefs(QDir(dataDir).filePath(QStringLiteral("tolvi.sqlite")));
    prefs.setDurableKeys(CacheHelper::durableKeys());
    KeychainSecureStore secure;
    ProcessWide<LocalStore>::Override prefsInPlace(&prefs);
    ProcessWide<SecureStore>::Override secureInPlace(&secure);
    LoginModel form;
    form.username = test::SandboxProcess::demoEmail();
    form.password = test::SandboxProcess::demoPassword();
    form.grantType = QStringLiteral("password");
    test::awaitTask(signInSteps(std::move(form)));
}

struct Memory {
    double peakMb = -1;
    double steadyMb = -1;
};

// A figure of /proc/<pid>/status in MB ("VmRSS:", the resident set now;
// "VmHWM:", its peak so far), or -1.
double statusMb(pid_t pid, const char *field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return -1;
}

// Starts `program` with its output read through a pipe. With `until`, waits
// for a line holding it, then kSettleMs more, reads the resident memory and
// stops the program; without, lets it end by itself. The peak is the
// larger of the running peak read while it runs and the kernel's account
// of the ended child.
Memory measure(const std::string &program, const std::vector<std::string> &env, const char *until) {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e)
        environment.emplace_back(*e);
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char *> envp;
    for (std::string &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    char *argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));

    Memory memory;
    const bool waits = until != nullptr;
    std::string tail; // the last output, to find `until` across reads and to report a failure
    QElapsedTimer clock;
    clock.start();
    qint64 seenAt = -1;
    qint64 sampledAt = -1000;
    char buffer[65536];
    for (;;) {
        if (until && seenAt >= 0 && clock.elapsed() - seenAt >= kSettleMs) {
            memory.steadyMb = statusMb(pid, "VmRSS:");
            kill(pid, SIGTERM);
            until = nullptr;
        }
        if (until && clock.elapsed() > kLimitMs) {
            std::fprintf(stderr, "%s did not show \"%s\" in time; its last output:\n%s\n", program.c_str(), until,
                         tail.c_str());
            kill(pid, SIGKILL);
            until = nullptr;
        }
        // The kernel's account at exit can miss a peak that was given back
        // before it; the running peak is read as it goes too.
        if (clock.elapsed() - sampledAt >= 20) {
            sampledAt = clock.elapsed();
            memory.peakMb = std::max(memory.peakMb, statusMb(pid, "VmHWM:"));
        }
        struct timeval wait = {0, 20000};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(out[0], &readable);
        if (select(out[0] + 1, &readable, nullptr, nullptr, &wait) <= 0)
            continue;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        tail.append(buffer, size_t(n));
        if (until && seenAt < 0 && tail.find(until) != std::string::npos)
            seenAt = clock.elapsed();
        if (tail.size() > 4096)
            tail.erase(0, tail.size() - 4096);
    }
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (waits && memory.steadyMb < 0)
        return {}; // stopped before it showed what was awaited
    memory.peakMb = std::max({memory.peakMb, memory.steadyMb, double(usage.ru_maxrss) / 1024.0});
    return memory;
}

void printRow(const char *what, const std::vector<double> &peaks, const std::vector<double> &steady, double bare) {
    std::printf("  %-36s peak median %6.1f MB, worst %6.1f MB, steady median %6.1f MB, peak %.2f x the bare window\n",
                what, median(peaks), worst(peaks), median(steady), median(peaks) / bare);
}

} // namespace

int main(int argc, char **argv) {
    // A private credential store: the benchmark signs in.
    if (!qEnvironmentVariableIsSet("TOLVI_BENCH_PRIVATE_KEYRING")) {
        setenv("TOLVI_BENCH_PRIVATE_KEYRING", "1", 1);
        std::vector<char *> args{const_cast<char *>("sh"), const_cast<char *>(TOLVI_SOURCE "/scripts/with-keyring.sh")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("sh", args.data());
        std::perror("bench_memory: cannot run scripts/with-keyring.sh");
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TOLVI_SANDBOX"))
        qputenv("TOLVI_SANDBOX", TOLVI_SANDBOX);
    if (!qEnvironmentVariableIsSet("TOLVI_SOURCE_DIR"))
        qputenv("TOLVI_SOURCE_DIR", TOLVI_SOURCE);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int dishes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

    QTemporaryDir work;
    const QString seed = writeMenuSeed(work.path(), dishes);
    test::SandboxProcess sandbox({QStringLiteral("--seed"), seed, QStringLiteral("--quiet")});
    if (!sandbox.isRunning()) {
        std::fprintf(stderr, "bench_memory: the sandbox did not start: %s\n", qPrintable(sandbox.errorString()));
        return 1;
    }
    test::pointProgramAt(sandbox.baseUrl());
    registerBackendAccess(di());
    registerLogin(di());

    std::vector<double> barePeaks, fetchedPeaks, fetchedSteady, cachedPeaks, cachedSteady;
    for (int run = 0; run <= runs; ++run) { // run 0 warms the disk cache and is dropped
        QTemporaryDir data;
        try {
            signIn(data.path());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "bench_memory: %s\n", e.what());
            return 1;
        }
        const std::vector<std::string> env{"TOLVI_DATA_DIR=" + data.path().toStdString(),
                                           "TOLVI_BACKEND_URL=" + sandbox.baseUrl().toString().toStdString()};
        const Memory bare = measure(TOLVI_MINIMAL, {}, nullptr);
        const Memory fetched = measure(TOLVI_APP, env, "getProductsSuccess");
        const Memory cached = measure(TOLVI_APP, env, "getProductsSuccess");
        if (fetched.peakMb < 0 || cached.peakMb < 0 || bare.peakMb < 0) {
            std::fprintf(stderr, "bench_memory: a run failed\n");
            return 1;
        }
        if (run == 0)
            continue;
        barePeaks.push_back(bare.peakMb);
        fetchedPeaks.push_back(fetched.peakMb);
        fetchedSteady.push_back(fetched.steadyMb);
        cachedPeaks.push_back(cached.peakMb);
        cachedSteady.push_back(cached.steadyMb);
    }
    const double bare = median(barePeaks);
    std::printf("Memory at 1280 x 800 with %d dishes, %d runs (resident set; peak from the kernel's account):\n",
                dishes, runs);
    std::printf("  %-36s peak median %6.1f MB, worst %6.1f MB\n", "minimal Qt Widgets window", bare, worst(barePeaks));
    printRow("tolvi, menu from the backend", fetchedPeaks, fetchedSteady, bare);
    printRow("tolvi, menu from the cache", cachedPeaks, cachedSteady, bare);
    return 0;
}
