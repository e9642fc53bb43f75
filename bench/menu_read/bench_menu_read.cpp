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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvi;

namespace {

const char *const kNames[] = {"Mixed Grill - مشاوي مشكلة",
                              "Shish Tawook - شيش طاووق",
                              "Chicken Shawarma - شاورما دجاج",
                              "Falafel Wrap - لفائف فلافل",
                              "Hummus - حمص",
                              "Fattoush - فتوش",
                              "Kunafa - كنافة",
                              "Karak Tea - شاي كرك",
                              "Grilled Half Chicken - نصف دجاج مشوي",
                              "Lamb Mandi - مندي لحم"};

Json group(int id, bool required, int numberCanAdded, int productId) {
    Json details = Json::array();
    for (int k = 0; k < 3; ++k)
        details.push_back(Json{{"Id", id * 10 + k},
                               {"Name", "Option " + std::to_string(k) + " - خيار"},
                               {"Description", nullptr},
                               {"Price", k == 0 ? Json(0) : Json(2.5 * k)},
                               {"CreationDate", "2024-01-10T08:30:00.250Z"},
                               {"StatusId", 1},
                               {"SpecificationId", id}});
    return Json{{"SpecificationDetails", details},
                {"ProductSpecifications", Json::array({Json{{"Id", productId * 10 + id},
                                                            {"SpecificationId", id},
                                                            {"ProductId", productId},
                                                            {"EmpId", 3},
                                                            {"CreationDate", "2024-01-10T08:30:00"},
                                                            {"StatusId", 1}}})},
                {"Id", id},
                {"Name", "Group " + std::to_string(id) + " - مجموعة"},
                {"Description", "Choose - اختر"},
                {"Required", required},
                {"NumberCanAdded", numberCanAdded},
                {"TypeId", 1},
                {"CompanyId", 1},
                {"EmpId", 3},
                {"CreationDate", "2024-01-10T08:30:00"},
                {"StatusId", 1}};
}

// A product as the backend sends one: every key, two option groups.
Json demoProduct(int i) {
    const int id = 10000 + i;
    const int category = 1 + i % 8;
    return Json{{"ProductID", id},
                {"ProductName", std::string(kNames[i % 10]) + " " + std::to_string(i)},
                {"ProductCode", "P" + std::to_string(id)},
                {"ProductTypeID", 1},
                {"ProductType", "Sellable - قابل للبيع"},
                {"SalePrice", i % 3 == 0 ? Json(12.5 + i % 7) : Json(10 + i % 50)},
                {"EstametedCostPrice", 6},
                {"IsActive", true},
                {"CategoryID", category},
                {"CategoryName", "Category " + std::to_string(category)},
                {"MeasuringUnitID", 1},
                {"MeasuringUnitName", "Piece - حبة"},
                {"AvailableQuantity", 100},
                {"SalesTaxID", 1},
                {"SalesTaxName", "VAT 15%"},
                {"PurchaseTaxID", 1},
                {"PurchaseTaxName", "VAT 15%"},
                {"BarCodeText", "628100" + std::to_string(id)},
                {"BarCode", "628100" + std::to_string(id)},
                {"ActualCostPrice", 6},
                {"ProductQuantity", 1},
                {"StoreAvailableQuantity", 100},
                {"ProductDescription", "Served hot with bread and salad - يقدم ساخنا مع الخبز والسلطة"},
                {"ProductMark", nullptr},
                {"DemandLimit", nullptr},
                {"Validity", nullptr},
                {"Notes", nullptr},
                {"MainImage", "p" + std::to_string(id) + ".png"},
                {"ListOfProductFiles", Json::array()},
                {"ListSliceProductVM", Json::array()},
                {"ListProductCompoundVMs", Json::array()},
                {"tax", Json{{"SalesTaxID", 1}, {"SalesTaxName", "VAT 15%"}, {"Percentage", 15}}},
                {"category", Json{{"CategoryID", category}, {"CategoryName", "Category"}}},
                {"unit", Json{{"MeasuringUnitID", 1}, {"MeasuringUnitName", "Piece"}}},
                {"FilePath", "http://127.0.0.1:9/images/p" + std::to_string(id) + ".png"},
                {"SalesTaxPercentage", 15},
                {"Specifications", Json::array({group(1, true, 1, id), group(7, false, 3, id)})}};
}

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
