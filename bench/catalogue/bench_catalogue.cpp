// SPDX-License-Identifier: Apache-2.0
// Prints how long the catalogue takes with a menu of thousands of dishes:
//   1. caching an answer of 1,000 and 2,000 products (per-append cost, and
//      the ratio that shows whether it grows linearly), with and without the
//      store's log lines;
//   2. the home screen from the cache to the first drawn grid (2,000
//      products);
//   3. a search over 2,000 shown products;
//   4. scrolling through the whole grid (frame times, cards painted, widgets).
// Run: QT_QPA_PLATFORM=offscreen bench_catalogue [dishes=2000] [first-home]
// ("first-home": only the first home screen of a run, 30 times with the log to
// file and console, for a profiler)

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/cache_helper.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/state/state_observer.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"
#include "features/main/home/home_module.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"
#include "features/main/home/presentation/pages/home_view.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/product_grid_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/data/datasources/product_cache.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/product_module.h"
#include "support/test_support.h"

#include "../support/demo_menu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace tolvi;

namespace {

using bench::demoProduct;

// The vector is taken by value, so sorting leaves the caller's order alone. With an even count the
// upper of the two middle values is returned: for 6 runs that is index 3, the fourth smallest. An
// empty vector gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Nanoseconds divided by 1e6 keep the fraction of a millisecond that QElapsedTimer::elapsed()
// would drop. Reading does not stop or restart the timer, so two readings in a row are both
// counted from the same start.
double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The order of the values matters: the search section of main casts the numbers 0 to 2 to this
// type.
enum class Logging { FileAndConsole, File, None };
const char *loggingName(Logging l) {
    switch (l) {
    case Logging::FileAndConsole: return "log file + console";
    case Logging::File: return "log file only";
    case Logging::None: return "no log output";
    }
    return "";
}

// Where log lines go for a measurement; the console goes to /dev/null.
void setLogging(Logging l, const QString &dir) {
    // The two sinks are set independently: the console is on for one value only, while an empty
    // path stands for no file. Both logging variants with a file use the same bench.log.
    Log::setConsoleEnabled(l == Logging::FileAndConsole);
    Log::setFilePath(l == Logging::None ? QString() : dir + QStringLiteral("/bench.log"));
}

// The best of three runs, each into a fresh store.
template <typename Fill> double bestOfThree(Fill fill) {
    // The starting value lies far above any real run, so the first run replaces it.
    double best = 1e12;
    for (int run = 0; run < 3; ++run) {
        // The fixture is built before the timer starts and destroyed after the time is read, so
        // neither its setup nor its removal counts.
        test::StoreFixture store;
        QElapsedTimer t;
        t.start();
        fill(store);
        // The time is read before the flush, so log lines still waiting to be written are not
        // charged to the run.
        best = std::min(best, ms(t));
        Log::flush(); // the next run starts with the log written
    }
    return best;
}

// Times the helper's whole path for the first `count` models. The index is not checked, so `count`
// must not exceed the size of `models`.
double cacheAppend(const std::vector<ProductModel> &models, int count) {
    return bestOfThree([&](test::StoreFixture &) {
        for (int i = 0; i < count; ++i)
            CacheHelper::cacheProducts(models[size_t(i)]);
    });
}

// Appends texts that were encoded beforehand, so the time holds the store's work without turning
// records into JSON. Set against cacheAppend with logging off, it shows what the helper adds.
// `count` must not exceed the size of `texts`.
double storeAppendOnly(const std::vector<QString> &texts, int count) {
    return bestOfThree([&](test::StoreFixture &store) {
        for (int i = 0; i < count; ++i)
            store.prefs().append(CacheKeys::cachedProductListKey.str(), texts[size_t(i)]);
    });
}

// A state observer that writes nothing: what the screens cost without the
// state log.
class SilentObserver final : public StateObserver {
public:
    void onCreate(const QString &) override {}
    void onChange(const QString &, StateText, StateText) override {}
    void onEvent(const QString &, const QString &) override {}
    void onError(const QString &, const QString &) override {}
    void onClose(const QString &) override {}
};

// The lookup needs both the type and the object name to match, and gives null when there is no
// such child.
ProductGridView *gridOf(HomeView *home) {
    return home->findChild<ProductGridView *>(QStringLiteral("productGrid"));
}

// A home screen of 360 x 800, once its grid has drawn its first cards.
HomeView *shownHome() {
    // The cubits come from the container and the cart from its process-wide place, so main must
    // have registered the modules and put a cart in place before the first call. The view has no
    // parent: the caller deletes it.
    auto *home = new HomeView(di().create<CategoryCubit>(), di().create<ProductCubit>(), *di().get<MenuCubit>(),
                              ProcessWide<CartCubit>::require());
    home->resize(360, 800);
    home->show();
    ProductGridView *grid = gridOf(home);
    // No event loop is running here, so events are pumped by hand until the grid has counted a
    // painted card. The cache must therefore hold products before a home screen is opened.
    while (!grid || grid->paintedCards() == 0)
        QCoreApplication::processEvents();
    return home;
}

// One home screen from the cache to its first drawn grid, in ms. The log is
// written on its own thread; `written` is when it has caught up.
struct GridTimes {
    double shown = 0;
    double written = 0;
};
// Opens one home screen, takes both times from a single timer and removes the screen again, so
// that each call starts without an earlier screen alive.
GridTimes firstGridTimes() {
    QElapsedTimer t;
    t.start();
    HomeView *home = shownHome();
    GridTimes times;
    times.shown = ms(t);
    Log::flush();
    // The timer was not restarted, so this includes the time to the first grid: 40 ms shown and 55
    // ms written would mean that the log needed 15 ms more.
    times.written = ms(t);
    // Deleting the screen, handling the events this leaves behind and writing their log lines all
    // happen after the last reading. Without them the next run would pay for this one's leftovers.
    delete home;
    QCoreApplication::processEvents();
    Log::flush();
    return times;
}
double firstGrid() {
    return firstGridTimes().shown;
}

} // namespace

