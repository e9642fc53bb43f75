// SPDX-License-Identifier: Apache-2.0
// Menu records read straight from their stored JSON text against the
// JSON-tree reader: the same record (number kinds included) or the same
// DecodeError, for a table of texts and for thousands of random edits of
// them; a text the reader calls compact is exactly what the writer writes;
// the store's log lines for a cached list are those of the tree reading, in
// order, also when the menu is decoded in slices for the first home screen.

#include "core/helpers/cache_helper.h"
#include "core/helpers/cached_entry_decoder.h"
#include "core/shared/json/text_reader.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "features/product/data/datasources/product_cache.h"
#include "support/await_task.h"
#include "support/test_support.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace tolvi;

namespace {

struct Outcome {
    QString record; // the record written back, or empty on failure
    QString error;  // the DecodeError's text
    bool operator==(const Outcome &) const = default;
};

// The store's reading before the text reader: the tree, an object check,
// the record.
template <typename Model> Outcome treeRead(const CacheKeys::Key &key, const QString &text) {
    try {
        const Json json = parseJson(text);
        if (!json.is_object())
            throw DecodeError("cached entry under " + std::string(key.name) + " is not a JSON object");
        return {dumpJson(Model::fromJson(json).toJson()), {}};
    } catch (const DecodeError &e) {
        return {{}, QString::fromUtf8(e.what())};
    }
}

template <typename Model> Outcome storeRead(const CacheKeys::Key &key, const QString &text) {
    Log::Batch lines;
    CachedEntryDecoder<Model> decoder(key, lines);
    try {
        return {dumpJson(decoder.decode(text)->toJson()), {}};
    } catch (const DecodeError &e) {
        return {{}, QString::fromUtf8(e.what())};
    }
}

// Whether the text reader takes the text on, and calls it compact.
template <typename Model> std::pair<bool, bool> direct(const QString &text) {
    bool compact = false;
    const bool taken = readTextRecord<Model>(QStringView(text), &compact).has_value();
    return {taken, compact};
}

QString burgerText() {
    QFile f(QStringLiteral(TOLVI_RECORDS_DATA "/product_burger.json"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the recorded product is missing");
    return dumpJson(ProductModel::fromJson(parseJson(f.readAll())).toJson());
}

// The lines of the store's log about stored JSON, in order.
QStringList jsonLines(const test::LogCapture &log) {
    Log::flush();
    QStringList lines;
    for (const QString &line : log.lines())
        if (line.contains(QStringLiteral(" JSON")))
            lines << line;
    return lines;
}

const char *kCategory = "{\"page\":1,\"CategoryID\":3,\"CategoryCode\":\"DRK\",\"CategoryName\":\"مشروبات\","
                        "\"FilePath\":\"https://cdn.example.test/c/3.png\",\"IsActive\":true,\"x\":[1,{\"y\":null}]}";

// Appends the entries to the store under the key; answers the log lines a
// reading of them gives: "Raw JSON String: " + the entry, then "Decoded
// JSON: " + the decoded object written compactly, entry after entry.
QStringList storeEntries(test::StoreFixture &store, const QString &key, const QStringList &entries) {
    for (const QString &entry : entries)
        store.prefs().append(key, entry);
    QStringList expected;
    for (const QString &entry : entries)
        expected << QStringLiteral("Raw JSON String: ") + entry
                 << QStringLiteral("Decoded JSON: ") + dumpJson(parseJson(entry));
    return expected;
}

} // namespace

class TestRecordText : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheTreeReader_data() {
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("taken"); // by the text reader, without the tree
        QTest::addColumn<bool>("compact");
        const QString burger = burgerText();
        QTest::newRow("product as written") << true << burger << true << true << true;
        QTest::newRow("category with unknown keys") << false << QString::fromUtf8(kCategory) << true << true << true;
        QTest::newRow("spaces") << true << QStringLiteral(" { \"ProductID\" : 1 , \"SalePrice\":2.5 } ") << true << true
                                << false;
        QTest::newRow("integer and real kinds")
            << true << QStringLiteral("{\"ProductID\":1.0,\"SalePrice\":23,\"SalesTaxPercentage\":15.0}") << true
            << true << true;
        QTest::newRow("exponent") << true << QStringLiteral("{\"SalePrice\":1E1}") << true << true << false;
        QTest::newRow("minus zero") << true << QStringLiteral("{\"ProductID\":-0}") << true << true << false;
        QTest::newRow("record key twice")
            << true << QStringLiteral("{\"ProductID\":1,\"ProductID\":2}") << true << false << false;
        QTest::newRow("unknown key twice") << false << QStringLiteral("{\"x\":1,\"x\":2}") << true << true << false;
        QTest::newRow("escaped key") << true << QStringLiteral("{\"Product\\u0049D\":4}") << true << true << false;
        QTest::newRow("escapes as written")
            << true << QStringLiteral("{\"ProductName\":\"a\\\"b\\\\c\\n\\u0001\"}") << true << true << true;
        QTest::newRow("escaped slash") << true << QStringLiteral("{\"ProductName\":\"a\\/b\"}") << true << true
                                       << false;
        QTest::newRow("nulls") << true << QStringLiteral("{\"ProductID\":null,\"tax\":null,\"Specifications\":null}")
                               << true << true << true;
        QTest::newRow("integer beyond 64 bits")
            << true << QStringLiteral("{\"ProductID\":18446744073709551616}") << true << false << false;
        QTest::newRow("unsigned in an any value")
            << true << QStringLiteral("{\"Notes\":[18446744073709551615,-9223372036854775808]}") << true << true
            << true;
        QTest::newRow("number as text") << true << QStringLiteral("{\"ProductID\":\"x\"}") << false << false << false;
        QTest::newRow("flag as text") << true << QStringLiteral("{\"Specifications\":[{\"Required\":\"Y\"}]}") << false
                                      << false << false;
        QTest::newRow("any value") << true << QStringLiteral("{\"IsActive\":\"Y\"}") << true << true << true;
        QTest::newRow("long real") << true
                                   << QStringLiteral("{\"SalePrice\":0.1000000000000000055511151231257827021181583}")
                                   << true << true << false;
        QTest::newRow("bad date") << true << QStringLiteral("{\"Specifications\":[{\"CreationDate\":\"bad\"}]}")
                                  << false << false << false;
        QTest::newRow("date") << true
                              << QStringLiteral(
                                     "{\"Specifications\":[{\"CreationDate\":\"2024-01-10T08:30:00.250Z\"}]}")
                              << true << true << true;
        QTest::newRow("list of texts") << true << QStringLiteral("{\"Specifications\":[\"x\"]}") << false << false
                                       << false;
        QTest::newRow("array") << true << QStringLiteral("[1,2]") << false << false << false;
        QTest::newRow("not JSON") << false << QStringLiteral("not json") << false << false << false;
        QTest::newRow("empty") << true << QString() << false << false << false;
        QTest::newRow("trailing comma") << true << QStringLiteral("{\"ProductID\":1,}") << false << false << false;
        QTest::newRow("text after the object")
            << true << QStringLiteral("{\"ProductID\":1} 2") << false << false << false;
        QTest::newRow("letter after the object")
            << false << QStringLiteral("{\"page\":1}\u00e9 ") << false << false << false;
        QTest::newRow("lone surrogate after the object")
            << false << QStringLiteral("{\"page\":1}") + QChar(0xDE00) + QStringLiteral(" ") << false << false << false;
        QTest::newRow("lone surrogate at the end")
            << true << QStringLiteral("{\"ProductID\":1}") + QChar(0xD83D) << false << false << false;
        QTest::newRow("lone surrogate") << true
                                        << QStringLiteral("{\"ProductName\":\"a") + QChar(0xD800) +
                                               QStringLiteral("\"}")
                                        << true << false << false;
        QTest::newRow("deep nesting") << false
                                      << QStringLiteral("{\"x\":") + QString(200, QLatin1Char('[')) +
                                             QString(200, QLatin1Char(']')) + QStringLiteral("}")
                                      << true << false << false;
    }
    void sameAsTheTreeReader() {
        QFETCH(bool, product);
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        QFETCH(bool, taken);
        QFETCH(bool, compact);
        const CacheKeys::Key &key = product ? CacheKeys::cachedProductListKey : CacheKeys::cachedCategoryListKey;
        const Outcome tree = product ? treeRead<ProductModel>(key, text) : treeRead<CategoryModel>(key, text);
        const Outcome store = product ? storeRead<ProductModel>(key, text) : storeRead<CategoryModel>(key, text);
        QCOMPARE(store.error, tree.error);
        QCOMPARE(store.record, tree.record);
        QCOMPARE(tree.error.isEmpty(), decodes);
        const auto [isTaken, isCompact] = product ? direct<ProductModel>(text) : direct<CategoryModel>(text);
        QCOMPARE(isTaken, taken);
        QCOMPARE(isCompact, compact);
        if (isCompact)
            QCOMPARE(dumpJson(parseJson(text)), text);
    }

    // Random edits of valid texts: each one reads as the tree reads it, and
    // a text called compact is what the writer makes of it.
    void editsReadAsTheTreeReader() {
        const QStringList seeds{burgerText(), QString::fromUtf8(kCategory)};
        const QString alphabet = QStringLiteral("{}[]\",:\\ 0123456789.eE+-ntfurlsaxZT\u00e9\U0001F600");
        QRandomGenerator random(20261217);
        int decoded = 0, compactSeen = 0;
        for (int round = 0; round < 6000; ++round) {
            const bool product = round % 2 == 0;
            QString text = seeds.at(product ? 0 : 1);
            const int edits = 1 + int(random.bounded(3));
            for (int e = 0; e < edits; ++e) {
                const qsizetype at = random.bounded(int(text.size()) + 1);
                const QString piece = alphabet.mid(random.bounded(int(alphabet.size())), 1);
                switch (random.bounded(3)) {
                case 0: text.insert(at, piece); break;
                case 1: text.remove(at, 1); break;
                default: text.replace(at, 1, piece); break;
                }
            }
            const CacheKeys::Key &key = product ? CacheKeys::cachedProductListKey : CacheKeys::cachedCategoryListKey;
            const Outcome tree = product ? treeRead<ProductModel>(key, text) : treeRead<CategoryModel>(key, text);
            const Outcome store = product ? storeRead<ProductModel>(key, text) : storeRead<CategoryModel>(key, text);
            if (!(store == tree)) {
                qWarning().noquote() << "text:" << text << "\ntree:" << tree.record << tree.error
                                     << "\nstore:" << store.record << store.error;
                QFAIL("the store's reading and the tree reader disagree");
            }
            if (tree.error.isEmpty()) {
                ++decoded;
                const bool isCompact = product ? direct<ProductModel>(text).second : direct<CategoryModel>(text).second;
                if (isCompact) {
                    ++compactSeen;
                    QCOMPARE(dumpJson(parseJson(text)), text);
                }
            }
        }
        QVERIFY(decoded > 500);
        QVERIFY(compactSeen > 100);
    }

    // For each entry "Raw JSON String: " + the entry, then "Decoded JSON: "
    // + the decoded object written compactly, in stored order; the lines of
    // an entry that is not an object end the read after its raw line.
    void logLinesAsTheTreeReading() {
        test::StoreFixture store;
        const QString key = CacheKeys::cachedProductListKey.str();
        const QStringList entries{burgerText(),
                                  QStringLiteral(" { \"ProductID\" : 2, \"SalePrice\": 1E1, \"x\":1, "
                                                 "\"x\":2 } "),
                                  QStringLiteral("{\"ProductID\":3,\"IsActive\":\"Y\"}"),
                                  QStringLiteral("{\"ProductID\":\"bad\"}"), QStringLiteral("{\"ProductID\":5}")};
        const QStringList expected = storeEntries(store, key, entries);
        {
            test::LogCapture log;
            // The fourth entry does not make a record: the read fails, after
            // every entry is logged.
            QVERIFY_THROWS_EXCEPTION(DecodeError, CacheHelper::getCachedProducts());
            const QStringList lines = jsonLines(log);
            QCOMPARE(lines.size(), expected.size());
            for (qsizetype i = 0; i < lines.size(); ++i)
                QVERIFY2(lines[i].endsWith(expected[i]), qPrintable(lines[i]));
        }
        store.prefs().append(key, QStringLiteral("[6]"));
        store.prefs().append(key, QStringLiteral("{\"ProductID\":7}"));
        test::LogCapture log;
        QVERIFY_THROWS_EXCEPTION(DecodeError, CacheHelper::getCachedProducts());
        const QStringList lines = jsonLines(log);
        QCOMPARE(lines.size(), expected.size() + 1);
        QVERIFY(lines.last().endsWith(QStringLiteral("Raw JSON String: [6]")));
    }

    // The first home screen of a run decodes the menu in slices, with the
    // same lines in the same order as the store's own read.
    void menuLoadLogsAsTheTreeReading() {
        test::StoreFixture store;
        ProductCache::forget();
        const QString key = CacheKeys::cachedProductListKey.str();
        const QString burger = burgerText();
        QStringList entries;
        for (int i = 0; i < 300; ++i)
            entries << (i % 3 == 0   ? burger
                        : i % 3 == 1 ? QStringLiteral("{ \"ProductID\": %1, \"SalePrice\": 2E0 }").arg(i)
                                     : QStringLiteral("{\"ProductID\":%1,\"IsActive\":\"Y\"}").arg(i));
        const QStringList expected = storeEntries(store, key, entries);
        test::LogCapture log;
        const QList<ProductEntity> products = test::awaitTask(ProductCache::load());
        QCOMPARE(products.size(), entries.size());
        QVERIFY(products[0] == ProductModel::fromJson(parseJson(burger)).toEntity());
        const QStringList lines = jsonLines(log);
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith(expected[i]), qPrintable(lines[i]));
        ProductCache::forget();
    }
};

QTEST_GUILESS_MAIN(TestRecordText)
#include "test_record_text.moc"
