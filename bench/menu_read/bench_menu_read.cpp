// SPDX-License-Identifier: Apache-2.0
// The first read of a cached menu (2,000 dishes by default), as the home
// screen's first load of a run makes it: CacheHelper::getCachedProducts, the
// store's two log lines per entry included, against the same reading through
// a JSON tree with the lines made on the calling thread (the peer). Median
// and worst of 11 rounds, with the log to a file and to the console (sent to
// /dev/null), to a file only, and off; and when the log has caught up.
//   bench_menu_read [dishes = 2000]

#include "core/helpers/cache_helper.h"
#include "core/shared/models/product_model.h"
#include "core/utils/logger.h"
#include "support/test_support.h"

#include "../support/demo_menu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvi;

namespace {

using bench::demoProduct;

struct Figures {
    double median = 0;
    double worst = 0;
    double written = 0; // median, until the log has caught up
};

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

template <typename Read> Figures measure(Read read) {
    std::vector<double> times, written;
    for (int round = 0; round < 11; ++round) {
        Log::flush();
        QElapsedTimer t;
        t.start();
        const std::vector<ProductModel> products = read();
        times.push_back(ms(t));
        Log::flush();
        written.push_back(ms(t));
        if (products.empty())
            std::abort();
    }
    std::sort(times.begin(), times.end());
    std::sort(written.begin(), written.end());
    return {times[times.size() / 2], times.back(), written[written.size() / 2]};
}

// The reading through a JSON tree: each entry parsed, its two lines written
// from this thread, then every record made.
std::vector<ProductModel> treeRead() {
    const QStringList texts = CacheHelper::prefs().list(CacheKeys::cachedProductListKey.str());
    std::vector<Json> entries;
    entries.reserve(size_t(texts.size()));
    for (const QString &text : texts) {
        Log::warning(lcStore(), QStringLiteral("Raw JSON String: ") + text);
        Json decoded = parseJson(text);
        if (!decoded.is_object())
            throw DecodeError("not an object");
        Log::warning(lcStore(), QStringLiteral("Decoded JSON: ") + dumpJson(decoded));
        entries.push_back(std::move(decoded));
    }
    std::vector<ProductModel> out;
    out.reserve(entries.size());
    for (const Json &entry : entries)
        out.push_back(ProductModel::fromJson(entry));
    return out;
}

enum class Logging { FileAndConsole, File, None };

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int dishes = argc > 1 ? std::max(100, atoi(argv[1])) : 2000;
    QTemporaryDir logDir;
    std::freopen("/dev/null", "w", stderr); // the console sink, when on, costs a write to a device
    test::StoreFixture store;
    for (int i = 0; i < dishes; ++i)
        store.prefs().append(CacheKeys::cachedProductListKey.str(),
                             dumpJson(ProductModel::fromJson(demoProduct(i)).toJson()));
    std::printf("first read of a cached menu of %d dishes (median and worst of 11 rounds)\n", dishes);
    const struct {
        Logging logging;
        const char *name;
    } modes[] = {{Logging::FileAndConsole, "log file + console"},
                 {Logging::File, "log file only"},
                 {Logging::None, "no log output"}};
    for (const auto &mode : modes) {
        Log::setConsoleEnabled(mode.logging == Logging::FileAndConsole);
        Log::setFilePath(mode.logging == Logging::None ? QString() : logDir.path() + QStringLiteral("/bench.log"));
        const Figures tree = measure(treeRead);
        const Figures direct = measure([] { return CacheHelper::getCachedProducts(); });
        std::printf("  %-20s tree reading:  median %7.1f ms, worst %7.1f ms (log written after %7.1f ms)\n", mode.name,
                    tree.median, tree.worst, tree.written);
        std::printf("  %-20s getCachedProducts: median %7.1f ms, worst %7.1f ms (log written after %7.1f ms);"
                    " ratio of medians %.2f\n",
                    "", direct.median, direct.worst, direct.written, direct.median / tree.median);
    }
    return 0;
}
