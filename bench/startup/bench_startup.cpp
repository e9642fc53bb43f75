// SPDX-License-Identifier: Apache-2.0
// Cold start to the first drawn frame: tolvi against a minimal Qt Widgets
// program that opens one window, and tolvi again on a data folder whose
// sales ledger holds a year of sales (100 a day). Each program is started
// anew for every run (the first run of each is dropped as a warm-up of the
// disk cache) and timed until it prints "first frame". Prints the medians,
// the worst runs and the ratios of the medians.
//
//   bench_startup [runs = 15]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double timeToFirstFrame(const QString &program, const QStringList &args, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(50);
        while (p.canReadLine())
            if (p.readLine().startsWith("first frame")) {
                const double ms = double(t.nsecsElapsed()) / 1e6;
                p.waitForFinished(5000);
                return ms;
            }
        if (t.elapsed() > 30000)
            break;
    }
    std::fprintf(stderr, "%s did not draw a frame: %s\n", qPrintable(program), p.readAllStandardError().constData());
    p.kill();
    p.waitForFinished();
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TOLVI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("TOLVI_DATA_DIR"), data.path());
    // No backend is needed to draw the first frame; point it nowhere.
    env.insert(QStringLiteral("TOLVI_BACKEND_URL"), QStringLiteral("http://127.0.0.1:9/"));

    QTemporaryDir yearData;
    QProcessEnvironment yearEnv = env;
    yearEnv.insert(QStringLiteral("TOLVI_DATA_DIR"), yearData.path());
    if (QProcess::execute(QStringLiteral(TOLVI_FILL_LEDGER), {yearData.path()}) != 0) {
        std::fprintf(stderr, "the year's ledger could not be written\n");
        return 1;
    }

    std::vector<double> tolvi, minimal, year;
    for (int i = 0; i <= runs; ++i) {
        const double a = timeToFirstFrame(QStringLiteral(TOLVI_MINIMAL), {}, env);
        const double b = timeToFirstFrame(QStringLiteral(TOLVI_APP), {}, env);
        const double c = timeToFirstFrame(QStringLiteral(TOLVI_APP), {}, yearEnv);
        if (a < 0 || b < 0 || c < 0)
            return 1;
        if (i == 0)
            continue; // warm-up
        minimal.push_back(a);
        tolvi.push_back(b);
        year.push_back(c);
    }
    const double m = median(minimal), t = median(tolvi), y = median(year);
    std::printf("start-up to first frame (median of %d runs, platform %s)\n", runs,
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))));
    std::printf("  minimal Qt Widgets window: %8.1f ms (worst %8.1f ms)\n", m,
                *std::max_element(minimal.begin(), minimal.end()));
    std::printf("  tolvi:                     %8.1f ms (worst %8.1f ms)\n", t,
                *std::max_element(tolvi.begin(), tolvi.end()));
    std::printf("  tolvi, a year's ledger:    %8.1f ms (worst %8.1f ms)\n", y,
                *std::max_element(year.begin(), year.end()));
    std::printf("  ratio tolvi / minimal:     %8.2f  (target: at most 1.2)\n", t / m);
    std::printf("  ratio with a year's ledger / minimal: %8.2f\n", y / m);
    return 0;
}
