// SPDX-License-Identifier: Apache-2.0
// Loading the menu through the real HTTP client against the sandbox: the
// records survive the way to the cache and back, the cache is filled by the
// first load and answers every later one (filtered by category), searches
// match names exactly, and every failure ends in an error state.

#include "catalogue_fixture.h"
#include "core/helpers/cache_helper.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/utils/async.h"
#include "features/main/home/domain/repositories/category_repo.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/product/data/repositories/product_repo_impl.h"
#include "features/product/domain/repositories/product_repo.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "support/await_task.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// A product without an id is listed as -1 instead of being dropped, so a comparison still notices
// it and the positions stay aligned.
QList<qint64> idsOf(const ProductList &products) {
    QList<qint64> ids;
    for (const ProductEntity &p : products)
        ids << (p.productId ? p.productId->toInteger() : -1);
    return ids;
}

// Null in every state but GetProductsSuccess, including Search, so it also serves as the test that
// a load has succeeded. The pointer leads into the state's own data; take a copy to keep the list
// beyond the next load.
const ProductList *productsOf(const ProductCubit &cubit) {
    if (const auto *s = cubit.as<ProductStates::GetProductsSuccess>())
        return &s->products;
    return nullptr;
}

} // namespace

// One sandbox and one registry serve all the tests, so init() puts the shared state back before
// each of them. The tests that touch the cache open their own StoreFixture.
class TestCatalogueLoading : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // Loads both lists once with fresh holders; answers the products.
    ProductList loadOnce(CategoryModel query = CategoryModel(CategoryEntity{.categoryId = Number(0)})) {
        auto categories = di().create<CategoryCubit>();
        auto products = di().create<ProductCubit>();
        spawn(categories->getAllCategories());
        spawn(products->getProductsByCategory(query));
        // Waits for both loads, because callers rely on both caches being filled. A timeout
        // answers an empty list, which the callers check with isEmpty().
        if (!QTest::qWaitFor([&] { return categories->is<CategoryStates::Success>() && productsOf(*products); }))
            return {};
        // Returned as a copy, since both cubits are destroyed on return.
        return *productsOf(*products);
    }

