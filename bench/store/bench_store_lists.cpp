// SPDX-License-Identifier: Apache-2.0
// Appending to a stored list and reading it back, at growing sizes.
// Prints the time per append at each size (linear growth keeps it flat),
// and the time to read the whole list.
//
//   bench_store_lists [max entries = 10000]

#include "core/helpers/store/local_store.h"
#include "core/utils/logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace tolvi;

namespace {
// The append figure is a mean over the whole run, while readMs is the total for one read of the
// complete list.
struct Run {
    double appendMsPerEntry;
    double readMs;
};

// Each count and durability gets its own database file, so no run appends to a list left by
// another. The count divides the append time, so it must be above zero; main passes at least 1000.
Run measure(const QString &dir, const QString &key, int count, bool durable) {
    LocalStore store(dir + QStringLiteral("/bench-%1-%2.sqlite").arg(count).arg(durable));
    if (durable)
        store.setDurableKeys({key});
    const QString entry = QStringLiteral("{\"ProductID\":%1,\"ProductName\":\"Chicken Shawarma - شاورما دجاج\","
                                         "\"SalePrice\":18.5,\"CategoryID\":3,\"FilePath\":null,\"Notes\":\"%2\"}");
    const QString padding(600, QLatin1Char('x'));
    QElapsedTimer t;
    t.start();
    // The clock also covers building each entry's text, a cost that is the same at every size and
    // so does not bend the growth.
    for (int i = 0; i < count; ++i)
        store.append(key, entry.arg(i).arg(padding));
    const double appendMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const QStringList all = store.list(key);
    const double readMs = double(t.nsecsElapsed()) / 1e6;
    // A short or long read is only reported on stderr; the figures are still returned and printed.
    if (all.size() != count)
        std::fprintf(stderr, "read %lld of %d entries\n", static_cast<long long>(all.size()), count);
    return {appendMs / count, readMs};
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    Log::setConsoleEnabled(false);
    const int max = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    std::printf("store lists: append one entry (~700 bytes) at a time, then read the whole list\n");
    std::printf("%-8s %-9s %14s %12s %12s\n", "entries", "sync", "append ms/ea", "read ms", "ratio/1000");
    for (bool durable : {false, true}) {
        double base = 0;
        for (int n : {1000, 2000, 5000, 10000}) {
            // The sizes ascend, so the first one over the limit ends the series: a limit of 3000
            // runs 1000 and 2000.
            if (n > max)
                break;
            const Run r = measure(dir.path(), QStringLiteral("list"), n, durable);
            // The first size run in each sync mode becomes that mode's base, so its ratio is 1.00.
            // If 1000 entries cost 0.02 ms each and 5000 cost 0.03 ms each, the latter prints
            // 1.50.
            if (base == 0)
                base = r.appendMsPerEntry;
            std::printf("%-8d %-9s %14.4f %12.2f %12.2f\n", n, durable ? "full" : "normal", r.appendMsPerEntry,
                        r.readMs, r.appendMsPerEntry / base);
        }
    }
    std::printf("(ratio/1000: cost per append relative to the 1000-entry run; ~1.0 means linear growth)\n");
    return 0;
}
