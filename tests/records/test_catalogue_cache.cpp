// SPDX-License-Identifier: Apache-2.0
// The cached menu lists in a real preferences store: entries come back in
// the order cached, with every field, and an entry that does not decode makes
// the whole read fail.

#include "core/helpers/cache_helper.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "support/test_support.h"

#include <QFile>
#include <QtTest>

using namespace tolvi;

// Writes menu records through CacheHelper into a preferences store, reads them back and compares
// them as entities and as JSON text. Each test opens its own StoreFixture, so what one test caches
// is not there for the next. The failure test goes round CacheHelper and appends raw text under
// the same key, because the helper only writes records that are already well formed. The two kinds
// of record live under separate keys and are checked separately.
class TestCatalogueCache : public QObject {
    Q_OBJECT

private:
    // Parsed once in initTestCase and only read afterwards; the tests rely on it not changing.
    Json m_product;

private slots:
    void initTestCase() {
        QFile f(QStringLiteral(TOLVI_RECORDS_DATA "/product_burger.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_product = parseJson(f.readAll());
    }

    void freshStoreHasNoCachedMenu() {
        test::StoreFixture store;
        // A key that was never written reads as an empty list, not as a DecodeError.
        QVERIFY(CacheHelper::getCachedProducts().empty());
        QVERIFY(CacheHelper::getCachedCategories().empty());
    }

    void productsComeBackInOrderWithEveryField() {
        test::StoreFixture store;
        test::LogCapture log;
        const ProductModel burger = ProductModel::fromJson(m_product);
        // Only five keys are set, so this record also takes absent fields through the cache.
        Json teaJson = Json::object();
        teaJson["ProductID"] = 7;
        teaJson["ProductName"] = "شاي";
        teaJson["SalePrice"] = 3.5;
        teaJson["SalesTaxPercentage"] = 15;
        teaJson["IsActive"] = "Y";
        const ProductModel tea = ProductModel::fromJson(teaJson);

        CacheHelper::cacheProducts(burger);
        CacheHelper::cacheProducts(tea);
        // Caching the burger twice must give three entries, burger, tea, burger; replacing or
        // merging duplicates would give two.
        CacheHelper::cacheProducts(burger); // the cache only appends

        const std::vector<ProductModel> cached = CacheHelper::getCachedProducts();
        QCOMPARE(cached.size(), size_t(3));
        QVERIFY(cached[0].toEntity() == burger.toEntity());
        QVERIFY(cached[1].toEntity() == tea.toEntity());
        QVERIFY(cached[2].toEntity() == burger.toEntity());
        // Text is stricter than entity equality: key order, 15 against 15.0 and the fields
        // equality ignores all count.
        QCOMPARE(dumpJson(cached[0].toJson()), dumpJson(m_product));
        QCOMPARE(dumpJson(cached[1].toJson()), dumpJson(tea.toJson()));
        // The tax percentage went in as the integer 15 and is held as a real number, so it is
        // written as 15.0.
        QCOMPARE(cached[1].toJson().at("SalesTaxPercentage").dump(), std::string("15.0"));
        // Fields outside equality are kept too.
        QVERIFY(cached[0].filePath == burger.filePath);

        // The store holds exactly the records' JSON texts.
        QCOMPARE(store.prefs().list(CacheKeys::cachedProductListKey.str()),
                 QStringList({dumpJson(burger.toJson()), dumpJson(tea.toJson()), dumpJson(burger.toJson())}));
        QVERIFY(log.contains(QStringLiteral("product cached: ") + dumpJson(tea.toJson())));
    }

    void categoriesComeBackInOrder() {
        test::StoreFixture store;
        test::LogCapture log;
        // Only the id is set; the other fields stay absent through the cache.
        const CategoryModel all(CategoryEntity{.categoryId = Number(0)});
        const CategoryModel drinks(CategoryEntity{.categoryId = Number(3),
                                                  .categoryCode = QStringLiteral("DRK"),
                                                  .categoryName = QStringLiteral("مشروبات"),
                                                  .filePath = QStringLiteral("https://cdn.example.test/c/3.png")});
        // Id 3 is cached before id 0, so a read that sorted by id would fail the order checks
        // below.
        CacheHelper::cachedCategories(drinks);
        CacheHelper::cachedCategories(all);

        const std::vector<CategoryModel> cached = CacheHelper::getCachedCategories();
        QCOMPARE(cached.size(), size_t(2));
        QVERIFY(cached[0].toEntity() == drinks.toEntity());
        QVERIFY(cached[0].filePath == drinks.filePath);
        QVERIFY(cached[1].toEntity() == all.toEntity());
        QCOMPARE(dumpJson(cached[1].toJson()), dumpJson(all.toJson()));
        QVERIFY(log.contains(QStringLiteral("category cached: ") + dumpJson(drinks.toJson())));
    }

    void undecodableEntryFailsTheRead_data() {
        QTest::addColumn<bool>("products");
        QTest::addColumn<QString>("entry");
        const struct {
            const char *name;
            const char *entry;
        } bad[] = {{"not JSON", "not json"},
                   {"truncated", "{\"ProductID\":1"},
                   {"array", "[1,2]"},
                   {"text", "\"text\""},
                   {"empty", ""},
                   {"number as text", "{\"ProductID\":\"x\",\"CategoryID\":\"x\"}"},
                   {"bad date", "{\"Specifications\":[{\"CreationDate\":\"bad\"}],\"page\":true}"}};
        // Seven entries, each for products and for categories, give 14 rows. The last two entries
        // carry a fault for both kinds in one text: a wrong ProductID beside a wrong CategoryID,
        // and a bad date for products beside a boolean page for categories.
        for (const auto &b : bad) {
            QTest::addRow("products, %s", b.name) << true << QString::fromUtf8(b.entry);
            QTest::addRow("categories, %s", b.name) << false << QString::fromUtf8(b.entry);
        }
    }

    void undecodableEntryFailsTheRead() {
        QFETCH(bool, products);
        QFETCH(QString, entry);
        test::StoreFixture store;
        if (products) {
            // A good entry goes in first, so the test shows that one bad entry fails the whole
            // read and does not just get skipped.
            CacheHelper::cacheProducts(ProductModel::fromJson(m_product));
            store.prefs().append(CacheKeys::cachedProductListKey.str(), entry);
            QVERIFY_THROWS_EXCEPTION(DecodeError, CacheHelper::getCachedProducts());
        } else {
            CacheHelper::cachedCategories(CategoryModel(CategoryEntity{.categoryId = Number(0)}));
            // Appended straight to the store under the key CacheHelper reads, since this text
            // could not come from a CategoryModel.
            store.prefs().append(CacheKeys::cachedCategoryListKey.str(), entry);
            QVERIFY_THROWS_EXCEPTION(DecodeError, CacheHelper::getCachedCategories());
        }
    }
};

QTEST_GUILESS_MAIN(TestCatalogueCache)
#include "test_catalogue_cache.moc"