// The dishes are built once and used by all sections. The store, the registrations and the cart
// set up for section 2 stay in place for sections 3 and 4, so those sections cannot be moved above
// it.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Fewer than 100 dishes are raised to 100, and so is text that is not a number, for which atoi
    // gives 0. This also keeps `half` and the divisions by it away from zero.
    const int dishes = argc > 1 ? std::max(100, atoi(argv[1])) : 2000;
    QTemporaryDir logDir;
    std::freopen("/dev/null", "w", stderr); // the console sink, when on, costs a write to a device
    std::vector<ProductModel> models;
    std::vector<QString> texts;
    size_t bytes = 0;
    // The two vectors run in step: entry i of both is the same dish. Size is counted in UTF-8
    // bytes, because QString::size() counts UTF-16 units and would give a different figure for
    // Arabic text.
    for (int i = 0; i < dishes; ++i) {
        models.push_back(ProductModel::fromJson(demoProduct(i)));
        texts.push_back(dumpJson(models.back().toJson()));
        bytes += size_t(texts.back().toUtf8().size());
    }
    std::printf("catalogue bench: %d dishes, %.1f KB of JSON per dish on average\n\n", dishes,
                double(bytes) / dishes / 1024.0);

    // The mode is read from the second argument only, so the number of dishes has to be given
    // before it, as in "2000 first-home".
    const bool firstHomeOnly = argc > 2 && std::strcmp(argv[2], "first-home") == 0;
    // 1. Caching an answer.
    if (!firstHomeOnly) {
        std::printf("1. caching an answer (CacheHelper::cacheProducts, one append per product)\n");
        const int half = dishes / 2;
        for (Logging l : {Logging::FileAndConsole, Logging::File, Logging::None}) {
            setLogging(l, logDir.path());
            // Half the dishes, then all of them: the ratio of the two times shows the growth. With
            // 2000 dishes, 10 ms for 1000 and 20 ms for 2000 give 10 us each and a ratio of 2.00,
            // which is linear; a cost growing with the square would come near 4.
            const double small = cacheAppend(models, half);
            const double full = cacheAppend(models, dishes);
            std::printf("   %-20s %5d: %8.1f ms (%6.1f us each)   %5d: %8.1f ms (%6.1f us each)   ratio %.2f\n",
                        loggingName(l), half, small, small * 1000 / half, dishes, full, full * 1000 / dishes,
                        full / small);
        }
        // Logging is off here, so this row compares directly with the "no log output" row above
        // it.
        setLogging(Logging::None, logDir.path());
        {
            const double small = storeAppendOnly(texts, half);
            const double full = storeAppendOnly(texts, dishes);
            std::printf("   %-20s %5d: %8.1f ms (%6.1f us each)   %5d: %8.1f ms (%6.1f us each)   ratio %.2f\n",
                        "store append alone", half, small, small * 1000 / half, dishes, full, full * 1000 / dishes,
                        full / small);
        }
    }

    // 2. Cache to first grid.
    std::printf("\n2. home screen, cache (%d products) to the first drawn grid, 360 x 800\n", dishes);
    // This store lives until the end of main, unlike those of section 1, which last one run each.
    test::StoreFixture store;
    for (const ProductModel &m : models)
        CacheHelper::cacheProducts(m);
    for (int c = 1; c <= 8; ++c)
        CacheHelper::cachedCategories(CategoryModel(
            CategoryEntity{.categoryId = Number(c), .categoryName = QStringLiteral("Category %1").arg(c)}));
    // A menu loaded just now: no refresh in the background during the runs.
    CacheHelper::setMenuLoadedAt(QDateTime::currentDateTimeUtc());
    registerBackendAccess(di());
    registerProduct(di());
    registerHome(di());
    // The same size as the one shownHome gives the window, so that layout by screen size and the
    // real widget agree.
    Dimensions::instance().setScreenSize(QSizeF(360, 800));
    CartCubit cart;
    // Held in an optional so that the override can be ended at a chosen moment, before the
    // container is reset and while `cart` still exists.
    std::optional<ProcessWide<CartCubit>::Override> cartInPlace(&cart);
    if (firstHomeOnly) {
        setLogging(Logging::FileAndConsole, logDir.path());
        std::vector<double> cold;
        for (int run = 0; run < 30; ++run) {
            // Forgetting before each run makes all 30 count as the first of a run; otherwise only
            // the first would have to decode the store.
            ProductCache::forget();
            cold.push_back(firstGrid());
        }
        std::printf("   first home screen of a run, log file + console: median %7.1f ms (worst %7.1f)\n", median(cold),
                    *std::max_element(cold.begin(), cold.end()));
        // This early way out takes things down in the same order as the end of main.
        cartInPlace.reset();
        di().reset();
        return 0;
    }
    for (Logging l : {Logging::FileAndConsole, Logging::File, Logging::None}) {
        setLogging(l, logDir.path());
        std::vector<double> cold, warm, written;
        for (int run = 0; run < 3; ++run) {
            ProductCache::forget();
            cold.push_back(firstGrid());
        }
        // Nothing is forgotten here. The last cold run has already filled the product cache, so
        // even the first of these five is a later screen.
        for (int run = 0; run < 5; ++run) {
            const GridTimes times = firstGridTimes();
            warm.push_back(times.shown);
            written.push_back(times.written);
        }
        std::printf("   %-20s first home screen of a run (decodes the store): median %7.1f ms (worst %7.1f);"
                    " every later one: median %6.1f ms (min %6.1f); its log written after %6.1f ms\n",
                    loggingName(l), median(cold), *std::max_element(cold.begin(), cold.end()), median(warm),
                    *std::min_element(warm.begin(), warm.end()), median(written));
    }
    {
        // File logging matches the "log file only" row above, so the difference between the two
        // medians is what the state log costs.
        setLogging(Logging::File, logDir.path());
        SilentObserver silent;
        // Declared after `silent`, so the override is gone before the observer it points to is
        // destroyed.
        std::optional<ProcessWide<StateObserver>::Override> silentInPlace(&silent);
        std::vector<double> warm;
        for (int run = 0; run < 5; ++run)
            warm.push_back(firstGrid());
        silentInPlace.reset();
        std::printf("   %-20s every later one without the state log: median %6.1f ms\n", "log file only", median(warm));
    }
    // Where the first read goes: the raw texts, decoding them, the store's
    // own log lines.
    setLogging(Logging::File, logDir.path());
    {
        // Each timer restart begins a new part, so the three figures stand side by side and do not
        // include one another.
        std::vector<double> raw, decode, helper;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            const QStringList texts = CacheHelper::prefs().list(CacheKeys::cachedProductListKey.str());
            raw.push_back(ms(t));
            t.restart();
            std::vector<ProductEntity> entities;
            for (const QString &text : texts)
                entities.push_back(ProductModel::fromJson(parseJson(text)).toEntity());
            decode.push_back(ms(t));
            t.restart();
            const auto models = CacheHelper::getCachedProducts();
            helper.push_back(ms(t));
        }
        const QStringList texts = CacheHelper::prefs().list(CacheKeys::cachedProductListKey.str());
        // The decoding is done once more in three separate passes over the whole list, to price
        // each step by itself. These are single readings, not medians, so their sum need not equal
        // the decoding time printed before them.
        QElapsedTimer t;
        t.start();
        std::vector<Json> parsed;
        for (const QString &text : texts)
            parsed.push_back(parseJson(text));
        const double parse = ms(t);
        t.restart();
        std::vector<ProductModel> models;
        for (const Json &j : parsed)
            models.push_back(ProductModel::fromJson(j));
        const double fromJson = ms(t);
        t.restart();
        std::vector<ProductEntity> entities;
        for (const ProductModel &m : models)
            entities.push_back(m.toEntity());
        const double toEntity = ms(t);
        std::printf("   the first read of %d cached products: reading the texts %.1f ms, decoding them %.1f ms"
                    " (JSON parse %.1f, records %.1f, to entities %.1f);"
                    " CacheHelper::getCachedProducts with its two log lines per entry %.1f ms\n",
                    dishes, median(raw), median(decode), parse, fromJson, toEntity, median(helper));
    }

    // 3. Search.
    std::printf("\n3. search over %d shown products (\"Chicken\": %s)\n", dishes, "case-sensitive substring");
    // Variants 0 to 2 are the Logging values in their order; variant 3 is the log file again, but
    // with the state log silenced.
    for (int variant = 0; variant < 4; ++variant) {
        const Logging l = variant == 3 ? Logging::File : Logging(variant);
        setLogging(l, logDir.path());
        SilentObserver silent;
        std::optional<ProcessWide<StateObserver>::Override> silentInPlace;
        // The observer is replaced before the home screen is built, so the states of its creation
        // go to the silent one too.
        if (variant == 3)
            silentInPlace.emplace(&silent);
        HomeView *home = shownHome();
        ProductGridView *grid = gridOf(home);
        Log::flush();
        std::vector<double> alone, drawn;
        const QString texts2[] = {QStringLiteral("Chicken"), QStringLiteral("دجاج"), QStringLiteral("Kunafa 1")};
        // Six runs over three texts: `run % 3` searches for each text twice.
        for (int run = 0; run < 6; ++run) {
            // Setting the text comes before the timer starts, so only the search itself is
            // measured.
            home->productCubit()->setSearchController(texts2[run % 3]);
            QElapsedTimer t;
            t.start();
            home->productCubit()->searchHome();
            alone.push_back(ms(t));
            // repaint() draws at once, where update() would only queue a paint. The timer runs on,
            // so the second figure includes the first: 3 ms and then 8 ms mean 5 ms of drawing.
            grid->repaint();
            drawn.push_back(ms(t));
            Log::flush(); // outside the measurement: the next search starts with the log written
        }
        std::vector<double> filter;
        for (int run = 0; run < 6; ++run) {
            QElapsedTimer t;
            t.start();
            const ProductList hits = ProductCubit::filterByName(home->productCubit()->shownProducts(), texts2[run % 3]);
            filter.push_back(ms(t));
            // Keeps the compiler from warning about a result that is only produced to be timed.
            // The list is destroyed after the time was read.
            Q_UNUSED(hits)
        }
        std::printf("   %-20s%s search (filter + state + log): median %6.2f ms; with the grid redrawn: %6.2f ms; "
                    "the filter alone: %6.3f ms\n",
                    loggingName(l), variant == 3 ? ", no state log" : "", median(alone), median(drawn), median(filter));
        // The screen goes first, so whatever it reports while closing still reaches the silent
        // observer.
        delete home;
        silentInPlace.reset();
    }
    // 4. Scrolling the whole grid, a step of 120 pixels at a time, each
    // step drawn at once.
    std::printf("\n4. scrolling through %d products, 120 pixels a step, 360 x 800\n", dishes);
    {
        const Logging l = Logging::File;
        setLogging(l, logDir.path());
        HomeView *home = shownHome();
        ProductGridView *grid = gridOf(home);
        QScrollArea *page = nullptr;
        // A home screen can hold several scroll areas; the one wanted is visible and contains the
        // grid. The loop does not stop at a match, so the last one found is kept.
        for (QScrollArea *area : home->findChildren<QScrollArea *>())
            if (area->isVisible() && area->isAncestorOf(grid))
                page = area;
        if (!page) {
            std::printf("   no scrolling page found\n");
        } else {
            QScrollBar *bar = page->verticalScrollBar();
            std::vector<double> frames;
            // Cards were already painted when the screen was first shown; this count is subtracted
            // so that only those of the scrolling are averaged.
            const qint64 paintedBefore = grid->paintedCards();
            // Steps start at 0 and never pass the maximum: a maximum of 1000 gives 0, 120 and so
            // on up to 960, 9 frames. Position 0 always yields one frame, so the lists below are
            // not empty.
            for (int y = 0; y <= bar->maximum(); y += 120) {
                // The bar is moved before the clock starts; a frame's time covers the repaint and
                // the events pending after it.
                bar->setValue(y);
                QElapsedTimer t;
                t.start();
                home->repaint();
                QCoreApplication::processEvents();
                frames.push_back(ms(t));
            }
            std::vector<double> sorted = frames;
            std::sort(sorted.begin(), sorted.end());
            // For 200 frames this is index 190, the 191st smallest; for a single frame it is index
            // 0.
            const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
            std::printf("   %-20s %zu steps: frame median %5.2f ms, 95th percentile %5.2f ms, worst %5.2f ms;"
                        " cards painted per step %.1f; widgets in the home screen: %lld\n",
                        loggingName(l), frames.size(), median(frames), p95, sorted.back(),
                        double(grid->paintedCards() - paintedBefore) / double(frames.size()),
                        qlonglong(home->findChildren<QWidget *>().size()));
        }
        // The screen and its pending events are finished while the cart and the container it was
        // built from still exist.
        delete home;
        QCoreApplication::processEvents();
    }

    // The override ends before the container is emptied, and `cart` itself outlives both.
    cartInPlace.reset();
    di().reset();
    return 0;
}