private Q_SLOTS:
    // Qt Test calls this after each test and each data row. Waiting here keeps a request still
    // under way from showing up in the next test's journal.
    void cleanup() { QVERIFY(tolvi::test::waitForRequestsToEnd()); }
    void initTestCase() {
        QString why;
        QVERIFY2(startCatalogueBackend(m_sandbox, &why), qPrintable(why));
    }
    // Runs before each test and each data row. The connection is set again because
    // offlineWithEmptyCaches replaces it, and the journal is cleared last so that the counted
    // requests start from nothing.
    void init() {
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
    }
    // The connectivity override and the registry are process-wide, so both are put back once the
    // last test is done.
    void cleanupTestCase() {
        Connectivity::instance().setOverride(std::nullopt);
        di().reset();
    }

    // Every category and product of the demo menu, as the backend sends it,
    // comes back from the cache with every field.
    void demoMenuRoundTrip() {
        // Must be open before the CacheHelper calls below, and stay open until the cached lists
        // have been read back.
        StoreFixture store;
        // The repositories are called directly, without the cubits. The cache is filled by hand
        // further down, and the size checks there would fail if these calls had already stored
        // something.
        const auto categories = awaitTask(di().get<CategoryRepo>()->getAllCategories());
        QVERIFY(categories.isRight());
        const auto products = awaitTask(
            di().get<ProductRepo>()->getProductByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        QVERIFY(products.isRight());

        // What the repository decoded is what the backend sent, in its order.
        const SandboxProcess::Reply raw = m_sandbox->request(
            "GET", QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150"), {},
            {{"Authorization", AppVars::bearerToken().toUtf8()}});
        // The same query the repository makes, sent raw with the cashier's token, gives the
        // untouched body to compare with.
        QCOMPARE(raw.status, 200);
        const Json body = raw.json();
        QVERIFY(body.is_array() && !body.empty());
        // The sizes are compared first because the loop uses one index for both lists.
        QCOMPARE(products.rightValue().size(), body.size());

        for (size_t i = 0; i < body.size(); ++i) {
            const ProductEntity &entity = products.rightValue()[i];
            const ProductModel direct = ProductModel::fromJson(body[i]);
            // The index is the failure message, so a mismatch tells which record of the body it
            // was.
            QVERIFY2(direct.toEntity() == entity, qPrintable(QString::number(i)));
            // model -> entity -> model -> JSON text -> model -> entity
            const ProductModel model = ProductModel::fromEntity(entity);
            const QString text = dumpJson(model.toJson());
            // Equal text shows that the detour through the entity loses nothing that the model
            // writes to JSON.
            QCOMPARE(text, dumpJson(direct.toJson()));
            const ProductModel back = ProductModel::fromJson(parseJson(text));
            QVERIFY(back.toEntity() == entity);
            // Decoding the text and writing it again must give the same text, or a record would
            // change with each pass through the cache.
            QCOMPARE(dumpJson(back.toJson()), text);
            QVERIFY(back.filePath == entity.filePath);
            QVERIFY(back.salesTaxPercentage == entity.salesTaxPercentage);
            // Records are added one at a time in answer order; the comparison by position further
            // down depends on it.
            CacheHelper::cacheProducts(model);
        }
        for (const CategoryEntity &c : categories.rightValue())
            CacheHelper::cachedCategories(CategoryModel::fromEntity(c));

        const std::vector<ProductModel> cached = CacheHelper::getCachedProducts();
        QCOMPARE(cached.size(), products.rightValue().size());
        for (size_t i = 0; i < cached.size(); ++i) {
            QVERIFY(cached[i].toEntity() == products.rightValue()[i]);
            // Besides the decoded value, the serialised form is compared, so a field written
            // differently after caching is noticed too.
            QCOMPARE(dumpJson(cached[i].toJson()),
                     dumpJson(ProductModel::fromEntity(products.rightValue()[i]).toJson()));
        }
        const std::vector<CategoryModel> cachedCategories = CacheHelper::getCachedCategories();
        QCOMPARE(cachedCategories.size(), categories.rightValue().size());
        for (size_t i = 0; i < cachedCategories.size(); ++i) {
            QVERIFY(cachedCategories[i].toEntity() == categories.rightValue()[i]);
            QVERIFY(cachedCategories[i].filePath == categories.rightValue()[i].filePath);
        }
    }

    // The query string of a product load: the query's own values, in order,
    // with 1, 1 and 150 for what it lacks.
    void productQuery_data() {
        // The query is given as JSON so that a row can leave fields out; a field that is absent is
        // what triggers the default.
        QTest::addColumn<QByteArray>("query"); // CategoryModel JSON
        QTest::addColumn<QString>("sent");
        QTest::newRow("nothing") << QByteArray("{}") << "categoryId=1&Page=1&ItemsPerPage=150";
        // Zero is a value of its own, not a missing one: it is sent as 0 and not replaced by the
        // default 1.
        QTest::newRow("all categories") << QByteArray(R"({"CategoryID":0})") << "categoryId=0&Page=1&ItemsPerPage=150";
        // CategoryName is present in the model but has no part in the query string.
        QTest::newRow("a chip with page and limit")
            << QByteArray(R"({"page":2,"limit":20,"CategoryID":7,"CategoryName":"Drinks"})")
            << "categoryId=7&Page=2&ItemsPerPage=20";
        // A real id keeps its decimal point on the way out: 3.0 is sent as "3.0", not "3".
        QTest::newRow("a real id") << QByteArray(R"({"CategoryID":3.0})") << "categoryId=3.0&Page=1&ItemsPerPage=150";
    }
    void productQuery() {
        QFETCH(QByteArray, query);
        QFETCH(QString, sent);
        QStringList pairs;
        // Works on the function that builds the parameters, so no request is made. Joining the
        // pairs in the order received makes their order part of the check.
        for (const auto &[name, value] : ProductRepoImpl::queryParameters(CategoryModel::fromJson(parseJson(query))))
            pairs << name + QLatin1Char('=') + value;
        QCOMPARE(pairs.join(QLatin1Char('&')), sent);
    }

    // The first load asks the backend and fills both caches in answer order;
    // every later load is answered by the cache without a request, also for
    // a single category (3 and 3.0 are the same category).
    void cacheFirst() {
        StoreFixture store;
        auto categories = di().create<CategoryCubit>();
        auto products = di().create<ProductCubit>();
        // spawn does not wait for the answer, so both loads can be under way together; the results
        // are awaited below.
        spawn(categories->getAllCategories());
        spawn(products->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        QTRY_VERIFY(categories->is<CategoryStates::Success>());
        QTRY_VERIFY(productsOf(*products));
        QStringList requests = apiRequests(*m_sandbox);
        // The two requests may reach the sandbox in either order, so the journal is sorted before
        // it is compared.
        requests.sort();
        QCOMPARE(requests,
                 QStringList({"GET api/Category/GetAllCategories",
                              "GET api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150"}));
        // Copies, because both lists are the reference for all the later loads in this test.
        const ProductList all = *productsOf(*products);
        const std::vector<CategoryEntity> shownCategories = categories->as<CategoryStates::Success>()->categories;

        QList<qint64> cachedIds;
        for (const ProductModel &m : CacheHelper::getCachedProducts())
            cachedIds << m.productId->toInteger();
        // Compares order as well as content: the cache must hold the products in the sequence in
        // which the cubit showed them.
        QCOMPARE(cachedIds, idsOf(all));
        std::vector<CategoryEntity> cachedCategories;
        for (const CategoryModel &m : CacheHelper::getCachedCategories())
            cachedCategories.push_back(m.toEntity());
        QVERIFY(cachedCategories == shownCategories);

        // Later loads: the cache, no request.
        QVERIFY(m_sandbox->clearJournal());
        auto again = di().create<ProductCubit>();
        auto againCategories = di().create<CategoryCubit>();
        spawn(againCategories->getAllCategories());
        spawn(again->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        // No waiting here or below: a load answered by the cache has finished by the time spawn
        // returns. If that path ever became asynchronous, these lines would need QTRY_VERIFY.
        QVERIFY(againCategories->as<CategoryStates::Success>()->categories == shownCategories);
        QVERIFY(*productsOf(*again) == all);

        // The expected answer for category 3 is filtered from the full list, so it follows the
        // menu's order without fixed ids.
        QList<qint64> inThree;
        for (const ProductEntity &p : all)
            if (p.categoryId == Number(3))
                inThree << p.productId->toInteger();
        // Guards the comparison below, which would prove nothing if the menu had no product in
        // category 3.
        QVERIFY(!inThree.isEmpty());
        spawn(again->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(3)})));
        QCOMPARE(idsOf(*productsOf(*again)), inThree);
        // Goes back to all categories first, so that the result for 3.0 cannot be the one left
        // over from 3.
        spawn(again->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        spawn(again->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(3.0)})));
        QCOMPARE(idsOf(*productsOf(*again)), inThree);
        // A category the cache does not hold is empty, still without asking.
        spawn(again->getProductsByCategory(CategoryModel::fromEntity(CategoryEntity{.categoryId = Number(99)})));
        QCOMPARE(idsOf(*productsOf(*again)), QList<qint64>());
        // The journal was cleared before the second round, so an empty list covers all the loads
        // since then.
        QCOMPARE(apiRequests(*m_sandbox), QStringList());
    }

    // Searches run over what the grid shows: exact, case-sensitive,
    // untrimmed; an empty text shows everything again.
    void search_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("texts"); // searched one after the other
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("lower case finds no capital") << 0 << QStringList{"chicken"} << QList<qint64>{};
        // The match may lie anywhere in the name, and these five ids are also what the Arabic row
        // expects.
        QTest::newRow("capital") << 0 << QStringList{"Chicken"} << QList<qint64>{104, 105, 201, 501, 503};
        // The space counts as part of the text: of the five products found by "Chicken", only 105
        // has a space right before the word.
        QTest::newRow("leading space kept") << 0 << QStringList{" Chicken"} << QList<qint64>{105};
        QTest::newRow("arabic") << 0 << QStringList{QString::fromUtf8("دجاج")}
                                << QList<qint64>{104, 105, 201, 501, 503};
        // The search stays within the loaded category: of the five matches in the whole menu, 501
        // and 503 remain.
        QTest::newRow("category then search") << 5 << QStringList{"Chicken"} << QList<qint64>{501, 503};
        // The second, empty text brings back the six products of category 5, not the whole menu.
        QTest::newRow("empty text restores")
            << 5 << QStringList{"Chicken", ""} << QList<qint64>{501, 502, 503, 504, 505, 506};
        QTest::newRow("no match") << 0 << QStringList{"Pizza"} << QList<qint64>{};
    }
    void search() {
        QFETCH(int, category);
        QFETCH(QStringList, texts);
        QFETCH(QList<qint64>, expected);
        StoreFixture store;
        // The cubit below then loads from the cache, which is why its result can be read straight
        // after spawn.
        QVERIFY(!loadOnce().isEmpty()); // fills the cache
        auto home = di().create<ProductCubit>();
        spawn(home->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(category)})));
        QVERIFY(productsOf(*home));
        // This hands over the list that the search runs on, so it has to come after the load and
        // before the first searchHome().
        home->setShownProducts(*productsOf(*home)); // what the grid does with each list it shows
        for (const QString &text : texts) {
            // searchHome() takes no argument; it works with the text set here, so the two calls
            // belong together in this order.
            home->setSearchController(text);
            home->searchHome();
        }
        const auto *result = home->as<ProductStates::Search>();
        QVERIFY(result);
        QCOMPARE(idsOf(result->products), expected);
        // The result can be read from the state and from the cubit itself, and both must agree.
        QCOMPARE(idsOf(home->searchResult()), expected);
    }

    // Without a connection and with empty caches both holders end in the
    // no-connection failure, nothing is asked and nothing cached; with the
    // connection back the next load fills the caches.
    void offlineWithEmptyCaches() {
        StoreFixture store;
        // Set before the loads start, since they have to find the connection missing. The caches
        // are empty because the store is new.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        auto categories = di().create<CategoryCubit>();
        auto products = di().create<ProductCubit>();
        spawn(categories->getAllCategories());
        spawn(products->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        QTRY_VERIFY(categories->is<CategoryStates::Error>());
        QTRY_VERIFY(products->is<ProductStates::Error>());
        const Failure expected{-6, QStringLiteral("Please check your internet connection")};
        QCOMPARE(categories->as<CategoryStates::Error>()->failure, expected);
        QCOMPARE(products->as<ProductStates::Error>()->failure, expected);
        // Pins the printed form of the state as well, with the code and message of the failure
        // inside it.
        QCOMPARE(products->stateText(),
                 QStringLiteral("ProductStates.error(failure: Failure(code: -6, message: Please check your internet "
                                "connection))"));
        // The failure has to come before any request: the sandbox is running and would have
        // recorded one.
        QCOMPARE(apiRequests(*m_sandbox), QStringList());
        QVERIFY(CacheHelper::getCachedProducts().empty());
        QVERIFY(CacheHelper::getCachedCategories().empty());

        // Another kind of connection than the one init() sets; loadOnce uses new cubits, so
        // nothing of the error state carries over.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::wifi});
        QVERIFY(!loadOnce().isEmpty());
        QVERIFY(!CacheHelper::getCachedProducts().empty());
        QVERIFY(!CacheHelper::getCachedCategories().empty());
    }

    // Whatever goes wrong, the holders end in an error state (never waiting
    // for ever) and cache nothing; an empty answer is a success that caches
    // nothing, so the next load asks again.
    void failuresEndInErrorStates_data() {
        QTest::addColumn<QString>("brokenCacheKey"); // a cached entry that no longer decodes
        QTest::addColumn<QString>("faultPath");      // a fault on this request
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<int>("categoryCode"); // 0: success
        QTest::addColumn<int>("productCode");
        const int cacheError = -5, kDefault = -7;
        // Only the category cache is broken, so the product load must still succeed: one broken
        // list does not affect the other.
        QTest::newRow("cached category broken")
            << CacheKeys::cachedCategoryListKey.str() << "" << QByteArray() << cacheError << 0;
        QTest::newRow("cached product broken")
            << CacheKeys::cachedProductListKey.str() << "" << QByteArray() << 0 << cacheError;
        QTest::newRow("categories not JSON")
            << ""
            << "GetAllCategories" << QByteArray(R"({"action":"malformed"})") << kDefault << 0;
        // The first record is valid and the second is not. The whole load fails and the good
        // record is not cached either.
        QTest::newRow("product of the wrong shape")
            << ""
            << "GetAllProductsByCategory"
            << QByteArray(R"({"action":"status","status":200,"body":[{"ProductID":1},{"ProductID":"seven"}]})") << 0
            << kDefault;
        // Valid JSON, but an object where a list is expected; it ends with the same code as text
        // that is not JSON.
        QTest::newRow("object instead of list")
            << ""
            << "GetAllCategories" << QByteArray(R"({"action":"status","status":200,"body":{"CategoryID":1}})")
            << kDefault << 0;
        // An HTTP error keeps its status as the failure code, so 503 is expected here and not one
        // of the negative codes.
        QTest::newRow("server error") << ""
                                      << "GetAllProductsByCategory" << QByteArray(R"({"action":"status","status":503})")
                                      << 0 << 503;
    }
    void failuresEndInErrorStates() {
        QFETCH(QString, brokenCacheKey);
        QFETCH(QString, faultPath);
        QFETCH(QByteArray, fault);
        QFETCH(int, categoryCode);
        QFETCH(int, productCode);
        StoreFixture store;
        // The text breaks off after the colon, so it cannot be parsed as JSON; that makes it
        // usable for either cache key.
        if (!brokenCacheKey.isEmpty())
            store.prefs().append(brokenCacheKey, QStringLiteral("{\"CategoryID\":"));
        if (!fault.isEmpty()) {
            // The row holds only the fault itself; the path is added here so that it applies to
            // the request named in faultPath.
            Json rule = parseJson(fault);
            rule["path"] = toStd(faultPath);
            QVERIFY(m_sandbox->addFault(rule));
        }
        auto categories = di().create<CategoryCubit>();
        auto products = di().create<ProductCubit>();
        spawn(categories->getAllCategories());
        spawn(products->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        // Waits for the end of loading rather than for a given state, since a row may expect
        // success or an error.
        QTRY_VERIFY(!categories->is<CategoryStates::Loading>());
        QTRY_VERIFY(!products->is<ProductStates::Loading>());
        if (categoryCode == 0) {
            QVERIFY(categories->is<CategoryStates::Success>());
        } else {
            QVERIFY(categories->is<CategoryStates::Error>());
            QCOMPARE(categories->as<CategoryStates::Error>()->failure.code, categoryCode);
            // With a broken cache the one bad entry is still there, neither removed nor added to;
            // in the other failing rows the list stays empty.
            QCOMPARE(store.prefs().listSize(CacheKeys::cachedCategoryListKey.str()), brokenCacheKey.isEmpty() ? 0 : 1);
        }
        if (productCode == 0) {
            QVERIFY(productsOf(*products));
        } else {
            QVERIFY(products->is<ProductStates::Error>());
            QCOMPARE(products->as<ProductStates::Error>()->failure.code, productCode);
            QCOMPARE(store.prefs().listSize(CacheKeys::cachedProductListKey.str()), brokenCacheKey.isEmpty() ? 0 : 1);
        }
    }

    void emptyAnswerCachesNothing() {
        StoreFixture store;
        // The count of 1 limits the fault to the first request, so the second load below reaches
        // the real menu.
        QVERIFY(m_sandbox->addFault(parseJson(
            QByteArray(R"({"action":"status","status":200,"body":[],"path":"GetAllProductsByCategory","count":1})"))));
        auto products = di().create<ProductCubit>();
        spawn(products->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        QTRY_VERIFY(productsOf(*products));
        // An empty list still counts as success: productsOf would be null if the cubit had ended
        // in an error.
        QVERIFY(productsOf(*products)->isEmpty());
        QVERIFY(CacheHelper::getCachedProducts().empty());
        // The next load asks again and gets the menu.
        auto next = di().create<ProductCubit>();
        spawn(next->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
        QTRY_VERIFY(productsOf(*next));
        QVERIFY(!productsOf(*next)->isEmpty());
        const QString request =
            QStringLiteral("GET api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150");
        // Two identical requests show that the empty answer was not remembered; with one it would
        // have been served from the cache.
        QCOMPARE(apiRequests(*m_sandbox), QStringList({request, request}));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueLoading)
#include "test_catalogue_loading.moc"
